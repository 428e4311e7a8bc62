#pragma once

#include <cstdint>
#include <memory>

namespace vardelto {

// The keyboard of the X server, typed on through XTest. Keys are named as Windows virtual keys
// (mapped to keysyms) or by the character they type; a character that no key of the layout
// gives on its plain or shifted level is typed through a spare keycode mapped to it.
class X11Keyboard {
public:
    // Its own connection to the server of DISPLAY; isOpen() tells whether there is one.
    X11Keyboard();
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    bool isOpen() const;

    // Windows virtual key in the low byte and Shift (0x100) in the high byte; 0xFFFF when the
    // character cannot be typed at all.
    std::uint16_t keyScan(char32_t c) const;
    // Whether the layout's key for c types it with Caps Lock alone (no Shift); false for a
    // character typed through a spare key.
    bool capsLockGives(char32_t c) const;
    // The keycode the layout has for a virtual key, 0 when none.
    std::uint8_t keycodeOfVirtualKey(std::uint8_t vkey) const;

    void sendVirtualKey(std::uint8_t vkey, bool down);
    void sendCharacter(char32_t c, bool down);

    // Caps Lock as XKB sees it.
    bool capsLockOn() const;
    bool capsLockPressed() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vardelto
