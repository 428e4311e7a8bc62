// The scan command end to end on generated documents: pages from files or a source, the real
// engine, the archive and a real SQLite register.
#include "recognition/RecognitionDriver.h"
#include "core/Errors.h"
#include "definitions/FieldRulesWiring.h"
#include "recognition/DocumentKindNames.h"
#include "recognition/PageSources.h"
#include "recognition/ScreenSettings.h"
#include "records/archive/ArchiveImagesOnDisk.h"
#include "records/register/DataModuleCreate.h"
#include "records/register/PassRecordsInRegister.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterTestSupport.h"
#include "testkit/GeneratedPages.h"

#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::test;
using namespace vardelto::testkit;

namespace {

// A scanner that delivers pages given beforehand, or asks for a second scan while it works.
class FakeSources final : public PageSources {
public:
    QList<QImage> pages;
    std::function<void()> whileScanning;
    int scans = 0;

    bool fromScanner(QList<QImage>& out) override {
        ++scans;
        if (whileScanning)
            whileScanning();
        out = pages;
        return !out.isEmpty();
    }
    bool fromCamera(QList<QImage>&) override { return false; }
    bool fromPickedFile(QList<QImage>&) override { return false; }
};

// An engine that fails, as a missing model or a broken page would.
class FailingEngine final : public OcrEngine {
public:
    void load() override {}
    bool isLoaded() const override { return true; }
    OcrPage recognizePage(const QImage&, const OcrOptions&) override {
        Durdur(QStringLiteral("OCR işlemi başarısız oldu."));
    }
    QString recognizeRegion(const QImage&, const QRect&, const OcrOptions&) override { return {}; }
};

class RecognitionDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        reg = std::make_unique<TestRegister>(Backend::SQLite);
        AppContext& app = *reg->app;
        DataModuleCreate(app, *reg->module);
        EkranveEditAyarlari(app);
        installFieldRules(record.fields(), app);
        archive = std::make_unique<ArchiveImagesOnDisk>(app);
        keeping = std::make_unique<RecordKeeping>(app, *reg->module, record, archive.get());
        records = std::make_unique<PassRecordsInRegister>(app, *keeping);
        useEngine(sharedEngine());
    }

    void useEngine(OcrEngine& engine) {
        pass = std::make_unique<RecognitionPass>(*reg->app, record, engine, records.get());
        DecisionOptions decision = pass->decisionOptions();
        decision.OtomatikTaniFormu = false;
        pass->setDecisionOptions(decision);
        driver = std::make_unique<RecognitionDriver>(*reg->app, *pass, *records, sources);
    }

    QString savedPage(const QString& kind, quint32 seed, int clockwise = 0) {
        const auto page =
            generatedPage(kind, seed, 300, docgen::Degradation{0, 0, 0, 0, clockwise});
        const QString path = reg->folder.filePath(
            QStringLiteral("sayfa-%1-%2.png").arg(docgen::kindSlug(kind)).arg(seed));
        EXPECT_TRUE(docgen::saveDocument(page, path, path + ".json"));
        truths[path] = page.truth;
        return path;
    }
    QString field(const char* name) { return record.fields().text(QString::fromLatin1(name)); }
    int shownId() { return field("EDIT_KIMLIKID").toInt(); }

    std::unique_ptr<TestRegister> reg;
    ShownRecord record;
    std::unique_ptr<ArchiveImagesOnDisk> archive;
    std::unique_ptr<RecordKeeping> keeping;
    std::unique_ptr<PassRecordsInRegister> records;
    std::unique_ptr<RecognitionPass> pass;
    FakeSources sources;
    std::unique_ptr<RecognitionDriver> driver;
    QMap<QString, QJsonObject> truths;
};

} // namespace

