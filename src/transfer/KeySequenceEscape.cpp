/*
 * Wraps each sign the interpreter acts on in braces, so "a+b" becomes "a{+}b" and types a plus
 * instead of holding Shift for b.
 */
#include "transfer/KeySequenceEscape.h"

namespace vardelto {

QString escapeKeySequenceText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'{')
            escaped += QStringLiteral("{{}");
        else if (c == u'}')
            escaped += QStringLiteral("{}}");
        else if (QStringView(u"+^%~()|").contains(c))
            escaped += QStringLiteral("{%1}").arg(c);
        else
            escaped += c;
    }
    return escaped;
}

} // namespace vardelto
