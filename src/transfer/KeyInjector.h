#pragma once

#include "transfer/KeyEvent.h"

namespace vardelto {

struct LockKeyState {
    bool toggled = false;
    bool pressed = false;
};

// Puts key events into the system's input stream, to whatever window has the keyboard focus.
class KeyInjector : public KeyLayout {
public:
    virtual void sendKeyEvent(const SKeyEvent& event) = 0;
    // The program's own Num Lock toggle; nothing reaches the system.
    virtual void flipNumLock() = 0;
    virtual bool numLockFlipped() const = 0;
    virtual LockKeyState capsLockState() const = 0;
};

} // namespace vardelto
