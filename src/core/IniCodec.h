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

// A byte-order mark decides (UTF-8, UTF-16 LE/BE); else valid UTF-8 is UTF-8; else the bytes
// are Windows-1254.
DecodedIniText decodeIniBytes(const QByteArray& bytes);

// Always UTF-8; the mark is written only when the file had one, so editors that add it keep it.
QByteArray encodeIniText(const QString& text, bool withBom);

QString decodeWindows1254(const QByteArray& bytes);

} // namespace vardelto
