// The scan command end to end on generated documents: pages from files or a source, the real
// engine, the archive and a real SQLite register.
#include "recognition/DriverFixture.h"

using namespace vardelto;
using namespace vardelto::test;
using namespace vardelto::testkit;

using RecognitionDriverTest = DriverFixture;

TEST_F(RecognitionDriverTest, APassportIsReadArchivedAndSaved) {
    const QString file = savedPage("PASAPORT", 81, 180);
    ASSERT_TRUE(driver->TaraAlgila(file));
    EXPECT_FALSE(driver->TaramaYapiliyor());
    const QJsonObject person = truths[file].value("person").toObject();
    EXPECT_EQ(field("EDIT_PASS_NO"), person.value("documentNumber").toString());
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->stored(id, "PASS_NO").toString(), field("EDIT_PASS_NO"));
    EXPECT_EQ(reg->stored(id, "BELGETIPI").toString(), "PASAPORT");
    const QString archived = reg->stored(id, "ONYUZ").toString();
    EXPECT_TRUE(QFileInfo(archived).isFile()) << archived.toStdString();
    EXPECT_EQ(archived, pass->page().SavedImageFileName);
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
    EXPECT_EQ(pass->page().KimlikAdi, kKimlikOnYuz);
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
        passRunningWhenAsked = driver->TaramaYapiliyor();
        next();
    };
    ASSERT_TRUE(driver->TaraAlgila(savedPage(kKimlikOnYuz, 83)));
    EXPECT_FALSE(passRunningWhenAsked) << "the back scan waits for the front's pass to end";
    EXPECT_EQ(sources.scans, 1);
    EXPECT_EQ(reg->dialogs.questions(), QStringList{"TC Kimlik arka yüzünü yerleştiriniz"});
    EXPECT_EQ(pass->page().KimlikAdi, kKimlikArkaYuz);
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
    EXPECT_FALSE(driver->TaramaYapiliyor());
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
    EXPECT_FALSE(driver->TaramaYapiliyor());
}

TEST_F(RecognitionDriverTest, HandOverTextsChooseTheSideAndGuardTheBack) {
    const QString front = savedPage("HOLLANDA", 87);
    driver->KimlikTarandi(":ON:" + front);
    EXPECT_EQ(pass->page().KimlikAdi, "HOLLANDA");
    const int id = shownId();
    ASSERT_GT(id, 0);

    const QString back = savedPage(kKimlikArkaYuz, 87);
    record.fields().setText(u"EDIT_ARKAYUZ", QStringLiteral("/arsiv/eski-arka.jpg"));
    driver->KimlikTarandi(":ARKA:" + back);
    EXPECT_EQ(reg->dialogs.messages().last(),
              "Arka resim boş değil. Lütfen arka resmi temizleyin.");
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
    EXPECT_FALSE(driver->TaramaYapiliyor());
    EXPECT_EQ(reg->count(), 0);
}
