#include "platform/X11Keyboard.h"

#include "platform/X11KeySyms.h"
#include "platform/X11OwnTypists.h"

#include <QChar>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vardelto {

namespace {

constexpr std::uint16_t ShiftState = 0x100;

struct KeyPlace {
    KeyCode keycode = 0;
    bool shifted = false;
};

// A keycode the layout leaves empty, lent to characters the layout has no key for.
struct SpareKey {
    KeyCode keycode = 0;
    KeySym plain = NoSymbol;
    KeySym shifted = NoSymbol;
    unsigned lastUse = 0;
};

std::uint8_t virtualKeyOfCharacter(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return std::uint8_t(c - 32);
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ')
        return std::uint8_t(c);
    return 0;
}

} // namespace

struct X11Keyboard::Private {
    Display* display = nullptr;
    std::uint32_t idBase = 0; // this connection's client, as the key recorder sees it
    std::vector<SpareKey> spares;
    unsigned uses = 0;

    // The key giving keysym on the first group's plain or shifted level.
    std::optional<KeyPlace> find(KeySym keysym) const {
        int minKeycode = 0;
        int maxKeycode = 0;
        XDisplayKeycodes(display, &minKeycode, &maxKeycode);
        for (int level = 0; level < 2; ++level) {
            for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode) {
                if (isSpare(KeyCode(keycode)))
                    continue;
                if (XkbKeycodeToKeysym(display, KeyCode(keycode), 0, level) == keysym)
                    return KeyPlace{KeyCode(keycode), level == 1};
            }
        }
        return std::nullopt;
    }

    bool isSpare(KeyCode keycode) const {
        return std::any_of(spares.begin(), spares.end(),
                           [&](const SpareKey& spare) { return spare.keycode == keycode; });
    }

    void findSpares() {
        int minKeycode = 0;
        int maxKeycode = 0;
        XDisplayKeycodes(display, &minKeycode, &maxKeycode);
        int perKeycode = 0;
        KeySym* map = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1,
                                          &perKeycode);
        if (!map)
            return;
        // From the top: the low keycodes are the ones a real keyboard has.
        for (int keycode = maxKeycode; keycode >= minKeycode; --keycode) {
            const KeySym* syms = map + (keycode - minKeycode) * perKeycode;
            if (std::all_of(syms, syms + perKeycode, [](KeySym s) { return s == NoSymbol; }))
                spares.push_back(SpareKey{KeyCode(keycode)});
            if (spares.size() == 8)
                break;
        }
        XFree(map);
    }

    // A spare key typing plain / shifted; the one least recently lent is remapped, so a key
    // still waiting in a slow client's queue keeps its meaning.
    KeyCode lend(KeySym plain, KeySym shifted) {
        if (spares.empty())
            return 0;
        auto it = std::find_if(spares.begin(), spares.end(), [&](const SpareKey& spare) {
            return spare.plain == plain && spare.shifted == shifted;
        });
        if (it == spares.end()) {
            it = std::min_element(
                spares.begin(), spares.end(),
                [](const SpareKey& a, const SpareKey& b) { return a.lastUse < b.lastUse; });
            KeySym syms[2] = {plain, shifted};
            XChangeKeyboardMapping(display, it->keycode, 2, syms, 1);
            XSync(display, False);
            it->plain = plain;
            it->shifted = shifted;
        }
        it->lastUse = ++uses;
        return it->keycode;
    }

    KeyCode lent(KeySym plain, KeySym shifted) const {
        for (const SpareKey& spare : spares) {
            if (spare.plain == plain && spare.shifted == shifted)
                return spare.keycode;
        }
        return 0;
    }

    void press(KeyCode keycode, bool down) {
        if (keycode == 0)
            return;
        XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
        // Through the server before we go on: a focus move or a ping sent on another connection
        // afterwards must reach the target behind this key, not ahead of it.
        XSync(display, False);
    }
};

