/*
 * Drives X11TargetDesktop against real Qt and GTK forms that run as processes of their own. A
 * window is found by class and title, a point on the screen becomes a path of child positions, and
 * that path is resolved to a control that takes text or the focus. What arrived is read from the
 * form's own report at its end, not from the desktop object. Windows appear, activate and iconify
 * with a delay, so the tests poll for each such state before they build on it.
 */
#include "support/Environment.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TestForms.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QApplication>
#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vardelto {
namespace {

const QString kFormClass = QStringLiteral("VardeltoTestForm");

class TargetDesktopX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_desktop.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
    }

    X11TargetDesktop m_desktop;
};

TEST_F(TargetDesktopX11Test, QtFormControlsArePathsOfChildPositions) {
    TestFormProcess form = TestFormProcess::qtForm(QStringLiteral("Ön Büro Kayıt"));
    ASSERT_TRUE(form.started());
    const TargetWindow window =
        waitForWindow(m_desktop, kFormClass, QStringLiteral("Ön Büro Kayıt"));
    ASSERT_NE(window, 0u);
    // Finding the window is not enough: its controls are waited for separately before a point or a
    // path is looked up.
    ASSERT_TRUE(controlsReachable(m_desktop, window));
    // The form reports where its lines are on the screen, keyed by the names used in the cases
    // below.
    const QMap<QString, QRect> rects = form.where();
    ASSERT_EQ(rects.size(), 4);

    // Positions count from 1 at each level. {2, 3, 1} is the window's second child, that child's
    // third child, and the first child of that one.
    struct Case {
        const char* line;
        QList<int> path;
        const char* text;
    } cases[] = {
        {"top", {1}, "ŞÜKRÜ"},
        {"name", {2, 1}, "İĞDE"},
        {"surname", {2, 2}, "çağrı öğüt"},
        {"number", {2, 3, 1}, "A12345678"},
    };
    for (const Case& c : cases) {
        // The centre keeps the point clear of the line's border and of its neighbours.
        const TargetAtPoint found = m_desktop.at(rects[c.line].center());
        EXPECT_EQ(found.window, window) << c.line;
        EXPECT_EQ(found.windowClass, kFormClass);
        EXPECT_EQ(found.windowTitle, QStringLiteral("Ön Büro Kayıt"));
        EXPECT_EQ(found.controlClass, QStringLiteral("text")) << c.line;
        EXPECT_EQ(found.path, c.path) << c.line;
        // A fresh desktop resolves the path again, as a transfer after a restart does.
        X11TargetDesktop fresh;
        std::unique_ptr<TargetControl> control = fresh.control(window, found.path);
        ASSERT_NE(control, nullptr) << c.line;
        EXPECT_EQ(control->className(), QStringLiteral("text"));
        EXPECT_TRUE(control->setText(QString::fromUtf8(c.text))) << c.line;
    }
    // Quitting ends the form and hands back its final texts, so it has to wait until the loop has
    // written all four lines.
    const QMap<QString, QString> texts = form.quit();
    for (const Case& c : cases)
        EXPECT_EQ(texts.value(c.line), QString::fromUtf8(c.text)) << c.line;
}

