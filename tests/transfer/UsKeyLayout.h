#pragma once

#include "transfer/KeyEvent.h"

namespace vardelto {

// A US keyboard as Windows describes it, for the language's event streams. Scan codes are the
// virtual key plus 0x40, so a test sees that they come from the layout.
class UsKeyLayout : public KeyLayout {
public:
    std::uint16_t keyScan(char32_t c) const override {
        if (c >= U'a' && c <= U'z')
            return std::uint16_t(c - 32);
        if ((c >= U'A' && c <= U'Z'))
            return 0x100 | std::uint16_t(c);
        if ((c >= U'0' && c <= U'9') || c == U' ')
            return std::uint16_t(c);
        switch (c) {
        case U'+':
            return 0x1BB;
        case U'%':
            return 0x135;
        case U'^':
            return 0x136;
        case U'~':
            return 0x1C0;
        case U'(':
            return 0x139;
        case U')':
            return 0x130;
        case U'|':
            return 0x1DC;
        case U'.':
            return 0xBE;
        default:
            return NoKeyForCharacter;
        }
    }
    std::uint8_t scanCode(std::uint8_t vkey) const override { return std::uint8_t(vkey + 0x40); }
    // Caps Lock raises the letter keys.
    bool capsLockGives(char32_t c) const override { return c >= U'A' && c <= U'Z'; }
};

} // namespace vardelto
