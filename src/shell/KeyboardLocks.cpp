#include "shell/KeyboardLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace vardelto {

namespace {

bool indicatorOn(Display* display, const char* name) {
    Bool on = False;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace

KeyboardLocks keyboardLocks() {
    KeyboardLocks locks;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return locks;
    // By name: layouts order their indicators differently.
    locks.caps = indicatorOn(x11->display(), "Caps Lock");
    locks.num = indicatorOn(x11->display(), "Num Lock");
    locks.scroll = indicatorOn(x11->display(), "Scroll Lock");
    return locks;
}

} // namespace vardelto
