/*
 * Hands key lookups and key events to one X11Keyboard it owns, and keeps the Num Lock flip itself
 * as a plain flag.
 */
#pragma once

#include "platform/X11Keyboard.h"
#include "transfer/KeyInjector.h"

namespace vardelto {

// Key events typed on the X server through XTest.
class X11KeyInjector final : public KeyInjector {
public:
    bool isOpen() const { return m_keyboard.isOpen(); }

    std::uint16_t keyScan(char32_t c) const override { return m_keyboard.keyScan(c); }
    std::uint8_t scanCode(std::uint8_t vkey) const override;
    bool capsLockGives(char32_t c) const override { return m_keyboard.capsLockGives(c); }
    void sendKeyEvent(const SKeyEvent& event) override;
    // Only toggles the flag and sends no key; a second call restores the first state.
    void flipNumLock() override { m_numLockFlipped = !m_numLockFlipped; }
    bool numLockFlipped() const override { return m_numLockFlipped; }
    LockKeyState capsLockState() const override;

private:
    X11Keyboard m_keyboard;
    bool m_numLockFlipped = false;
};

} // namespace vardelto
