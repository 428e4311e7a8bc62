#include "support/Environment.h"
#include "support/QtPrinters.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TemplateFill.h"
#include "transfer/TestForms.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vardelto {
namespace {

// A form of our own with three lines; keys typed through XTest reach it as they would reach
// the front-office program.
class SendKeysX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_injector.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        auto* layout = new QVBoxLayout(&m_form);
        for (QLineEdit*& line : m_lines) {
            line = new QLineEdit(&m_form);
            layout->addWidget(line);
        }
        m_form.show();
        m_form.activateWindow();
        m_lines[0]->setFocus();
        ASSERT_TRUE(waitUntil([&] { return m_form.isActiveWindow() && m_lines[0]->hasFocus(); }))
            << "the form never got the keyboard focus";
        CapsLockKapat(m_injector);
        ASSERT_TRUE(waitUntil([&] { return !m_injector.capsLockState().toggled; }));
    }

    void TearDown() override {
        if (m_injector.isOpen())
            CapsLockKapat(m_injector);
    }

    bool type(const QString& text) { return SendKeys(m_injector, text, true); }

    // Waits until the lines read as expected; the last key typed has arrived then.
    ::testing::AssertionResult linesRead(const QStringList& expected) {
        const auto texts = [&] {
            QStringList result;
            for (QLineEdit* line : m_lines)
                result << line->text();
            return result;
        };
        if (waitUntil([&] { return texts() == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the lines read [" << texts().join(u'|').toStdString() << "]";
    }

    X11KeyInjector m_injector;
    QWidget m_form;
    std::array<QLineEdit*, 3> m_lines{};
};

// The desk's own keys for the Turkish letters, as a receptionist's keyboard has them; a server
// that fell back to the US layout would leave them all to the spare keys.
TEST_F(SendKeysX11Test, SessionHasTheTurkishLayout) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (KeySym letter : {XK_scedilla, XK_gbreve, XK_idotless, XK_odiaeresis})
        EXPECT_NE(XKeysymToKeycode(display, letter), 0) << XKeysymToString(letter);
    XCloseDisplay(display);
}

TEST_F(SendKeysX11Test, TypesTheLanguagesCases) {
    struct Case {
        const char* text;
        const char* typed;
    } cases[] = {
        {"+abc", "Abc"},
        {"+(abc)", "ABC"},
        {"abc{LEFT}{LEFT}X", "aXbc"},
        {"abcd{BS}{BKSP}{BACKSPACE}~", "a"},
        {"bc{HOME}a{END}d", "abcd"},
        {"a{NUMLOCK}b", "ab"},
        {"{+}{%}{^}{~}{(}{)}{{}{}}", "+%^~(){}"},
        {"^a{DEL}x", "x"},
    };
    for (const Case& c : cases) {
        m_lines[0]->clear();
        EXPECT_TRUE(type(QString::fromUtf8(c.text)));
        EXPECT_TRUE(linesRead({QString::fromUtf8(c.typed), "", ""})) << c.text;
    }
    EXPECT_TRUE(m_injector.numLockFlipped());
}

TEST_F(SendKeysX11Test, TypesTurkishLettersAndCapitalsExactly) {
    const QString text = QStringLiteral("ŞİŞLİ IĞDIR Çağrı Öğüt şığ 19.05.1980");
    EXPECT_TRUE(type(text));
    EXPECT_TRUE(linesRead({text, "", ""}));
}

TEST_F(SendKeysX11Test, TypesCharactersTheLayoutHasNoKeyForThroughASpareKey) {
    // "@" and "€" sit on AltGr levels of the Turkish layout; the others on no key at all.
    const QString text = QStringLiteral("a@b€ÆæßŘř Ωω");
    EXPECT_TRUE(type(text));
    EXPECT_TRUE(linesRead({text, "", ""}));
}

TEST_F(SendKeysX11Test, TabRepeatsMoveThroughTheForm) {
    EXPECT_TRUE(type(QStringLiteral("ADI{TAB 2}SOYADI+{TAB}ORTA")));
    EXPECT_TRUE(linesRead({"ADI", "ORTA", "SOYADI"}));
}

TEST_F(SendKeysX11Test, NoCloseStopsTypingWithNothingHeld) {
    EXPECT_FALSE(type(QStringLiteral("+(a{ABC")));
    EXPECT_TRUE(type(QStringLiteral("b")));
    EXPECT_TRUE(linesRead({"Ab", "", ""}));
}

TEST_F(SendKeysX11Test, CapsLockHelpersSwitchTheLockAndLettersFollowIt) {
    CapsLockAc(m_injector);
    ASSERT_TRUE(waitUntil([&] { return m_injector.capsLockState().toggled; }));
    CapsLockAc(m_injector);
    EXPECT_TRUE(m_injector.capsLockState().toggled);
    EXPECT_TRUE(type(QStringLiteral("abc")));
    EXPECT_TRUE(linesRead({"ABC", "", ""}));
    CapsLockKapat(m_injector);
    ASSERT_TRUE(waitUntil([&] { return !m_injector.capsLockState().toggled; }));
    EXPECT_TRUE(type(QStringLiteral("d")));
    EXPECT_TRUE(linesRead({"ABCd", "", ""}));
}

// The key-sequence transfer switches Caps Lock on before it types a passport's capitals.
TEST_F(SendKeysX11Test, CapitalsUnderCapsLockStayCapitals) {
    CapsLockAc(m_injector);
    ASSERT_TRUE(waitUntil([&] { return m_injector.capsLockState().toggled; }));
    EXPECT_TRUE(type(QStringLiteral("ILKER ŞİŞLİ IĞDIR 24.06.1958")));
    EXPECT_TRUE(linesRead({"ILKER ŞİŞLİ IĞDIR 24.06.1958", "", ""}));
    // The first-letter trick: after the text's own Caps Lock key the capitals come out small.
    m_lines[0]->clear();
    EXPECT_TRUE(type(QStringLiteral("E{CAPSLOCK}RDOGAN{CAPSLOCK}")));
    EXPECT_TRUE(linesRead({"Erdogan", "", ""}));
}

TEST_F(SendKeysX11Test, TypesAFilledTemplateExactly) {
    const ColumnValues row{{"ADI", QStringLiteral("ŞÜKRÜ İĞDE")},
                           {"SOYADI", QStringLiteral("ÇAĞLAR (A+B) {100%}")},
                           {"DOGUMTARIHI", QDate(1980, 3, 5)}};
    const QString filled = fillTemplate(QStringLiteral("[ADI]{TAB}[SOYADI]{TAB}[DOGUMTARIHI]"), row,
                                        TemplateValueSettings(), {});
    EXPECT_TRUE(type(filled));
    EXPECT_TRUE(linesRead({"ŞÜKRÜ İĞDE", "ÇAĞLAR (A+B) {100%}", "05031980"}));
}

// The same template typed into another program's GTK form, at the desk's default pause after each
// key event: zenity prints what it received once Tab, Tab, Return leave its last entry.
TEST_F(SendKeysX11Test, TypesAFilledTemplateIntoAGtkFormExactly) {
    if (QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty())
        MISSING_ENVIRONMENT() << "zenity is not installed";
    const QString title = QStringLiteral("Misafir Kartı");
    TestFormProcess zenity(QStringLiteral("zenity"),
                           {QStringLiteral("--forms"), QStringLiteral("--title=") + title,
                            QStringLiteral("--add-entry=Adı"), QStringLiteral("--add-entry=Soyadı"),
                            QStringLiteral("--add-entry=Doğum Tarihi")});
    ASSERT_TRUE(zenity.started());
    X11TargetDesktop desktop;
    TargetWindow window = 0;
    ASSERT_TRUE(waitUntil(
        [&] { return (window = desktop.findWindow(QStringLiteral("Zenity"), title)) != 0; }));
    QList<QList<int>> paths;
    ASSERT_TRUE(waitUntil([&] { return (paths = entryPaths(zenity.pid(), title)).size() == 3; }));
    const std::unique_ptr<TargetControl> first = desktop.control(window, paths[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->focus());

    const ColumnValues row{{"ADI", QStringLiteral("ŞÜKRÜ İĞDE")},
                           {"SOYADI", QStringLiteral("ÇAĞLAR (A+B) {100%}")},
                           {"DOGUMTARIHI", QDate(1980, 3, 5)}};
    const QString filled =
        fillTemplate(QStringLiteral("[ADI]{TAB}[SOYADI]{TAB}[DOGUMTARIHI]{TAB}{TAB}~"), row,
                     TemplateValueSettings(), {});
    SendKeysOptions options;
    options.pauseMs = 20;
    EXPECT_TRUE(SendKeys(m_injector, filled, true, options));
    ASSERT_TRUE(zenity.finished());
    EXPECT_EQ(zenity.output().trimmed(), QStringLiteral("ŞÜKRÜ İĞDE|ÇAĞLAR (A+B) {100%}|05031980"));
}

} // namespace
} // namespace vardelto