X11Keyboard::X11Keyboard()
    : d(std::make_unique<Private>()) {
    d->display = XOpenDisplay(nullptr);
    if (!d->display)
        return;
    d->findSpares();
    // Any id of the connection carries its client's base; the recorder leaves its keys out.
    d->idBase = std::uint32_t(XAllocID(d->display) & XRecordIdBaseMask(d->display));
    addOwnTypist(d->idBase);
}

X11Keyboard::~X11Keyboard() {
    if (!d->display)
        return;
    removeOwnTypist(d->idBase);
    // The lent keys go back to empty, as they were found.
    for (const SpareKey& spare : d->spares) {
        if (spare.plain == NoSymbol)
            continue;
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(d->display, spare.keycode, 2, none, 1);
    }
    XSync(d->display, False);
    XCloseDisplay(d->display);
}

bool X11Keyboard::isOpen() const {
    return d->display != nullptr;
}

std::uint16_t X11Keyboard::keyScan(char32_t c) const {
    if (c == U'\t')
        return 0x09;
    if (c == U'\r' || c == U'\n')
        return 0x0D;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return 0xFFFF;
    const std::uint16_t vkey = virtualKeyOfCharacter(c);
    if (d->display) {
        if (const auto place = d->find(keysymOfCharacter(c)))
            return vkey | (place->shifted ? ShiftState : 0);
    }
    // Typed through a spare key: a capital on its shifted level.
    const bool capital = QChar::toLower(uint(c)) != uint(c);
    return vkey | (capital ? ShiftState : 0);
}

bool X11Keyboard::capsLockGives(char32_t c) const {
    if (!d->display)
        return false;
    const KeySym keysym = keysymOfCharacter(c);
    const auto place = d->find(keysym);
    if (!place)
        return false;
    // The key's type decides: the letter types map Lock to the capital's level, others ignore it.
    unsigned int consumed = 0;
    KeySym typed = NoSymbol;
    return XkbLookupKeySym(d->display, place->keycode, LockMask, &consumed, &typed) &&
           typed == keysym;
}

std::uint8_t X11Keyboard::keycodeOfVirtualKey(std::uint8_t vkey) const {
    const KeySym keysym = keysymOfVirtualKey(vkey);
    if (!d->display || keysym == 0)
        return 0;
    const auto place = d->find(keysym);
    return place ? place->keycode : 0;
}

void X11Keyboard::sendVirtualKey(std::uint8_t vkey, bool down) {
    const KeySym keysym = keysymOfVirtualKey(vkey);
    if (!d->display || keysym == 0)
        return;
    if (const auto place = d->find(keysym))
        d->press(place->keycode, down);
    else
        d->press(down ? d->lend(keysym, keysym) : d->lent(keysym, keysym), down);
}

void X11Keyboard::sendCharacter(char32_t c, bool down) {
    if (!d->display)
        return;
    const KeySym keysym = keysymOfCharacter(c);
    if (const auto place = d->find(keysym)) {
        d->press(place->keycode, down);
        return;
    }
    // The same pair keyScan promised: a capital with its small letter, a small letter with its
    // capital, anything else on both levels.
    const char32_t lower = QChar::toLower(uint(c));
    const char32_t upper = QChar::toUpper(uint(c));
    KeySym plain = keysym;
    KeySym shifted = keysym;
    if (lower != c)
        plain = keysymOfCharacter(lower);
    else if (upper != c)
        shifted = keysymOfCharacter(upper);
    d->press(down ? d->lend(plain, shifted) : d->lent(plain, shifted), down);
}

bool X11Keyboard::capsLockOn() const {
    if (!d->display)
        return false;
    XkbStateRec state;
    XkbGetState(d->display, XkbUseCoreKbd, &state);
    return state.locked_mods & LockMask;
}

bool X11Keyboard::capsLockPressed() const {
    if (!d->display)
        return false;
    const KeyCode keycode = XKeysymToKeycode(d->display, XK_Caps_Lock);
    if (keycode == 0)
        return false;
    char keys[32] = {};
    XQueryKeymap(d->display, keys);
    return keys[keycode / 8] & (1 << (keycode % 8));
}

} // namespace vardelto
