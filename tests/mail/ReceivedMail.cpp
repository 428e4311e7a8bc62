/*
 * Takes a raw mail apart so that tests can compare its headers, bodies and attachments.
 * parseReceivedMail calls itself for each piece of a multipart body, so the result is a tree whose
 * leaves hold decoded bodies. It finds the structure through mediaType and parameter, which read
 * the headers it has just stored. Header values stay as they were sent until decodedHeader is
 * called on them.
 */
#include "ReceivedMail.h"

#include <QRegularExpression>

namespace vardelto::test {

namespace {

QByteArray decodeQuotedPrintable(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
            // Two characters go for "=\r\n", one for a lone "\r" or "\n"; the loop's own ++i then
            // steps past the last of them.
            i += (i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') ? 2 : 1;
            continue; // a soft line break
        }
        // Two hex digits make one byte: "=C3=A7" gives C3 and A7, which together are one UTF-8
        // letter.
        out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
        i += 2;
    }
    return out;
}

} // namespace

QByteArray ReceivedPart::mediaType(const QByteArray& name) const {
    return header(name).split(';').first().trimmed().toLower();
}

QByteArray ReceivedPart::parameter(const QByteArray& headerName, const QByteArray& name) const {
    for (QByteArray item : header(headerName).split(';')) {
        item = item.trimmed();
        // The "=" belongs to the comparison, so asking for "name" does not match "name*=". Only
        // the copy is put in lower case; the value keeps its case, which matters for a boundary.
        if (item.toLower().startsWith(name.toLower() + '=')) {
            QByteArray value = item.mid(name.size() + 1);
            if (value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The pointers lead into this object's own lists, so they hold only while it lives and its parts
// stay unchanged. The part itself is not in the list.
QList<const ReceivedPart*> ReceivedPart::allParts() const {
    QList<const ReceivedPart*> all;
    for (const ReceivedPart& part : parts) {
        all.append(&part);
        all.append(part.allParts());
    }
    return all;
}

ReceivedPart parseReceivedMail(const QByteArray& raw) {
    QByteArray text = raw;
    // With one kind of line end, the first "\n\n" is the blank line that closes the headers. Text
    // without one is all headers and has an empty body.
    text.replace("\r\n", "\n");
    const qsizetype end = text.indexOf("\n\n");
    const QByteArray head = end < 0 ? text : text.left(end);
    const QByteArray body = end < 0 ? QByteArray() : text.mid(end + 2);

    ReceivedPart part;
    QByteArray name;
    for (const QByteArray& line : head.split('\n')) {
        if ((line.startsWith(' ') || line.startsWith('\t')) && !name.isEmpty()) {
            part.headers[name] += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        name = line.left(colon).trimmed().toLower();
        // A header that occurs twice keeps its last value.
        part.headers[name] = line.mid(colon + 1).trimmed();
    }

    if (part.mediaType().startsWith("multipart/")) {
        const QByteArray boundary = "--" + part.parameter("content-type", "boundary");
        const QList<QByteArray> pieces = body.split('\n');
        QByteArray current;
        bool inside = false;
        for (const QByteArray& line : pieces) {
            if (line.startsWith(boundary)) {
                // A boundary line closes the piece before it and may open the next. Text before
                // the first boundary and after the closing one is dropped.
                if (inside)
                    part.parts.append(
                        parseReceivedMail(current.chopped(current.endsWith('\n') ? 1 : 0)));
                current.clear();
                inside = !line.startsWith(boundary + "--");
                continue;
            }
            if (inside)
                current += line + '\n';
        }
        return part;
    }
    const QByteArray encoding = part.header("content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        part.body = QByteArray::fromBase64(body);
    else if (encoding == "quoted-printable")
        part.body = decodeQuotedPrintable(body);
    else
        part.body = body;
    return part;
}

QString decodedHeader(const QByteArray& value) {
    // Blanks between two encoded words belong to neither; others are text.
    static const QRegularExpression word(
        QStringLiteral(R"re(=\?UTF-8\?B\?([^?]*)\?=(?:\s+(?==\?))?)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(value);
    QByteArray out;
    qsizetype from = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(from, match.capturedStart() - from).toUtf8();
        out += QByteArray::fromBase64(match.captured(1).toLatin1());
        from = match.capturedEnd();
    }
    // Bytes are joined first and read as UTF-8 only at the end, so a letter split between two
    // encoded words comes out whole.
    out += text.mid(from).toUtf8();
    return QString::fromUtf8(out);
}

} // namespace vardelto::test
