#pragma once

#include "transfer/KeyEvent.h"

#include <functional>

namespace vardelto {

inline const QString NoCloseMessage = QStringLiteral("No Close");
inline const QString InvalidKeyNameMessage = QStringLiteral("Invalid Key Name");
inline const QString InvalidCharacterMessage = QStringLiteral("Invalid KeyName");

// Interprets one key-sequence text ("+", "^", "%", groups, braced keys, "~", "|") and hands its
// steps to `step` as they come, so that whatever was typed before a fault stays typed. Returns
// false when a "{" has no closing "}". A repeat count that is no integer, or is outside 0 to
// 999, ends it by Durdur, after the held modifiers were let go.
bool interpretKeySequence(const QString& text, const KeyLayout& layout,
                          const std::function<void(const KeyStep&)>& step);

// The steps of a whole text, for callers that look at them rather than send them.
struct InterpretedSequence {
    std::vector<KeyStep> steps;
    bool complete = false;
};
InterpretedSequence interpretKeySequence(const QString& text, const KeyLayout& layout);

} // namespace vardelto
