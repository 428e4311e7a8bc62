#pragma once

#include "support/WaitUntil.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <initializer_list>
#include <iterator>

namespace vardelto {

// A person at the X server: another client of it, typing through XTest into a window of its
// own that has the focus, so the keys reach the program only through its grabs.
class X11Desk {
public:
    X11Desk()
        : m_display(XOpenDisplay(nullptr)) {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 200, 100, 0,
                                       0, 0xffffff);
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
        m_mapped = waitUntil([&] {
            XEvent event;
            return XCheckTypedWindowEvent(m_display, m_window, MapNotify, &event) == True;
        });
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    ~X11Desk() {
        if (!m_display)
            return;
        setLock(XK_Caps_Lock, LockMask, false);
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    X11Desk(const X11Desk&) = delete;
    X11Desk& operator=(const X11Desk&) = delete;

    Display* display() const { return m_display; }
    bool mapped() const { return m_mapped; }

    // Holds the modifiers, presses and lets go of the key, lets go of the modifiers.
    void type(KeySym key, std::initializer_list<KeySym> modifiers = {}, int presses = 1) {
        for (KeySym modifier : modifiers)
            fake(modifier, true);
        for (int i = 0; i < presses; ++i)
            fake(key, true); // a held key the server repeats
        fake(key, false);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            fake(*it, false);
        XSync(m_display, False);
    }

    // Switches a lock key to the wanted state; true when the server reports it so.
    bool setLock(KeySym key, unsigned mask, bool on) {
        if (lockedModifiers() & mask ? on : !on)
            return true;
        type(key);
        return bool(lockedModifiers() & mask) == on;
    }

    unsigned lockedModifiers() const {
        XkbStateRec state;
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        return state.locked_mods;
    }

    unsigned numLockMask() const { return XkbKeysymToModifiers(m_display, XK_Num_Lock); }

private:
    void fake(KeySym key, bool press) {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), press ? True : False,
                          CurrentTime);
    }

    Display* m_display = nullptr;
    Window m_window = 0;
    bool m_mapped = false;
};

} // namespace vardelto
