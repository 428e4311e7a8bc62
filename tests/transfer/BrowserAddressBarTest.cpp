/*
 * Checks the address entry lookup of the X11 desktop against a real Chromium window showing a
 * local page, then against a plain Qt form that has no such entry. Each part starts its program,
 * waits for the window by class and title, and only then asks for the address bar, because windows
 * and their controls appear some time after the process starts.
 */
#include "support/Environment.h"
#include "support/WaitUntil.h"
#include "transfer/TestForms.h"
#include "transfer/X11TargetDesktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

const QString kFormClass = QStringLiteral("VardeltoTestForm");

class BrowserAddressBar : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_desktop.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
    }

    X11TargetDesktop m_desktop;
};

// The browser's address entry is found by its name in its viewable window (Chromium keeps a
// hidden extra one).
TEST_F(BrowserAddressBar, IsFoundByItsNameInTheViewableWindow) {
    // Declared before the browser process, so it is destroyed after it and the profile folder
    // outlasts the process object.
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    // Has to be set before the browser starts for the child to inherit it.
    qputenv("ACCESSIBILITY_ENABLED", "1");
    const QString page = profile.filePath(QStringLiteral("sayfa.html"));
    {
        // The inner scope closes the file, so the page is flushed to disk before the browser loads
        // it.
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Sayfa</title></head><body>Sayfa</body></html>");
    }
    TestFormProcess browser(QStringLiteral("chromium"),
                            {QStringLiteral("--no-sandbox"), QStringLiteral("--no-first-run"),
                             QStringLiteral("--disable-gpu"),
                             QStringLiteral("--force-renderer-accessibility"),
                             QStringLiteral("--user-data-dir=") + profile.path(),
                             QUrl::fromLocalFile(page).toString()});
    ASSERT_TRUE(browser.started());
    // The title comes from the page written above, so a match also shows that Chromium has read
    // it.
    const TargetWindow window =
        waitForWindow(m_desktop, QStringLiteral("Chromium"), QStringLiteral("Sayfa - Chromium"));
    ASSERT_NE(window, 0u);
    std::unique_ptr<TargetControl> address;
    // The lookup repeats until it succeeds, and the assignment inside the condition keeps the
    // control it found for the checks below.
    ASSERT_TRUE(waitUntil([&] { return (address = m_desktop.addressBar(window)) != nullptr; }));
    EXPECT_EQ(address->className(), QStringLiteral("entry"));
    // Chromium's entries do not take a set-text: the transfer types into them instead.
    EXPECT_FALSE(address->setText(QStringLiteral("javascript:void(0)")));
    // A window without an address entry has none.
    TestFormProcess form = TestFormProcess::qtForm(QStringLiteral("Adres Yok"));
    const TargetWindow plain = waitForWindow(m_desktop, kFormClass, QStringLiteral("Adres Yok"));
    ASSERT_NE(plain, 0u);
    // Checked first, so that the null below is not merely a form whose controls cannot be reached
    // yet.
    ASSERT_TRUE(controlsReachable(m_desktop, plain));
    EXPECT_EQ(m_desktop.addressBar(plain), nullptr);
}

} // namespace
} // namespace vardelto
