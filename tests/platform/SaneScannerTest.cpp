/*
 * Drives the SANE backend through a ScannerThread, from the settings to the finished images. Each
 * test stores a device and a resolution in the settings, may hand the scanner device options, and
 * then scans. Some tests scan with a plan and look at the raw ScanOutcome; others call Tara or
 * MITara, which also prepare the pages, set the application's dpi and report to the user. Where a
 * test does both, the raw pages passed through preparedAfterScan are the expected result.
 */
#include "core/Errors.h"
#include "image/ImageFrames.h"
#include "image/PagePreparation.h"
#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/ImageFileSource.h"
#include "recognition/acquisition/ScannerScan.h"
#include "support/AcquisitionFixture.h"
#include "support/Environment.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

// Scans with SANE's virtual devices: "test" (a flatbed and a 10-sheet feeder, a resolution
// range, simulated failures) and "pnm" (scans a picture file, resolutions from a list). The test
// command sets SANE_CONFIG_DIR to a folder that loads only those two.
namespace vardelto {
namespace {

const QString kTestDevice = QStringLiteral("test:0");
const QString kFileDevice = QStringLiteral("pnm:0");
constexpr double kMillimetresPerInch = 25.4;

class SaneScannerTest : public testing::AcquisitionFixture {
protected:
    // The environment is checked before the fixture and the scanner are set up, so a run outside
    // the test command ends with the reason rather than with scan failures.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
            MISSING_ENVIRONMENT()
                << "SANE_CONFIG_DIR is not set: run the scanner tests through the test "
                   "command, which prepares SANE's virtual devices";
        AcquisitionFixture::SetUp();
        // The factory is passed, not called: the thread object gets the means to create a backend,
        // not a finished one.
        m_scanner = std::make_unique<ScannerThread>(createSaneBackend);
    }

    // Call this before building a plan or scanning, since plans are made from the application's
    // settings. The resolution is stored as text, and it is only a wish: the device may apply
    // another.
    void useDevice(const QString& name, int resolution) {
        setSetting(SettingId::SeciliTarayici, name);
        setSetting(SettingId::dpi, QString::number(resolution));
    }

