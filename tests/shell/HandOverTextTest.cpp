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
    // The folder the second start was started in; the running program works elsewhere.
    const QDir startedIn(QStringLiteral("/home/desk/scans"));
    const Case cases[] = {
        {{}, ""},
        {{"ARKAYUZ", "/scan/b.jpg"}, ":ARKA:/scan/b.jpg"},
        {{"ARKAYUZ", "b.jpg"}, ":ARKA:/home/desk/scans/b.jpg"},
        {{"ARKAYUZ"}, ":ARKA:"},
        {{"ONYUZ", "/scan/f.jpg"}, ":ON:/scan/f.jpg"},
        {{"ONYUZ", "sub/f.jpg"}, ":ON:/home/desk/scans/sub/f.jpg"},
        {{"ONYUZ"}, ":ON:"},
        // The page's word at the start of one argument, the image after its "/".
        {{"ONYUZ//scan/f.jpg"}, ":ON:/scan/f.jpg"},
        {{"ONYUZ/f.jpg"}, ":ON:/home/desk/scans/f.jpg"},
        {{"ARKAYUZ/sub/b.jpg"}, ":ARKA:/home/desk/scans/sub/b.jpg"},
        {{"ONYUZ/ARKAYUZ.jpg"}, ":ON:/home/desk/scans/ARKAYUZ.jpg"},
        {{"ONYUZ/"}, ":ON:"},
        // A folder of that name on the way marks nothing: the path is the image's.
        {{"/scan/ONYUZ/f.jpg"}, "/scan/ONYUZ/f.jpg"},
        {{"/scan/ARKAYUZ/b.jpg", "ignored"}, "/scan/ARKAYUZ/b.jpg"},
        {{"x/ONYUZ/f.jpg"}, "/home/desk/scans/x/ONYUZ/f.jpg"},
        {{"scan/ARKAYUZ_b.jpg"}, "/home/desk/scans/scan/ARKAYUZ_b.jpg"},
        {{"ARKAYUZX/b.jpg"}, "/home/desk/scans/ARKAYUZX/b.jpg"},
        // A marker inside a file's name stays part of it.
        {{"/scan/a:ON:b.jpg"}, "/scan/a:ON:b.jpg"},
        {{"a:ARKA:b.jpg"}, "/home/desk/scans/a:ARKA:b.jpg"},
        {{":ON:f.jpg"}, "/home/desk/scans/:ON:f.jpg"},
        // A plain file, with or without a folder.
        {{"/scan/f.jpg"}, "/scan/f.jpg"},
        {{"f.jpg", "second"}, "/home/desk/scans/f.jpg"},
        {{"../f.jpg"}, "/home/desk/scans/../f.jpg"},
        // Only the exact words mark a page; the marker compares case and all.
        {{"ONYUZ.jpg", "x"}, "/home/desk/scans/ONYUZ.jpg"},
        {{"arkayuz", "b.jpg"}, "/home/desk/scans/arkayuz"},
        {{"onyuz/f.jpg"}, "/home/desk/scans/onyuz/f.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(handOverText(c.arguments, startedIn), c.text);
    }
}

TEST(HandOverTextTest, ImagesAreResolvedInTheFolderTheProgramWasStartedIn) {
    const QString here = QDir::currentPath() + QStringLiteral("/f.jpg");
    EXPECT_EQ(handOverText({QStringLiteral("f.jpg")}), here);
    EXPECT_EQ(handOverText({QStringLiteral("ONYUZ"), QStringLiteral("f.jpg")}),
              QStringLiteral(":ON:") + here);
    // At the file system's root no second "/" comes in.
    EXPECT_EQ(handOverText({QStringLiteral("f.jpg")}, QDir(QStringLiteral("/"))),
              QStringLiteral("/f.jpg"));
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
