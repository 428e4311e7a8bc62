#include "transfer/X11KeyInjector.h"

namespace vardelto {

std::uint8_t X11KeyInjector::scanCode(std::uint8_t vkey) const {
    return m_keyboard.keycodeOfVirtualKey(vkey);
}

void X11KeyInjector::sendKeyEvent(const SKeyEvent& event) {
    // A character key goes by its character: X layouts do not place keys by virtual key.
    if (event.Char != 0)
        m_keyboard.sendCharacter(event.Char, !event.keyUp());
    else
        m_keyboard.sendVirtualKey(event.VKey, !event.keyUp());
}

LockKeyState X11KeyInjector::capsLockState() const {
    return {m_keyboard.capsLockOn(), m_keyboard.capsLockPressed()};
}

} // namespace vardelto
