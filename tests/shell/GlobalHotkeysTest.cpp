#include "shell/GlobalHotkeys.h"

#include "support/Environment.h"
#include "support/WaitUntil.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <initializer_list>

// Xlib last: its macros clash with Qt's names.
#include "support/X11Desk.h"

namespace vardelto {
namespace {

// Whether another client of the server can grab the key with every modifier; false while
// anybody, this program included, still holds any grab of it.
bool otherClientCanGrab(KeySym key) {
    Display* other = XOpenDisplay(nullptr);
    if (!other)
        return false;
    static int errors = 0;
    errors = 0;
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++errors;
        return 0;
    });
    XGrabKey(other, XKeysymToKeycode(other, key), AnyModifier, DefaultRootWindow(other), False,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    XSetErrorHandler(previous);
    XCloseDisplay(other);
    return errors == 0;
}

class GlobalHotkeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->display())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(m_desk.display());
        ASSERT_TRUE(m_desk.mapped()) << "the window with the focus was never shown";
        ASSERT_TRUE(XTestQueryExtension(m_desk.display(), &event, &error, &major, &minor));
    }

    // Waits for the signal of hotkey `which`; every earlier key has been handled then.
    static bool waitFor(QSignalSpy& spy, int which) {
        return waitUntil([&] {
            for (const QList<QVariant>& emitted : spy) {
                if (emitted.value(0).toInt() == which)
                    return true;
            }
            return false;
        });
    }

    static QList<int> hotkeysOf(const QSignalSpy& spy) {
        QList<int> hotkeys;
        for (const QList<QVariant>& emitted : spy)
            hotkeys.append(emitted.value(0).toInt());
        return hotkeys;
    }

    X11Desk m_desk;
};

TEST_F(GlobalHotkeysTest, AHotkeyPressedInAnotherWindowReachesTheSignalWhateverTheLocks) {
    QStringList reports;
    GlobalHotkeys hotkeys(2, [&](const QString& text) { reports.append(text); });
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::hotkeyPressed);
    EXPECT_EQ(hotkeys.registeredHotkeys(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();

    struct Locks {
        const char* name;
        bool caps;
        bool num;
    };
    for (const Locks locks : {Locks{"none", false, false}, Locks{"Caps Lock", true, false},
                              Locks{"Num Lock", false, true}, Locks{"both", true, true}}) {
        SCOPED_TRACE(locks.name);
        ASSERT_TRUE(m_desk.setLock(XK_Caps_Lock, LockMask, locks.caps));
        if (m_desk.numLockMask() != 0) {
            ASSERT_TRUE(m_desk.setLock(XK_Num_Lock, m_desk.numLockMask(), locks.num));
        }
        spy.clear();
        m_desk.type(XK_w, {XK_Control_L});
        ASSERT_TRUE(waitFor(spy, 1));
        m_desk.type(XK_Scroll_Lock);
        ASSERT_TRUE(waitFor(spy, 2));
        m_desk.type(XK_Scroll_Lock, {XK_Shift_L});
        ASSERT_TRUE(waitFor(spy, 3));
        EXPECT_EQ(hotkeysOf(spy), (QList<int>{1, 2, 3}));
    }
    ASSERT_TRUE(m_desk.setLock(XK_Caps_Lock, LockMask, false));
    if (m_desk.numLockMask() != 0) {
        ASSERT_TRUE(m_desk.setLock(XK_Num_Lock, m_desk.numLockMask(), false));
    }
}

TEST_F(GlobalHotkeysTest, OnlyTheChosenKeyScansAndOtherModifiersDoNot) {
    GlobalHotkeys hotkeys(3, {});
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::hotkeyPressed);
    m_desk.type(XK_w, {XK_Control_L});
    m_desk.type(XK_s, {XK_Control_L, XK_Shift_L});
    m_desk.type(XK_s);
    m_desk.type(XK_s, {XK_Control_L});
    ASSERT_TRUE(waitFor(spy, 1));
    m_desk.type(XK_Scroll_Lock); // everything before it has been handled once it arrives
    ASSERT_TRUE(waitFor(spy, 2));
    EXPECT_EQ(hotkeysOf(spy), (QList<int>{1, 2}));
}

