#pragma once

#include <QString>

namespace vardelto {

// A text typed literally by the key-sequence language: braces become "{{}" / "{}}", the signs
// with a meaning of their own ("+^%~()|") their one-character braced keys.
QString escapeKeySequenceText(const QString& text);

} // namespace vardelto
