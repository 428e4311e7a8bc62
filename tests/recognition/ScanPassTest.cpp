// Documents scanned through SANE's file reader ("pnm") into the whole pass: acquisition, the
// turn the scanner's pages get, OCR, decision, archive and register.
#include "core/SettingReader.h"
#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "recognition/DriverFixture.h"
#include "recognition/acquisition/ScannerScan.h"
#include "support/Environment.h"

using namespace vardelto;
using namespace vardelto::test;
using namespace vardelto::testkit;

namespace {

// The program's scanner source: the configured device, scanned on the scanner thread.
class SaneSources final : public PageSources {
public:
    // Keeps references only, so the app and the scanner thread must outlive this object.
    SaneSources(AppContext& app, ScannerThread& scanner)
        : m_app(app)
        , m_scanner(scanner) {}
    // The camera and picked-file sources below return false, so the pages of a pass in these tests
    // can come only from the scanner thread.
    bool fromScanner(QList<QImage>& pages) override { return MITara(m_app, m_scanner, pages); }
    bool fromCamera(QList<QImage>&) override { return false; }
    bool fromPickedFile(ImageFrameReader&) override { return false; }

private:
    AppContext& m_app;
    ScannerThread& m_scanner;
};

class ScanPassTest : public DriverFixture {
protected:
    // The environment check comes before anything is built. After that each step needs the one
    // before it: the sources take the app and the scanner, and the engine setup takes the sources.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
            MISSING_ENVIRONMENT()
                << "SANE_CONFIG_DIR is not set: run through the test command, which "
                   "prepares SANE's virtual devices";
        DriverFixture::SetUp();
        scanner = std::make_unique<ScannerThread>(createSaneBackend);
        saneSources = std::make_unique<SaneSources>(*reg->app, *scanner);
        useEngine(testkit::sharedEngine(), saneSources.get());
        // Names the device the pass will open. Together with the 200 dpi below it matches the
        // pages onTheGlass() generates, so a page isn't read at a resolution other than its own.
        writeSettingText(*reg->app, SettingId::SeciliTarayici, QStringLiteral("pnm:0"));
        writeSettingText(*reg->app, SettingId::dpi, QStringLiteral("200"));
    }

    // Puts a generated page on the file reader's glass.
    QJsonObject onTheGlass(const QString& kind, quint32 seed) {
        // Returns the truth data of the page, so that a test can compare what was read with what
        // was printed.
        const auto page = generatedPage(kind, seed, 200);
        const QString file = reg->folder.filePath(QStringLiteral("cam-%1.ppm").arg(seed));
        EXPECT_TRUE(page.image.save(file, "PPM"));
        // The device reads whatever file this option names, so it has to be set before the pass
        // starts. File names depend on the seed alone: a second page with the same seed overwrites
        // the first.
        scanner->setDeviceOptions({{"filename", file}});
        return page.truth;
    }

    // Declared before saneSources, which holds a reference to it. Members are destroyed in reverse
    // order, so the sources go first.
    std::unique_ptr<ScannerThread> scanner;
    std::unique_ptr<SaneSources> saneSources;
};

} // namespace

TEST_F(ScanPassTest, APassportScannedIsReadAndSaved) {
    const QJsonObject truth = onTheGlass("PASAPORT", 91);
    ASSERT_TRUE(driver->TaraAlgila());
    EXPECT_EQ(pass->page().dpi, 200); // the resolution the device applied
    // Must stop the test on a wrong count, since the next check indexes the first page.
    ASSERT_EQ(driver->lastPages().size(), 1);
    // The scanner's pages come turned a quarter; the reading turns them back.
    EXPECT_EQ(driver->lastPages()[0].rotation, RT_Counterclockwise);
    EXPECT_EQ(field("EDIT_PASS_NO"),
              truth.value("person").toObject().value("documentNumber").toString());
    // The id has to be positive before it is used to look up the stored record and the front
    // image's path.
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(QFileInfo(reg->stored(id, "ONYUZ").toString()).isFile());
}

// Both sides use seed 92. The record shown after the first pass has to be the one the second pass
// completes: same id, one record in all.
TEST_F(ScanPassTest, ACardsFrontAndBackScannedOneAfterTheOtherGiveOneRecord) {
    onTheGlass(kKimlikOnYuz, 92);
    ASSERT_TRUE(driver->TaraAlgila());
    EXPECT_EQ(pass->page().KimlikAdi, kKimlikOnYuz);
    const int id = shownId();
    ASSERT_GT(id, 0);
    onTheGlass(kKimlikArkaYuz, 92);
    // The shown side is switched before the second scan, so the pass starts with the back as its
    // target.
    record.showSide(RecordSide::Back);
    ASSERT_TRUE(driver->TaraAlgila());
    EXPECT_EQ(pass->page().KimlikAdi, kKimlikArkaYuz);
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(reg->count(), 1);
    // One field from the front and one from the back, both in the same record: the second save
    // kept what the first had stored.
    EXPECT_FALSE(reg->stored(id, "TCNO").toString().isEmpty());
    EXPECT_FALSE(reg->stored(id, "NKO_ILCE").toString().isEmpty());
}

// Replaces the device set in SetUp() with one that isn't there. The pass has to fail with a
// message naming that device, add no record and leave the driver idle.
TEST_F(ScanPassTest, AnUnknownScannerReadsNothing) {
    writeSettingText(*reg->app, SettingId::SeciliTarayici, QStringLiteral("epson2:yok"));
    EXPECT_FALSE(driver->TaraAlgila());
    EXPECT_EQ(reg->dialogs.messages().last(),
              "epson2:yok Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz.");
    EXPECT_EQ(reg->count(), 0);
    EXPECT_FALSE(driver->TaramaYapiliyor());
}