// The server repeats a held key either as press after press or as release and press with the
// same time stamp; these are those events exactly, as the X server hands them to the program.
TEST_F(GlobalHotkeysTest, CtrlAltTIsNotRepeatedWhileHeldTheOthersAre) {
    struct Case {
        int setting;
        KeySym key;
        std::uint16_t state;
        int emitted; // scan signals for one press held through the repeats below
    };
    const Case cases[] = {
        {1, XK_t, ControlMask | Mod1Mask, 1},
        {2, XK_w, ControlMask, 5},
    };
    Display* display = m_desk.display();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        GlobalHotkeys hotkeys(c.setting, {});
        ASSERT_TRUE(hotkeys.registeredHotkeys().contains(1));
        QSignalSpy spy(&hotkeys, &GlobalHotkeys::hotkeyPressed);
        auto send = [&](std::uint8_t type, std::uint32_t time) {
            xcb_key_press_event_t event{};
            event.response_type = type;
            event.detail = std::uint8_t(XKeysymToKeycode(display, c.key));
            event.time = time;
            event.root = std::uint32_t(DefaultRootWindow(display));
            event.event = event.root;
            event.state = c.state;
            qintptr result = 0;
            EXPECT_TRUE(hotkeys.nativeEventFilter("xcb_generic_event_t", &event, &result));
        };
        send(XCB_KEY_PRESS, 100);
        send(XCB_KEY_PRESS, 600); // repeats without releases
        send(XCB_KEY_PRESS, 650);
        send(XCB_KEY_RELEASE, 700); // repeats as release and press of the same moment
        send(XCB_KEY_PRESS, 700);
        send(XCB_KEY_RELEASE, 750);
        send(XCB_KEY_PRESS, 750);
        send(XCB_KEY_RELEASE, 900); // let go
        QCoreApplication::sendPostedEvents(&hotkeys);
        EXPECT_EQ(spy.size(), c.emitted);
        // Pressed again after letting go: a new press counts.
        spy.clear();
        send(XCB_KEY_PRESS, 1500);
        send(XCB_KEY_RELEASE, 1600);
        QCoreApplication::sendPostedEvents(&hotkeys);
        EXPECT_EQ(spy.size(), 1);
    }
}

TEST_F(GlobalHotkeysTest, AKeyHeldDownOnTheServerRepeatsTheScan) {
    // A quick repeat, so the held key repeats at once; the old rate is put back afterwards.
    Display* display = m_desk.display();
    unsigned delay = 0, interval = 0;
    ASSERT_TRUE(XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval));
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 30, 20);
    XSync(display, False);

    GlobalHotkeys hotkeys(2, {});
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::hotkeyPressed);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode w = XKeysymToKeycode(display, XK_w);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, w, True, CurrentTime);
    XSync(display, False);
    const bool repeated = waitUntil([&] { return spy.size() >= 3; });
    XTestFakeKeyEvent(display, w, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delay, interval);
    XSync(display, False);
    EXPECT_TRUE(repeated) << spy.size() << " signals";
}

TEST_F(GlobalHotkeysTest, AKeyAnotherProgramHoldsIsReportedOnceAndLeftOut) {
    struct Case {
        const char* name;
        unsigned heldModifiers; // what the other program grabbed with Ctrl+W's key
    };
    const Case cases[] = {
        {"Ctrl+W", ControlMask},
        {"Ctrl+W with Caps Lock only", ControlMask | LockMask},
        {"W with any modifiers", AnyModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display* other = XOpenDisplay(nullptr);
        ASSERT_TRUE(other);
        const Window root = DefaultRootWindow(other);
        XGrabKey(other, XKeysymToKeycode(other, XK_w), c.heldModifiers, root, False, GrabModeAsync,
                 GrabModeAsync);
        XSync(other, False);

        QStringList reports;
        {
            GlobalHotkeys hotkeys(2, [&](const QString& text) { reports.append(text); });
            QSignalSpy spy(&hotkeys, &GlobalHotkeys::hotkeyPressed);
            EXPECT_EQ(reports,
                      QStringList{QStringLiteral(
                          "Kısayol tuşu başka bir program tarafından kullanılıyor: Ctrl+W")});
            EXPECT_EQ(hotkeys.registeredHotkeys(), (QList<int>{2, 3}));

            // The others work; Ctrl+W, with or without Caps Lock, is not ours.
            m_desk.type(XK_w, {XK_Control_L});
            m_desk.type(XK_Scroll_Lock);
            ASSERT_TRUE(waitFor(spy, 2));
            m_desk.type(XK_Scroll_Lock, {XK_Shift_L});
            ASSERT_TRUE(waitFor(spy, 3));
            EXPECT_EQ(hotkeysOf(spy), (QList<int>{2, 3}));
        }
        XCloseDisplay(other);
        // Once the other program is gone the key is free: no lock variant of it was left
        // grabbed by us.
        EXPECT_TRUE(otherClientCanGrab(XK_w));
        GlobalHotkeys again(2, [&](const QString& text) { reports.append(text); });
        EXPECT_EQ(again.registeredHotkeys(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(reports.size(), 1);
    }
}

TEST_F(GlobalHotkeysTest, TheKeysAreFreeAgainAfterDestruction) {
    {
        GlobalHotkeys hotkeys(2, {});
        ASSERT_EQ(hotkeys.registeredHotkeys(), (QList<int>{1, 2, 3}));
        EXPECT_FALSE(otherClientCanGrab(XK_w));
    }
    EXPECT_TRUE(otherClientCanGrab(XK_w));
    EXPECT_TRUE(otherClientCanGrab(XK_Scroll_Lock));
}

} // namespace
} // namespace vardelto
