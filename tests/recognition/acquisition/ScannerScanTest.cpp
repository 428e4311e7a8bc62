/*
 * Checks scanning into a list of pages with MITara and into a single image with Tara, against a
 * fake scanner behind a real ScannerThread. A scan first resolves the chosen device from the
 * settings, then delivers prepared pages and records the resolution used. Ordinary failures answer
 * false with a message or status text and leave the output empty; having no device at all throws.
 * MITara also comes in two halves, startMITara and takeMITara, which let a test watch progress and
 * cancel in between.
 */
#include "recognition/acquisition/ScannerScan.h"

#include "core/Errors.h"
#include "image/PagePreparation.h"
#include "platform/ScannerThread.h"
#include "support/AcquisitionFixture.h"
#include "support/FakeScanner.h"
#include "support/QtPrinters.h"

namespace vardelto {
namespace {

using testing::FakeScannerLog;
using testing::FakeScannerSetup;

class ScannerScanTest : public testing::AcquisitionFixture {
protected:
    // Needed before any scan. Each call makes a new thread, while the log stays the same for the
    // whole test.
    void useScanner(const FakeScannerSetup& setup) {
        m_scanner = std::make_unique<ScannerThread>(testing::fakeScannerFactory(setup, m_log));
    }

    std::shared_ptr<FakeScannerLog> m_log = std::make_shared<FakeScannerLog>();
    std::unique_ptr<ScannerThread> m_scanner;
};

// Both calls post the scanning text before they look at the setting, so the status shows two texts
// for each call. The settings dialog opens once for each as well.
TEST_F(ScannerScanTest, NoScannerChosenAsksForOneAndLeavesTheDeviceAlone) {
    useScanner(FakeScannerSetup());
    QList<QImage> list;
    EXPECT_FALSE(MITara(m_app, *m_scanner, list));
    QImage image;
    EXPECT_FALSE(Tara(m_app, *m_scanner, image));
    EXPECT_TRUE(list.isEmpty());
    const QString text = QStringLiteral("Lütfen Önce Tarayıcıyı Seçiniz");
    EXPECT_EQ(m_dialogs.messages(), (QStringList{text, text}));
    EXPECT_EQ(m_dialogs.settingsDialogs(), 2);
    EXPECT_EQ(m_status.texts(),
              (QStringList{"Kimlik Taranıyor...", text, "Kimlik Taranıyor...", text}));
    EXPECT_EQ(m_log->opened, 0);
}

// Unlike a missing choice or an unknown name, an empty device list ends in an exception, and the
// caller's list stays as it was.
TEST_F(ScannerScanTest, NoDeviceAtAllStopsWithTheError) {
    FakeScannerSetup none;
    none.devices.clear();
    useScanner(none);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("Acme CardScan 2"));
    QList<QImage> list;
    try {
        MITara(m_app, *m_scanner, list);
        FAIL() << "no error";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), u"Bağlı Tarayıcı Bulunamadı!");
    }
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ScannerScanTest, AnUnknownScannerIsNamedInTheMessage) {
    useScanner(FakeScannerSetup());
    setSetting(SettingId::SeciliTarayici, QStringLiteral("Canon LiDE 300"));
    QImage image;
    EXPECT_FALSE(Tara(m_app, *m_scanner, image));
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{"Canon LiDE 300 Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz."});
    // The name is looked up in the device list, so a miss is found without opening anything.
    EXPECT_EQ(m_log->opened, 0);
}

TEST_F(ScannerScanTest, ADuplexScanAppendsBothSidesPreparedAndSetsDpi) {
    FakeScannerSetup duplex;
    useScanner(duplex);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("Acme CardScan 2"));
    setSetting(SettingId::dpi, QStringLiteral("250"));
    // A value no scan here would give, so the 300 below can only come from the scan.
    m_app.settings.dpi = 1;
    QList<QImage> list{QImage(5, 5, QImage::Format_RGB32)}; // appended to, not replaced
    ASSERT_TRUE(MITara(m_app, *m_scanner, list));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(m_app.settings.dpi, 300); // 250 is not offered: the next one up
    // The image already in the list keeps index 0, so fake page 0 is found at index 1 and page 1
    // at index 2.
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(list[page + 1], preparedAfterScan(testing::fakePage(page))) << page;
    // Cut to the block and turned on its side.
    EXPECT_EQ(list[1].size(), QSize(30, 60));
}