    std::unique_ptr<ScannerThread> m_scanner;
};

TEST_F(SaneScannerTest, ListsTheVirtualDevicesWithVendorAndModel) {
    const QList<ScannerInfo> devices = m_scanner->devices().result();
    QStringList names;
    for (const ScannerInfo& device : devices)
        names.append(device.name);
    // Sorted, so the test does not depend on the order in which SANE reports its devices.
    names.sort();
    EXPECT_EQ(names, (QStringList{"pnm:0", "pnm:1", "test:0", "test:1"}));
    for (const ScannerInfo& device : devices) {
        EXPECT_EQ(device.vendor, u"Noname");
        EXPECT_FALSE(device.model.isEmpty());
        EXPECT_TRUE(device.displayName().startsWith(u"Noname "))
            << device.displayName().toStdString();
    }
}

// Two refusals in a row: a name that no device has is repeated in the message, and an empty name
// asks the user to choose. Neither touches the list, and the settings dialog is opened once over
// both calls.
TEST_F(SaneScannerTest, AnUnknownScannerIsNamedAndNoScannerChosenAsksForOne) {
    useDevice(QStringLiteral("epson2:net:192.0.2.1"), 50);
    QList<QImage> list;
    EXPECT_FALSE(MITara(m_app, *m_scanner, list));
    setSetting(SettingId::SeciliTarayici, QString());
    EXPECT_FALSE(MITara(m_app, *m_scanner, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(m_dialogs.messages(),
              (QStringList{"epson2:net:192.0.2.1 Adlı Tarayıcı Yüklü Değil ! Lütfen Önce "
                           "Yükleyiniz.",
                           "Lütfen Önce Tarayıcıyı Seçiniz"}));
    EXPECT_EQ(m_dialogs.settingsDialogs(), 1);
}

TEST_F(SaneScannerTest, ASinglePageFromTheGlassInTheConfiguredColourMode) {
    useDevice(kTestDevice, 60);
    // Setting 2 is the colour mode, hence the RGB888 page expected below.
    setSetting(SettingId::TaramaRenkModu, QStringLiteral("2"));
    // The picture has to be the same in every scan, because the page from Tara further down is
    // compared with one scanned earlier.
    m_scanner->setDeviceOptions({{"test-picture", "Color pattern"}});
    const ScanOutcome raw = m_scanner->scan(singlePagePlan(m_app)).result();
    ASSERT_EQ(raw.status, ScanStatus::Completed) << raw.reason.toStdString();
    EXPECT_EQ(raw.source, u"Flatbed");
    EXPECT_EQ(raw.resolution, 60);
    ASSERT_EQ(raw.pages.size(), 1);
    // The whole glass (200 mm square) at 60 dpi, in colour.
    const int side = qRound(200 / kMillimetresPerInch * 60);
    // 200 / 25.4 * 60 is 472.4, so 472 pixels; one pixel either way is allowed for the device's
    // own rounding.
    EXPECT_NEAR(raw.pages[0].width(), side, 1);
    EXPECT_NEAR(raw.pages[0].height(), side, 1);
    EXPECT_EQ(raw.pages[0].format(), QImage::Format_RGB888);

    QImage image;
    ASSERT_TRUE(Tara(m_app, *m_scanner, image));
    EXPECT_EQ(image, preparedAfterScan(raw.pages[0]));
    EXPECT_EQ(m_app.settings.dpi, 60);
}

// MITara goes on until the feeder is empty, and running out of sheets after the tenth is the
// normal end, not a failure.
TEST_F(SaneScannerTest, TheFeederDeliversItsTenSheetsThenTheBatchEnds) {
    useDevice(kTestDevice, 50);
    QList<QImage> list;
    ASSERT_TRUE(MITara(m_app, *m_scanner, list));
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(m_app.settings.dpi, 50);
    // The device's own page size at 50 dpi (80 × 100 mm), turned on its side.
    EXPECT_NEAR(list[9].width(), qRound(100 / kMillimetresPerInch * 50), 1);
    EXPECT_NEAR(list[9].height(), qRound(80 / kMillimetresPerInch * 50), 1);
}

// The status set here is what the device returns on reading. The user sees it as a status text
// saying that paper is jammed in the scanner.
TEST_F(SaneScannerTest, AJamAnswersNoAndDeliversNothing) {
    useDevice(kTestDevice, 50);
    m_scanner->setDeviceOptions({{"read-return-value", "SANE_STATUS_JAMMED"}});
    QList<QImage> list;
    EXPECT_FALSE(MITara(m_app, *m_scanner, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(m_status.texts().last(), u"Tarama başarısız: Tarayıcıda kağıt sıkıştı");
}

// The scan is split into its two halves here: startMITara gives a future to wait for, and
// takeMITara turns the outcome into pages and messages. A cancelled outcome must leave the list
// empty and say so in the status text.
TEST_F(SaneScannerTest, CancellingWhileTheDeviceReadsAnswersNo) {
    // At 300 dpi a page has 36 times the pixels it has at the 50 dpi used elsewhere, which gives
    // the cancel time to arrive.
    useDevice(kTestDevice, 300);
    // Small reads with a pause each: the page takes long enough to be cancelled.
    m_scanner->setDeviceOptions({{"read-limit", "yes"},
                                 {"read-limit-size", "4096"},
                                 {"read-delay", "yes"},
                                 {"read-delay-duration", "20000"}});
    int reports = 0;
    // The connection names no receiver object, so the lambda runs in the thread that emits the
    // signal. The counter is read again only after the outcome has arrived.
    QObject::connect(m_scanner.get(), &ScannerThread::progress, [&](int, int) {
        // Only the first report cancels; later ones may still come in and are just counted.
        if (++reports == 1)
            m_scanner->cancel();
    });
    const ScanOutcome outcome = waitFor(startMITara(m_app, *m_scanner));
    EXPECT_EQ(outcome.status, ScanStatus::Cancelled);
    EXPECT_GE(reports, 1);
    QList<QImage> list;
    EXPECT_FALSE(takeMITara(m_app, outcome, list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(m_status.texts().last(), u"Tarama iptal edildi.");
}

// The applied resolution is checked three ways: as the outcome states it, as the page's dots per
// metre, and for the test device by the page's width.
TEST_F(SaneScannerTest, TheResolutionIsChosenFromTheDevicesRangeOrList) {
    const QString picture = folder() + QStringLiteral("page.ppm");
    QImage small(40, 30, QImage::Format_RGB888);
    small.fill(Qt::gray);
    ASSERT_TRUE(small.save(picture, "PPM"));
    // test: a small area keeps pages at 1200 dpi small; pnm: the file to scan.
    const QList<DeviceOption> testOptions{{"br-x", "10"}, {"br-y", "10"}};
    const QList<DeviceOption> fileOptions{{"filename", picture}};
    const struct {
        QString device;
        int configured;
        int applied;
    } cases[] = {
        // test: 1–1200 in steps of 1
        {kTestDevice, 333, 333},
        {kTestDevice, 5000, 1200},
        {kTestDevice, 0, 300},
        // pnm: 75, 90, 100, … 300
        {kFileDevice, 250, 255},
        {kFileDevice, 1000, 300},
        {kFileDevice, 75, 75},
    };
    for (const auto& c : cases) {
        useDevice(c.device, c.configured);
        // The options are set anew for each case, as each of the two devices has its own.
        m_scanner->setDeviceOptions(c.device == kTestDevice ? testOptions : fileOptions);
        const ScanOutcome outcome = m_scanner->scan(multiPagePlan(m_app)).result();
        ASSERT_EQ(outcome.status, ScanStatus::Completed) << c.configured;
        EXPECT_EQ(outcome.resolution, c.applied) << c.device.toStdString() << c.configured;
        ASSERT_FALSE(outcome.pages.isEmpty());
        // Dots per metre are whole numbers, so the way back needs rounding: 300 dpi is stored as
        // 11811, which gives 299.9994.
        EXPECT_EQ(qRound(outcome.pages[0].dotsPerMeterX() * kMillimetresPerInch / 1000), c.applied);
        if (c.device == kTestDevice) { // 10 mm at the applied resolution
            EXPECT_NEAR(outcome.pages[0].width(), c.applied * 10 / kMillimetresPerInch, 1);
        }
    }
}

// The file is marked with a resolution other than the scan's, so a load that took over the file's
// value would show up as 300 instead of 90.
TEST_F(SaneScannerTest, DpiOfTheScanIsKeptByAFollowingFileLoad) {
    useDevice(kTestDevice, 90);
    QList<QImage> list;
    ASSERT_TRUE(MITara(m_app, *m_scanner, list));
    EXPECT_EQ(m_app.settings.dpi, 90);

    QImage photo(100, 80, QImage::Format_RGB888);
    photo.fill(Qt::white);
    photo.setDotsPerMeterX(11811); // the file says 300 dpi
    photo.setDotsPerMeterY(11811);
    const QString file = folder() + QStringLiteral("photo.png");
    ASSERT_TRUE(photo.save(file));
    // The answer has to be in place before the load, which asks for the file through the dialogs.
    m_dialogs.answerImageFile(file);
    ImageFrameReader frames;
    ASSERT_TRUE(ResmiDosyadanYukle(m_app, frames));
    EXPECT_EQ(frames.next().size(), photo.size());
    EXPECT_EQ(m_app.settings.dpi, 90);
}

// PPM stores pixels without loss, so the scanned page can be compared with the generated one pixel
// by pixel.
TEST_F(SaneScannerTest, AGeneratedPassportScannedThroughTheFileReaderIsTheFile) {
    const docgen::GeneratedDocument passport =
        testkit::generatedPage(QStringLiteral("PASAPORT"), 7, 150);
    const QString file = folder() + QStringLiteral("passport.ppm");
    ASSERT_TRUE(passport.image.save(file, "PPM"));
    // 150 is one of this device's resolutions, so it is applied unchanged.
    useDevice(kFileDevice, 150);
    m_scanner->setDeviceOptions({{"filename", file}});

    const ScanOutcome raw = m_scanner->scan(multiPagePlan(m_app)).result();
    ASSERT_EQ(raw.status, ScanStatus::Completed) << raw.reason.toStdString();
    ASSERT_EQ(raw.pages.size(), 1); // a reader without sources gives one page
    EXPECT_EQ(raw.resolution, 150);
    // Both sides are brought to the same format, so the comparison is about the pixels and not
    // about how they are stored.
    const QImage expected = passport.image.convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(raw.pages[0].size(), expected.size());
    EXPECT_TRUE(raw.pages[0].convertToFormat(QImage::Format_RGB888) == expected);

    QList<QImage> list;
    ASSERT_TRUE(MITara(m_app, *m_scanner, list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], preparedAfterScan(raw.pages[0]));
    EXPECT_EQ(m_app.settings.dpi, 150);
}

} // namespace
} // namespace vardelto
