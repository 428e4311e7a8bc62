/*
 * Checks the tables that translate between characters, Windows virtual keys and X11 keysyms.
 * Characters and virtual keys go to keysyms for sending keys, and keysyms go back to virtual keys.
 * In both directions 0 means that there is no counterpart. The list of key names from the
 * send-keys language is run through both ways, so a key added there without a keysym fails here.
 */
#include "platform/X11KeySyms.h"
#include "transfer/SendKeyNames.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace vardelto {
namespace {

// Letters such as ş and ğ have keysyms of their own. For Ω and ř the Unicode form is expected,
// 0x01000000 plus the code point: U+03A9 gives 0x010003A9.
TEST(X11KeySyms, CharactersGetTheKeysymsLayoutsUse) {
    const struct {
        char32_t c;
        std::uint32_t keysym;
    } cases[] = {
        {U'a', XK_a},          {U'Z', XK_Z},        {U'{', XK_braceleft}, {U'ç', XK_ccedilla},
        {U'Ö', XK_Odiaeresis}, {U'ş', XK_scedilla}, {U'Ş', XK_Scedilla},  {U'ğ', XK_gbreve},
        {U'Ğ', XK_Gbreve},     {U'ı', XK_idotless}, {U'İ', XK_Iabovedot}, {U'€', XK_EuroSign},
        {U'Ω', 0x010003A9},    {U'ř', 0x01000159},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysymOfCharacter(c.c), c.keysym) << std::uint32_t(c.c);
}

TEST(X11KeySyms, EveryNamedKeyAndModifierHasAKeysym) {
    for (const SendKeyRec& rec : SendKeyRecs())
        EXPECT_NE(keysymOfVirtualKey(rec.vkey), 0u) << rec.name;
    EXPECT_EQ(keysymOfVirtualKey(vk::Shift), std::uint32_t(XK_Shift_L));
    EXPECT_EQ(keysymOfVirtualKey(vk::Control), std::uint32_t(XK_Control_L));
    EXPECT_EQ(keysymOfVirtualKey(vk::Menu), std::uint32_t(XK_Alt_L));
    EXPECT_EQ(keysymOfVirtualKey(0x25), std::uint32_t(XK_Left));
    // Function keys run on from F1 at 0x70, so 0x7F is F16.
    EXPECT_EQ(keysymOfVirtualKey(0x7F), std::uint32_t(XK_F16));
    // A letter's virtual key is its capital, but the keysym is the lower-case one, which the key
    // gives without Shift.
    EXPECT_EQ(keysymOfVirtualKey('Q'), std::uint32_t(XK_q));
    EXPECT_EQ(keysymOfVirtualKey('7'), std::uint32_t(XK_7));
    EXPECT_EQ(keysymOfVirtualKey(0xFF), 0u);
}

// Several keysyms may share one virtual key: both Enter keys give 0x0D, capital and small a both
// give 'A', and right Shift gives the general 0x10. Turkish letters give 0, because their virtual
// keys depend on the layout.
TEST(X11KeySyms, KeysymsGiveTheVirtualKeysWindowsNamesTheirKeysBy) {
    const struct {
        std::uint32_t keysym;
        std::uint8_t virtualKey;
    } cases[] = {
        {XK_Tab, 0x09},     {XK_ISO_Left_Tab, 0x09},
        {XK_Return, 0x0D},  {XK_KP_Enter, 0x0D},
        {XK_space, 0x20},   {XK_BackSpace, 0x08},
        {XK_a, 'A'},        {XK_A, 'A'},
        {XK_z, 'Z'},        {XK_5, '5'},
        {XK_F1, 0x70},      {XK_F12, 0x7B},
        {XK_Shift_R, 0x10}, {XK_Control_R, 0x11},
        {XK_Left, 0x25},    {XK_Delete, 0x2E},
        {XK_idotless, 0},   {XK_scedilla, 0},
        {XK_VoidSymbol, 0}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyOfKeysym(c.keysym), c.virtualKey) << std::hex << c.keysym;
    // Every named key of the language finds its way back.
    for (const SendKeyRec& rec : SendKeyRecs())
        EXPECT_EQ(virtualKeyOfKeysym(keysymOfVirtualKey(rec.vkey)), rec.vkey) << rec.name;
}

} // namespace
} // namespace vardelto