// A stored resolution of "0" counts as unset and gives 150. The log must show the grey mode but no
// source option, as this fake scanner is left with its default sources.
TEST_F(ScannerScanTest, OnePageTakesTheColourModeAndHalfTheDefaultWhenUnset) {
    useScanner(FakeScannerSetup());
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    setSetting(SettingId::dpi, QStringLiteral("0"));
    setSetting(SettingId::TaramaRenkModu, QStringLiteral("1"));
    QImage image;
    ASSERT_TRUE(Tara(m_app, *m_scanner, image));
    EXPECT_EQ(image, preparedAfterScan(testing::fakePage(0)));
    EXPECT_EQ(m_app.settings.dpi, 150);
    EXPECT_TRUE(m_log->all().contains(u"mode=Gray"));
    EXPECT_FALSE(m_log->all().join(u' ').contains(u"source="));
}

// The stack is delivered whole or not at all: with three sheets and a jam at page 1, no partial
// batch reaches the list.
TEST_F(ScannerScanTest, AJamAnswersNoAndDeliversNothing) {
    FakeScannerSetup jam;
    jam.sheets = 3;
    jam.sources = {"ADF Front"};
    jam.failOnPage = 1;
    useScanner(jam);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    QList<QImage> list;
    EXPECT_FALSE(MITara(m_app, *m_scanner, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(m_status.texts().last(), u"Tarama başarısız: Tarayıcıda kağıt sıkıştı");
}

// Pages count from 0 in the reports. The handler changes reports and onCallersThread without a
// lock, which is sound only while the signal arrives on the application's thread, so the test
// checks that as well.
TEST_F(ScannerScanTest, ProgressArrivesOnTheCallersThreadAndCancelStopsTheScan) {
    FakeScannerSetup slow;
    slow.sources = {"ADF Front"};
    slow.sheets = 5;
    slow.waitForCancelOnPage = 1;
    useScanner(slow);
    setSetting(SettingId::SeciliTarayici, QStringLiteral("fake:0"));
    QList<std::pair<int, int>> reports;
    bool onCallersThread = true;
    QObject::connect(m_scanner.get(), &ScannerThread::progress, [&](int page, int percent) {
        onCallersThread = onCallersThread && QThread::currentThread() == qApp->thread();
        reports.append({page, percent});
        if (page == 1)
            m_scanner->cancel(); // the second page runs until the person cancels
    });
    // The outcome only carries the result; the answer, the status text and the list are dealt with
    // later by takeMITara.
    const ScanOutcome outcome = waitFor(startMITara(m_app, *m_scanner));
    EXPECT_EQ(outcome.status, ScanStatus::Cancelled);
    EXPECT_TRUE(onCallersThread);
    // At least the start and end of page 0 and one report of page 1, from which the cancel is
    // sent.
    ASSERT_GE(reports.size(), 3);
    EXPECT_EQ(reports[0], std::make_pair(0, 0));
    EXPECT_TRUE(reports.contains(std::make_pair(0, 100)));
    EXPECT_EQ(reports.last().first, 1);

    QList<QImage> list;
    EXPECT_FALSE(takeMITara(m_app, outcome, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(m_status.texts().last(), u"Tarama iptal edildi.");

    // A cancel applies to the scans already asked for, not to the next one.
    slow.waitForCancelOnPage = -1;
    useScanner(slow);
    // Cancelling an idle scanner must leave no flag behind that would stop the scan below, so all
    // five sheets arrive.
    m_scanner->cancel();
    EXPECT_TRUE(MITara(m_app, *m_scanner, list));
    EXPECT_EQ(list.size(), 5);
}

} // namespace
} // namespace vardelto
