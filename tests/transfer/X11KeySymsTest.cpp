#include "platform/X11KeySyms.h"
#include "transfer/SendKeyNames.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace vardelto {
namespace {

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
    EXPECT_EQ(keysymOfVirtualKey(0x7F), std::uint32_t(XK_F16));
    EXPECT_EQ(keysymOfVirtualKey('Q'), std::uint32_t(XK_q));
    EXPECT_EQ(keysymOfVirtualKey('7'), std::uint32_t(XK_7));
    EXPECT_EQ(keysymOfVirtualKey(0xFF), 0u);
}

} // namespace
} // namespace vardelto
