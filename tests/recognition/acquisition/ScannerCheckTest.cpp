/*
 * Checks the scanner test a person can run by hand or leave to a timer. A fake scanner runs behind
 * a real ScannerThread and logs what is done to it, while the chosen device comes from the
 * settings. The direct call reports through the status line and throws when no device is
 * connected; the timer runs the same check, signals its result and turns that error into a
 * message.
 */
#include "recognition/acquisition/ScannerCheck.h"

#include "core/Errors.h"
#include "platform/ScannerThread.h"
#include "support/AcquisitionFixture.h"
#include "support/FakeScanner.h"
#include "support/QtPrinters.h"

namespace vardelto {
namespace {

using testing::FakeScannerLog;
using testing::FakeScannerSetup;

class ScannerCheckTest : public testing::AcquisitionFixture {
protected:
    // Call this before any check, as there is no scanner until then. A second call replaces the
    // thread but keeps the log, so its counts run on across scanners.
    void useScanner(const FakeScannerSetup& setup) {
        m_scanner = std::make_unique<ScannerThread>(testing::fakeScannerFactory(setup, m_log));
    }

    std::shared_ptr<FakeScannerLog> m_log = std::make_shared<FakeScannerLog>();
    std::unique_ptr<ScannerThread> m_scanner;
};

// The third device would respond, but its name is not among the fake's, and that counts as a
// failure too.
TEST_F(ScannerCheckTest, ReportsSuccessOrFailureWithTheTrailingBlank) {
    const struct {
        bool responding;
        const char* name;
        const char* status;
    } cases[] = {
        {true, "Acme CardScan 2", "Scanner Kontrolü Başarılı "},
        {false, "Acme CardScan 2", "Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız "},
        {true, "Canon LiDE 300", "Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız "},
    };
    for (const auto& c : cases) {
        FakeScannerSetup setup;
        setup.responding = c.responding;
        useScanner(setup);
        setSetting(SettingId::SeciliTarayici, QString::fromUtf8(c.name));
        ScannerKontrol(m_app, *m_scanner);
        EXPECT_EQ(m_status.texts().last(), QString::fromUtf8(c.status)) << c.name;
    }
}

TEST_F(ScannerCheckTest, NothingChosenChecksNothingAndNoDeviceIsAnError) {
    useScanner(FakeScannerSetup());
    ScannerKontrol(m_app, *m_scanner);
    EXPECT_TRUE(m_status.texts().isEmpty());
    EXPECT_EQ(m_log->opened, 0);

    FakeScannerSetup none;
    none.devices.clear();
    useScanner(none);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    try {
        ScannerKontrol(m_app, *m_scanner);
        // FAIL returns from the test instead of throwing, so the handler below sees only the
        // scanner's own error.
        FAIL() << "no error";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), u"Bağlı Tarayıcı Bulunamadı!");
    }
}

TEST_F(ScannerCheckTest, TheTimerRunsWhileTheToggleIsDownAndEveryPressChecks) {
    useScanner(FakeScannerSetup());
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    ScannerCheckTimer timer(m_app, *m_scanner);
    QList<ScannerCheckResult> results;
    QObject::connect(&timer, &ScannerCheckTimer::checked,
                     [&results](ScannerCheckResult result) { results.append(result); });
    auto waitForChecks = [&results](qsizetype count) {
        // The count is the running total, since results is not cleared between presses. A failed
        // ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(waitUntil([&] { return results.size() >= count; }));
    };

    // The interval, in minutes, has to be set before the press that starts the timer: "5" gives
    // 300,000 ms.
    m_app.settings.ScannerSure = QStringLiteral("5");
    timer.toggled(true);
    waitForChecks(1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.intervalMs(), 5 * 60'000);

    timer.toggled(false); // pressing it up checks once more and stops the timer
    waitForChecks(2);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(results, (QList{ScannerCheckResult::Responding, ScannerCheckResult::Responding}));
    EXPECT_EQ(m_status.texts().count(u"Scanner Kontrolü Başarılı "), 2);

    m_app.settings.ScannerSure = QStringLiteral("iki saat"); // not a number: 200 minutes
    timer.toggled(true);
    waitForChecks(3);
    EXPECT_EQ(timer.intervalMs(), 200 * 60'000);
}

// The timer has no caller to throw to, so the error becomes a message and checked is still
// emitted. Waiting for that signal ensures that the message is there to compare.
TEST_F(ScannerCheckTest, TheTimersErrorIsShownAsAMessage) {
    FakeScannerSetup none;
    none.devices.clear();
    useScanner(none);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    ScannerCheckTimer timer(m_app, *m_scanner);
    bool checked = false;
    QObject::connect(&timer, &ScannerCheckTimer::checked, [&checked] { checked = true; });
    timer.toggled(true);
    ASSERT_TRUE(waitUntil([&checked] { return checked; }));
    EXPECT_EQ(m_dialogs.messages(), QStringList{"Bağlı Tarayıcı Bulunamadı!"});
}

} // namespace
} // namespace vardelto