TEST_F(RecognitionDriverTest, APassportIsReadArchivedAndSaved) {
    const QString file = savedPage("PASAPORT", 81, 180);
    ASSERT_TRUE(driver->TaraAlgila(file));
    EXPECT_FALSE(reg->app->TaramaYapiliyor);
    const QJsonObject person = truths[file].value("person").toObject();
    EXPECT_EQ(field("EDIT_PASS_NO"), person.value("documentNumber").toString());
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->stored(id, "PASS_NO").toString(), field("EDIT_PASS_NO"));
    EXPECT_EQ(reg->stored(id, "BELGETIPI").toString(), "PASAPORT");
    const QString archived = reg->stored(id, "ONYUZ").toString();
    EXPECT_TRUE(QFileInfo(archived).isFile()) << archived.toStdString();
    EXPECT_EQ(archived, reg->app->SavedImageFileName);
    EXPECT_FALSE(field("EDIT_CITARIHI").isEmpty());
    EXPECT_FALSE(field("EDIT_COUTTARIHI").isEmpty());
    // No layout scoring ran for a passport.
    ASSERT_EQ(driver->lastPages().size(), 1);
    EXPECT_TRUE(driver->lastPages()[0].status.startsWith("Okuma tamamlandı.  Süre : 00:00:"));
    EXPECT_TRUE(driver->lastPages()[0].status.endsWith("   Score : 0 Min : 65"))
        << driver->lastPages()[0].status.toStdString();
    EXPECT_TRUE(reg->status.messages.contains(driver->lastPages()[0].status));
}

TEST_F(RecognitionDriverTest, ACardFrontThenItsBackGiveOneRecord) {
    const QString front = savedPage(kKimlikOnYuz, 82);
    const QString back = savedPage(kKimlikArkaYuz, 82);
    ASSERT_TRUE(driver->TaraAlgila(front));
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->app->recognition.KimlikAdi, kKimlikOnYuz);
    // The card's layout score shows on the status line.
    const QString status = driver->lastPages()[0].status;
    EXPECT_FALSE(status.contains("Score : 0 ")) << status.toStdString();

    record.showSide(RecordSide::Back);
    ASSERT_TRUE(driver->TaraAlgila(back));
    EXPECT_EQ(shownId(), id) << "the back is saved into its front's row";
    EXPECT_EQ(reg->count(), 1);
    EXPECT_FALSE(reg->stored(id, "TCNO").toString().isEmpty());
    EXPECT_FALSE(reg->stored(id, "NKO_IL").toString().isEmpty());
    EXPECT_TRUE(QFileInfo(reg->stored(id, "ARKAYUZ").toString()).isFile());
    EXPECT_EQ(record.activeSide(), RecordSide::Back);
}

TEST_F(RecognitionDriverTest, TheFrontMayAskForTheBackWhichIsScannedAfterThePass) {
    reg->app->settings.TCKimlikArkayuzuYerlestirMesajiVer = true;
    const auto back = generatedPage(kKimlikArkaYuz, 83);
    sources.pages = {back.image};
    reg->dialogs.answerConfirm(true); // "TC Kimlik arka yüzünü yerleştiriniz"
    bool passRunningWhenAsked = true;
    driver->afterPass = [&](std::function<void()> next) {
        passRunningWhenAsked = reg->app->TaramaYapiliyor;
        next();
    };
    ASSERT_TRUE(driver->TaraAlgila(savedPage(kKimlikOnYuz, 83)));
    EXPECT_FALSE(passRunningWhenAsked) << "the back scan waits for the front's pass to end";
    EXPECT_EQ(sources.scans, 1);
    EXPECT_EQ(reg->dialogs.questions, QStringList{"TC Kimlik arka yüzünü yerleştiriniz"});
    EXPECT_EQ(reg->app->recognition.KimlikAdi, kKimlikArkaYuz);
    EXPECT_FALSE(field("EDIT_TCNO").isEmpty());
    EXPECT_FALSE(field("EDIT_NKO_IL").isEmpty());
    EXPECT_EQ(reg->count(), 1);
}

TEST_F(RecognitionDriverTest, ASecondScanDuringAPassDoesNothing) {
    sources.pages = {generatedPage("HOLLANDA", 84).image};
    bool inner = true;
    sources.whileScanning = [&] { inner = driver->TaraAlgila(); };
    ASSERT_TRUE(driver->TaraAlgila());
    EXPECT_FALSE(inner);
    EXPECT_EQ(sources.scans, 1);
    EXPECT_EQ(reg->count(), 1);
    // A source that delivers nothing ends the pass with nothing saved.
    sources.whileScanning = nullptr;
    sources.pages.clear();
    EXPECT_FALSE(driver->TaraAlgila());
    EXPECT_EQ(reg->count(), 1);
    EXPECT_FALSE(driver->TaraAlgila(reg->folder.filePath("yok.png")));
    EXPECT_FALSE(reg->app->TaramaYapiliyor);
}

