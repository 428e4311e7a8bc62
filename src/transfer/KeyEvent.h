#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vardelto {

constexpr std::uint32_t KeyEventExtended = 0x1;
constexpr std::uint32_t KeyEventKeyUp = 0x2;

// One key transition, in the Windows terms the key-sequence language is written in. Char is the
// character a character key stands for (0 for a named key), so a platform whose keys are not
// virtual keys can still type it.
struct SKeyEvent {
    std::uint8_t VKey = 0;
    std::uint8_t ScanCode = 0;
    std::uint32_t Flags = 0;
    char32_t Char = 0;

    bool keyUp() const { return Flags & KeyEventKeyUp; }
    bool extended() const { return Flags & KeyEventExtended; }
    friend bool operator==(const SKeyEvent&, const SKeyEvent&) = default;
};

// One step of an interpreted key sequence, in the order it happens.
struct KeyStep {
    enum class Kind { Event, Pause, FlipNumLock, Message };
    Kind kind = Kind::Event;
    SKeyEvent event; // Event
    int pauseMs = 0; // Pause
    QString message; // Message: the text of a "SendKeys" message box

    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};

// What the active keyboard layout says about keys.
class KeyLayout {
public:
    virtual ~KeyLayout() = default;
    // Virtual key in the low byte and shift state (bit 0 Shift, 1 Ctrl, 2 Alt) in the high
    // byte; 0xFFFF when the layout cannot type the character.
    virtual std::uint16_t keyScan(char32_t c) const = 0;
    // The scan code of a virtual key under the layout.
    virtual std::uint8_t scanCode(std::uint8_t vkey) const = 0;
    // Whether Caps Lock without Shift types c on the key keyScan gives (a capital on the letter
    // keys of most layouts); not known, so no.
    virtual bool capsLockGives(char32_t /*c*/) const { return false; }
};

constexpr std::uint16_t NoKeyForCharacter = 0xFFFF;

} // namespace vardelto
