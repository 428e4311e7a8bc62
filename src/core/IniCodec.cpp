#include "core/IniCodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace vardelto {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray utf16LeBom("\xFF\xFE", 2);
const QByteArray utf16BeBom("\xFE\xFF", 2);

// Windows-1254 from 0x80 to 0xFF. The seven unassigned bytes map to the C1 control of the same
// number, as Windows itself converts them. From 0xA0 on the page is Latin-1 except for the six
// Turkish letters.
constexpr std::array<char16_t, 128> windows1254High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF, // F8
};

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* ok) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    return text;
}

// Line by line: one line typed in the Turkish code page must not turn every UTF-8 line of the
// file into Windows-1254 letters, which the next write would then save for good.
QString decodeLines(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = bytes.sliced(start, end - start);
        bool validUtf8 = false;
        const QString decoded = decodeWith(QStringConverter::Utf8, line, &validUtf8);
        text += validUtf8 ? decoded : decodeWindows1254(line.toByteArray());
        start = end;
    }
    return text;
}

} // namespace

QString decodeWindows1254(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += code < 0x80 ? QChar(code) : QChar(windows1254High[code - 0x80]);
    }
    return text;
}

DecodedIniText decodeIniBytes(const QByteArray& bytes) {
    if (bytes.startsWith(utf8Bom))
        return {decodeLines(QByteArrayView(bytes).sliced(3)), true};
    if (bytes.startsWith(utf16LeBom))
        return {decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), nullptr),
                true};
    if (bytes.startsWith(utf16BeBom))
        return {decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), nullptr),
                true};
    return {decodeLines(bytes), false};
}

QByteArray encodeWindows1254(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
            continue;
        }
        const auto* found = std::find(windows1254High.begin(), windows1254High.end(), c.unicode());
        bytes +=
            found == windows1254High.end() ? '?' : char(0x80 + (found - windows1254High.begin()));
    }
    return bytes;
}

QByteArray encodeIniText(const QString& text, bool withBom) {
    QByteArray bytes = withBom ? utf8Bom : QByteArray();
    bytes += text.toUtf8();
    return bytes;
}

} // namespace vardelto
