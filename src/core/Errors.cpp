/*
 * Converts the text to UTF-8 at construction, so what() merely returns a pointer.
 */
#include "core/Errors.h"

namespace vardelto {

VardeltoError::VardeltoError(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8()) {}

void Durdur(const QString& text) {
    throw VardeltoError(text);
}

} // namespace vardelto
