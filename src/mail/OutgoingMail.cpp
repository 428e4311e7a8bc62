/*
 * Turns free text into the pieces an SMTP envelope and message headers accept. recipientAddresses
 * only splits a list and judges nothing, so a caller must pass each result through isMailAddress
 * before use. mailbox builds on encodedHeaderText for the name and writes the address as given.
 */
#include "mail/OutgoingMail.h"

#include <QRegularExpression>

#include <algorithm>

namespace vardelto {

QList<QString> recipientAddresses(const QString& recipients) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression angled(QStringLiteral("<([^>]*)>"));
    QList<QString> addresses;
    for (const QString& item : recipients.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = angled.match(item);
        // "B <b@y>" gives "b@y", "a@x" stays whole; "<>" captures nothing and is dropped below.
        const QString address = (match.hasMatch() ? match.captured(1) : item).trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

bool isMailAddress(const QString& address) {
    static const QString kSyntax = QStringLiteral("<>()[]\\,;:\"");
    const bool clean = std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() <= 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control ||
               c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph || kSyntax.contains(c);
    });
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    return clean && at > 0 && at < address.size() - 1 &&
           address.indexOf(QLatin1Char('@'), at + 1) < 0;
}

QByteArray encodedHeaderText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const bool plain = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (plain)
        return utf8;
    // Encoded words stay within 75 characters, and a letter's bytes are never split; they go
    // on one line, which curl sends as it is.
    constexpr qsizetype kChunk = 45;
    QByteArray encoded;
    qsizetype from = 0;
    while (from < utf8.size()) {
        // 45 bytes make 60 base64 characters, 72 with the 12 of the frame. If the cut falls on a
        // continuation byte it moves back: a two-byte letter at 44 and 45 ends this chunk at 44
        // and opens the next.
        qsizetype to = std::min(from + kChunk, utf8.size());
        while (to < utf8.size() && (static_cast<unsigned char>(utf8[to]) & 0xC0) == 0x80)
            --to;
        if (!encoded.isEmpty())
            encoded += ' ';
        encoded += "=?UTF-8?B?" + utf8.mid(from, to - from).toBase64() + "?=";
        from = to;
    }
    return encoded;
}

QByteArray mailbox(const QString& name, const QString& address) {
    if (name.trimmed().isEmpty())
        return address.toUtf8();
    QByteArray shown = encodedHeaderText(name);
    // Unchanged text was plain ASCII and is quoted; encoded words must stay outside quotes to be
    // decoded. Backslashes are doubled first, or those added before quotes would be doubled too.
    if (shown == name.toUtf8())
        shown = '"' + shown.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    return shown + " <" + address.toUtf8() + '>';
}

} // namespace vardelto
