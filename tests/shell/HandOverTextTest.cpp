#include "shell/HandOverText.h"
#include "shell/GlobalHotkeys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

TEST(HandOverTextTest, TheArgumentsOfASecondStartBecomeOneText) {
    struct Case {
        QStringList arguments;
        QString text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"ARKAYUZ", "C:\\scan\\b.jpg"}, ":ARKA:C:\\scan\\b.jpg"},
        {{"ARKAYUZ", "b.jpg"}, ":ARKA:b.jpg"},
        {{"ARKAYUZ"}, ":ARKA:"},
        {{"ONYUZ", "/scan/f.jpg"}, ":ON:/scan/f.jpg"},
        {{"ONYUZ"}, ":ON:"},
        {{"ONYUZ/C:\\scan\\f.jpg"}, ":ON:C:\\scan\\f.jpg"},
        {{"ARKAYUZ/C:\\scan\\b.jpg"}, ":ARKA:C:\\scan\\b.jpg"},
        // The marker may stand anywhere once there is a "/"; the text starts after the first.
        {{"scan/ARKAYUZ_b.jpg"}, ":ARKA:ARKAYUZ_b.jpg"},
        {{"x/ONYUZ/f.jpg"}, ":ON:ONYUZ/f.jpg"},
        {{"/scan/ARKAYUZ/b.jpg", "ignored"}, ":ARKA:scan/ARKAYUZ/b.jpg"},
        // ARKAYUZ wins over ONYUZ.
        {{"ONYUZ/ARKAYUZ.jpg"}, ":ARKA:ARKAYUZ.jpg"},
        // A plain file, with or without a folder.
        {{"/scan/f.jpg"}, "/scan/f.jpg"},
        {{"f.jpg", "second"}, "f.jpg"},
        // Without "/" only the exact words mark a page; the marker compares case and all.
        {{"ONYUZ.jpg", "x"}, "ONYUZ.jpg"},
        {{"arkayuz", "b.jpg"}, "arkayuz"},
        {{"onyuz/f.jpg"}, "onyuz/f.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(handOverText(c.arguments), c.text);
    }
}

TEST(HotkeyKeysTest, TheSettingChoosesTheScanKey) {
    struct Case {
        int setting;
        std::uint32_t keysym;
        std::uint16_t modifiers;
        const char* name;
        bool repeats;
    };
    const std::uint16_t control = 4; // ControlMask
    const std::uint16_t alt = 8;     // Mod1Mask
    const Case cases[] = {
        {0, XK_Print, 0, "Print Screen", true},
        {1, XK_t, std::uint16_t(control | alt), "Ctrl+Alt+T", false},
        {2, XK_w, control, "Ctrl+W", true},
        {3, XK_s, control, "Ctrl+S", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const QList<HotkeyKey> keys = hotkeyKeys(c.setting);
        ASSERT_EQ(keys.size(), 3);
        EXPECT_EQ(keys[0].hotkey, 1);
        EXPECT_EQ(keys[0].keysym, c.keysym);
        EXPECT_EQ(keys[0].modifiers, c.modifiers);
        EXPECT_EQ(keys[0].name, QString::fromUtf8(c.name));
        EXPECT_EQ(keys[0].repeats, c.repeats);
    }
    for (int none : {-1, 4, 7}) {
        SCOPED_TRACE(none);
        const QList<HotkeyKey> keys = hotkeyKeys(none);
        ASSERT_EQ(keys.size(), 2);
        EXPECT_EQ(keys[0].hotkey, 2);
        EXPECT_EQ(keys[0].keysym, std::uint32_t(XK_Scroll_Lock));
        EXPECT_EQ(keys[0].modifiers, 0);
        EXPECT_EQ(keys[1].hotkey, 3);
        EXPECT_EQ(keys[1].keysym, std::uint32_t(XK_Scroll_Lock));
        EXPECT_EQ(keys[1].modifiers, 1); // ShiftMask
    }
}

TEST(HotkeyKeysTest, WithoutX11NothingIsGrabbedAndNothingBreaks) {
    // The unit tests run on the offscreen platform.
    QStringList reports;
    GlobalHotkeys hotkeys(2, [&](const QString& text) { reports.append(text); });
    EXPECT_TRUE(hotkeys.registeredHotkeys().isEmpty());
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
} // namespace vardelto
