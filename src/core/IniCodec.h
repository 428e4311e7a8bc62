#pragma once

#include <QByteArray>
#include <QString>

namespace vardelto {

// Settings files are written as UTF-8 but must still open when they were saved by hand in the
// Turkish Windows code page, or by Notepad as "Unicode".
struct DecodedIniText {
    QString text;
    bool hadBom = false;
};

// A UTF-16 byte-order mark (LE/BE) decides for the whole file. Otherwise, with or without a
// UTF-8 mark, each line is decoded on its own: a line that is valid UTF-8 is UTF-8, any other
// line is Windows-1254.
DecodedIniText decodeIniBytes(const QByteArray& bytes);

// Always UTF-8; the mark is written only when the file had one, so editors that add it keep it.
QByteArray encodeIniText(const QString& text, bool withBom);

QString decodeWindows1254(const QByteArray& bytes);
// For files other Windows programs read in the Turkish code page; a character the page lacks
// becomes "?".
QByteArray encodeWindows1254(const QString& text);

} // namespace vardelto
