#include "platform/X11KeySyms.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

namespace vardelto {

namespace {

// Layouts give these letters their pre-Unicode keysyms; the Unicode ones would not be found.
constexpr std::array<std::pair<char32_t, std::uint32_t>, 7> legacyKeysyms{{
    {U'\u011E', XK_Gbreve},
    {U'\u011F', XK_gbreve},
    {U'\u0130', XK_Iabovedot},
    {U'\u0131', XK_idotless},
    {U'\u015E', XK_Scedilla},
    {U'\u015F', XK_scedilla},
    {U'\u20AC', XK_EuroSign},
}};

constexpr std::array<std::pair<std::uint8_t, std::uint32_t>, 28> namedKeys{{
    {0x03, XK_Break},       {0x08, XK_BackSpace},  {0x09, XK_Tab},         {0x0C, XK_Clear},
    {0x0D, XK_Return},      {0x10, XK_Shift_L},    {0x11, XK_Control_L},   {0x12, XK_Alt_L},
    {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},     {0x20, XK_space},       {0x21, XK_Prior},
    {0x22, XK_Next},        {0x23, XK_End},        {0x24, XK_Home},        {0x25, XK_Left},
    {0x26, XK_Up},          {0x27, XK_Right},      {0x28, XK_Down},        {0x2A, XK_Print},
    {0x2D, XK_Insert},      {0x2E, XK_Delete},     {0x2F, XK_Help},        {0x90, XK_Num_Lock},
    {0x91, XK_Scroll_Lock}, {219, XK_bracketleft}, {221, XK_bracketright}, {0x5B, XK_Super_L},
}};

// Keys Windows gives the same virtual key as their left-hand or main-block twin.
constexpr std::array<std::pair<std::uint32_t, std::uint8_t>, 5> twinKeys{{
    {XK_KP_Enter, 0x0D},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Shift_R, 0x10},
    {XK_Control_R, 0x11},
    {XK_Alt_R, 0x12},
}};

} // namespace

std::uint32_t keysymOfCharacter(char32_t c) {
    for (const auto& [character, keysym] : legacyKeysyms) {
        if (character == c)
            return keysym;
    }
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF))
        return c;
    return 0x01000000 | c;
}

std::uint32_t keysymOfVirtualKey(std::uint8_t vkey) {
    if (vkey >= 'A' && vkey <= 'Z')
        return XK_a + (vkey - 'A');
    if (vkey >= '0' && vkey <= '9')
        return XK_0 + (vkey - '0');
    if (vkey >= 0x70 && vkey <= 0x87)
        return XK_F1 + (vkey - 0x70);
    for (const auto& [key, keysym] : namedKeys) {
        if (key == vkey)
            return keysym;
    }
    return 0;
}

std::uint8_t virtualKeyOfKeysym(std::uint32_t keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return std::uint8_t('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return std::uint8_t('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return std::uint8_t('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return std::uint8_t(0x70 + (keysym - XK_F1));
    for (const auto& [key, keysymOfKey] : namedKeys) {
        if (keysymOfKey == keysym)
            return key;
    }
    for (const auto& [twin, key] : twinKeys) {
        if (twin == keysym)
            return key;
    }
    return 0;
}

} // namespace vardelto