TEST_F(RecognitionDriverTest, ImageOnlyModeKeepsThePageWithoutReadingIt) {
    driver->toggles.SadeceKaydet = true;
    ASSERT_TRUE(driver->TaraAlgila(savedPage("PASAPORT", 85)));
    EXPECT_TRUE(driver->lastPages().isEmpty());
    EXPECT_EQ(field("EDIT_BELGETIPI"), "Sadece Kaydet !");
    EXPECT_TRUE(field("EDIT_PASS_NO").isEmpty());
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(QFileInfo(reg->stored(id, "ONYUZ").toString()).isFile());
    EXPECT_FALSE(record.IMAGE_ON().isNull());
    EXPECT_EQ(record.activeSide(), RecordSide::Front);
}

TEST_F(RecognitionDriverTest, TheStoredImagesAreReadAgain) {
    EXPECT_THROW(driver->SadeceOCRYap(), VardeltoError); // no image yet
    ASSERT_TRUE(driver->TaraAlgila(savedPage(kKimlikOnYuz, 86)));
    record.showSide(RecordSide::Back);
    ASSERT_TRUE(driver->TaraAlgila(savedPage(kKimlikArkaYuz, 86)));
    const QString tcno = field("EDIT_TCNO");
    record.fields().setText(u"EDIT_TCNO", QStringLiteral("elle bozuldu"));

    driver->SadeceOCRYap();
    ASSERT_EQ(driver->lastPages().size(), 2);
    EXPECT_EQ(field("EDIT_TCNO"), tcno);
    EXPECT_FALSE(field("EDIT_NKO_IL").isEmpty());
    EXPECT_EQ(record.activeSide(), RecordSide::Back);
    EXPECT_FALSE(reg->app->TaramaYapiliyor);
}

TEST_F(RecognitionDriverTest, HandOverTextsChooseTheSideAndGuardTheBack) {
    const QString front = savedPage("HOLLANDA", 87);
    driver->KimlikTarandi(":ON:" + front);
    EXPECT_EQ(reg->app->recognition.KimlikAdi, "HOLLANDA");
    const int id = shownId();
    ASSERT_GT(id, 0);

    const QString back = savedPage(kKimlikArkaYuz, 87);
    record.fields().setText(u"EDIT_ARKAYUZ", QStringLiteral("/arsiv/eski-arka.jpg"));
    driver->KimlikTarandi(":ARKA:" + back);
    EXPECT_EQ(reg->dialogs.messages.last(), "Arka resim boş değil. Lütfen arka resmi temizleyin.");
    EXPECT_EQ(field("EDIT_ARKAYUZ"), "/arsiv/eski-arka.jpg");

    record.fields().setText(u"EDIT_ARKAYUZ", QString());
    driver->KimlikTarandi(":ARKA:" + back);
    EXPECT_EQ(record.activeSide(), RecordSide::Back);
    EXPECT_EQ(shownId(), id);
    EXPECT_FALSE(field("EDIT_NKO_IL").isEmpty());
}

TEST_F(RecognitionDriverTest, AHandOverEmptiesTheButtonDataFolderButNeverTheDataFolder) {
    AppContext& app = *reg->app;
    app.settings.ButtonDataSil = "1";
    const QString tool = reg->folder.filePath("dis-arac");
    QDir().mkpath(tool);
    const QString page = tool + "/sayfa.png";
    ASSERT_TRUE(QFile::copy(savedPage("PASAPORT", 88), page));
    app.settings.ButtonDataPath = tool;
    driver->KimlikTarandi(":ON:" + page);
    EXPECT_FALSE(QFileInfo::exists(tool));

    app.settings.ButtonDataPath = app.home.root(); // a slip in the settings
    driver->KimlikTarandi(":ON:" + savedPage("PASAPORT", 89));
    EXPECT_TRUE(QFileInfo::exists(app.home.path("Vardelto.Ini")));
}

TEST_F(RecognitionDriverTest, AFailingPassSavesNothingAndClearsTheFlag) {
    FailingEngine failing;
    useEngine(failing);
    EXPECT_THROW(driver->TaraAlgila(savedPage("PASAPORT", 90)), VardeltoError);
    EXPECT_FALSE(reg->app->TaramaYapiliyor);
    EXPECT_EQ(reg->count(), 0);
}