TEST_F(TargetDesktopX11Test, PathsThatLeadNowhereGiveNoControl) {
    TestFormProcess form = TestFormProcess::qtForm(QStringLiteral("Yol Denemesi"));
    ASSERT_TRUE(form.started());
    const TargetWindow window =
        waitForWindow(m_desktop, kFormClass, QStringLiteral("Yol Denemesi"));
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(controlsReachable(m_desktop, window));
    // The window has no ninth child.
    EXPECT_EQ(m_desktop.control(window, {9}), nullptr);
    EXPECT_EQ(m_desktop.control(window, {1, 1}), nullptr); // a line edit has no children
    // An empty path does not stand for the window itself.
    EXPECT_EQ(m_desktop.control(window, {}), nullptr);
    // Zero and less take the first child, as the mapping files' empty elements do.
    std::unique_ptr<TargetControl> top = m_desktop.control(window, {0});
    // {2, -3} therefore lands on the same line as {2, 1}, "name", and {0} above on {1}, "top". The
    // texts read back below prove which lines were hit.
    std::unique_ptr<TargetControl> name = m_desktop.control(window, {2, -3});
    ASSERT_NE(top, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(top->setText(QStringLiteral("üst")));
    EXPECT_TRUE(name->setText(QStringLiteral("ilk")));
    const QMap<QString, QString> texts = form.quit();
    EXPECT_EQ(texts.value(QStringLiteral("top")), QStringLiteral("üst"));
    EXPECT_EQ(texts.value(QStringLiteral("name")), QStringLiteral("ilk"));
}

TEST_F(TargetDesktopX11Test, FindsViewableWindowsOnlyAndActivatesThem) {
    TestFormProcess first = TestFormProcess::qtForm(QStringLiteral("Birinci"));
    TestFormProcess second = TestFormProcess::qtForm(QStringLiteral("İkinci"));
    ASSERT_TRUE(first.started() && second.started());
    const TargetWindow one = waitForWindow(m_desktop, kFormClass, QStringLiteral("Birinci"));
    const TargetWindow two = waitForWindow(m_desktop, kFormClass, QStringLiteral("İkinci"));
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    EXPECT_NE(one, two);
    EXPECT_NE(m_desktop.findWindow(kFormClass.toLower(), QString()), 0u); // any title, any case
    EXPECT_EQ(m_desktop.findWindow(kFormClass, QStringLiteral("Üçüncü")), 0u);

    // Going back to the first window makes sure that at least two of the three rounds really
    // change the active window, whichever was active before.
    for (TargetWindow window : {one, two, one}) {
        m_desktop.setActive(window);
        EXPECT_TRUE(waitUntil([&] { return m_desktop.activeWindow() == window; }));
    }

    // A window that exists but is not mapped (a browser's hidden helper) is not a target.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Made over a connection of its own, so to m_desktop it is another client's window.
    const Window hidden =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    XClassHint hint{const_cast<char*>("gizli"), const_cast<char*>("VardeltoHidden")};
    // The class is set before the first lookup, so only the missing map can keep the window from
    // being found.
    XSetClassHint(display, hidden, &hint);
    // Xlib buffers requests. Without the sync the lookup could run before the server knows the
    // window and would find nothing for the wrong reason.
    XSync(display, False);
    EXPECT_EQ(m_desktop.findWindow(QStringLiteral("VardeltoHidden"), QString()), 0u);
    // The same window is found once it is mapped, which shows that the miss above came from its
    // state and not from its class.
    XMapWindow(display, hidden);
    XSync(display, False);
    EXPECT_TRUE(waitUntil(
        [&] { return m_desktop.findWindow(QStringLiteral("VardeltoHidden"), QString()) != 0; }));
    XDestroyWindow(display, hidden);
    XCloseDisplay(display);
}

TEST_F(TargetDesktopX11Test, RestoresAnIconifiedWindowAndTellsItsOwner) {
    TestFormProcess form = TestFormProcess::qtForm(QStringLiteral("Simge"));
    ASSERT_TRUE(form.started());
    const TargetWindow window = waitForWindow(m_desktop, kFormClass, QStringLiteral("Simge"));
    ASSERT_NE(window, 0u);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Xlib only sends the window manager a request here, so the change comes later and needs a
    // window manager running. The sync pushes the request out; the wait below covers the rest.
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
    // Iconified, it is no target until it is restored.
    EXPECT_TRUE(waitUntil([&] { return m_desktop.findWindow(kFormClass, "Simge") == 0; }));
    m_desktop.restore(window);
    EXPECT_TRUE(waitUntil([&] { return m_desktop.findWindow(kFormClass, "Simge") == window; }));

    const Window dialog =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    // The owner is read from this hint. The dialog is never mapped, so owner() has to work for a
    // window that findWindow would pass over.
    XSetTransientForHint(display, dialog, window);
    XSync(display, False);
    EXPECT_EQ(m_desktop.owner(dialog), window);
    // A window without an owner gives 0.
    EXPECT_EQ(m_desktop.owner(window), 0u);
    XDestroyWindow(display, dialog);
    XCloseDisplay(display);
}

// Qt gives a control the focus only inside the active window: focus() activates it first.
TEST_F(TargetDesktopX11Test, FocusOnAControlOfAnInactiveQtWindowTakesTheKeys) {
    TestFormProcess form = TestFormProcess::qtForm(QStringLiteral("Odak"));
    TestFormProcess other = TestFormProcess::qtForm(QStringLiteral("Öbür"));
    ASSERT_TRUE(form.started() && other.started());
    const TargetWindow window = waitForWindow(m_desktop, kFormClass, QStringLiteral("Odak"));
    const TargetWindow front = waitForWindow(m_desktop, kFormClass, QStringLiteral("Öbür"));
    ASSERT_NE(window, 0u);
    ASSERT_NE(front, 0u);
    ASSERT_TRUE(controlsReachable(m_desktop, window));
    // The other form is brought to the front first and waited for; otherwise the target might
    // already be active and focus() would have nothing to prove.
    m_desktop.setActive(front);
    ASSERT_TRUE(waitUntil([&] { return m_desktop.activeWindow() == front; }));

    std::unique_ptr<TargetControl> surname = m_desktop.control(window, {2, 2});
    ASSERT_NE(surname, nullptr);
    ASSERT_TRUE(surname->focus());
    // Checked without polling: by the time focus() returns true the window has to be active, since
    // the caller types right after it.
    EXPECT_EQ(m_desktop.activeWindow(), window);
    X11KeyInjector keys;
    // At the desk's default pause after each key event, as transfers type.
    SendKeysOptions options;
    options.pauseMs = 20;
    EXPECT_TRUE(SendKeys(keys, QStringLiteral("Çağlar"), true, options));
    // The focus carries over between the two calls: Tab leaves "surname" for "number", and A1
    // lands there. The empty "top" checked below shows that no key went to the form's first line.
    EXPECT_TRUE(SendKeys(keys, QStringLiteral("{TAB}A1"), true, options));
    const QMap<QString, QString> texts = form.quit();
    EXPECT_EQ(texts.value(QStringLiteral("surname")), QStringLiteral("Çağlar"));
    EXPECT_EQ(texts.value(QStringLiteral("number")), QStringLiteral("A1"));
    EXPECT_TRUE(texts.value(QStringLiteral("top")).isEmpty());
}

TEST_F(TargetDesktopX11Test, GtkFormEntriesTakeTextThroughTheirPaths) {
    const QString title = QStringLiteral("Misafir Kartı");
    TestFormProcess zenity(QStringLiteral("zenity"),
                           {QStringLiteral("--forms"), QStringLiteral("--title=") + title,
                            QStringLiteral("--add-entry=Adı"), QStringLiteral("--add-entry=Soyadı"),
                            QStringLiteral("--add-entry=Belge No")});
    ASSERT_TRUE(zenity.started());
    const TargetWindow window = waitForWindow(m_desktop, QStringLiteral("Zenity"), title);
    ASSERT_NE(window, 0u);
    QList<QRect> rects;
    // Each poll replaces rects, so after the wait it holds the positions from the round that saw
    // all three entries.
    ASSERT_TRUE(
        waitUntil([&] { return (rects = textRectsOnScreen(zenity.pid(), title)).size() == 3; }));

    const QStringList texts{QStringLiteral("ŞÜKRÜ"), QStringLiteral("İĞDE"),
                            QStringLiteral("U12345678")};
    QList<int> lastPath;
    for (int i = 0; i < 3; ++i) {
        const TargetAtPoint found = m_desktop.at(rects[i].center());
        EXPECT_EQ(found.window, window);
        EXPECT_EQ(found.controlClass, QStringLiteral("text"));
        // Asserted because an empty path would give no control below.
        ASSERT_FALSE(found.path.isEmpty());
        X11TargetDesktop fresh;
        std::unique_ptr<TargetControl> control = fresh.control(window, found.path);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->setText(texts[i])) << i;
        // After the loop this is the path of the third entry, the one the form is submitted from.
        lastPath = found.path;
    }
    // zenity submits on Tab, Tab, Return from its last entry and prints what it received.
    std::unique_ptr<TargetControl> last = m_desktop.control(window, lastPath);
    ASSERT_NE(last, nullptr);
    // The keys go to whatever has the focus, so the last entry has to take it before Tab, Tab,
    // Return are sent.
    ASSERT_TRUE(last->focus());
    X11KeyInjector keys;
    ASSERT_TRUE(keys.isOpen());
    EXPECT_TRUE(SendKeys(keys, QStringLiteral("{TAB}{TAB}~"), true));
    ASSERT_TRUE(zenity.finished());
    // zenity puts "|" between the entries by default; trimming drops the line end after them.
    EXPECT_EQ(zenity.output().trimmed(), texts.join(u'|'));
}

} // namespace
} // namespace vardelto
