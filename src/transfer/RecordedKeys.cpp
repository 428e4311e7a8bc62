/*
 * Turns four virtual keys into braced names that findSendKey maps back to the same codes: 0x09
 * gives "{TAB}", and TAB gives 0x09.
 */
#include "transfer/RecordedKeys.h"

namespace vardelto {

QString recordedKeyCode(std::uint8_t virtualKey) {
    switch (virtualKey) {
    case 0x09:
        return QStringLiteral("{TAB}");
    case 0x0D:
        return QStringLiteral("{ENTER}");
    case 0x20:
        return QStringLiteral("{SPACE}");
    case 0x08:
        return QStringLiteral("{BACKSPACE}");
    default:
        return {};
    }
}

} // namespace vardelto
