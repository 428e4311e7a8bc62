// The scan command end to end on generated documents: pages from files or a source, the real
// engine, the archive and a real SQLite register.
#include "recognition/DriverFixture.h"
#include "recognition/PassRecords.h"
#include "support/FakeOcrEngine.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>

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
    // The score is for the information log; the status line says what the evidence says.
    EXPECT_FALSE(driver->lastPages()[0].status.contains("Score"))
        << driver->lastPages()[0].status.toStdString();
    EXPECT_TRUE(reg->status.messages.contains("Score : 0 Min : 65"));
    EXPECT_EQ(reg->status.messages.last(), driver->lastPages()[0].status);
}

// A JPEG whose file ends before its data does is read, and the status line ends on saying so.
TEST_F(RecognitionDriverTest, APictureCutShortIsReadAndTheStatusSaysSo) {
    const QString png = savedPage("PASAPORT", 86);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImage(png).save(&buffer, "JPEG", 92));
    const QString cut = reg->folder.filePath(QStringLiteral("kesik.jpg"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg.left(jpeg.size() - 2)); // the end marker lost
    file.close();

    ASSERT_TRUE(driver->TaraAlgila(cut));
    ASSERT_EQ(driver->lastPages().size(), 1);
    const QString status = driver->lastPages()[0].status;
    EXPECT_TRUE(status.startsWith("Okuma tamamlandı.")) << status.toStdString();
    EXPECT_TRUE(status.endsWith("Resim dosyası eksik veya bozuk: " + cut +
                                ". Sayfanın bir kısmı okunamamış olabilir; alanları belgeyle "
                                "karşılaştırın."))
        << status.toStdString();
    EXPECT_EQ(reg->status.messages.last(), status);
    EXPECT_EQ(field("EDIT_PASS_NO"),
              truths[png].value("person").toObject().value("documentNumber").toString());
}

TEST_F(RecognitionDriverTest, ACardFrontThenItsBackGiveOneRecord) {
    const QString front = savedPage(kKimlikOnYuz, 82);
    const QString back = savedPage(kKimlikArkaYuz, 82);
    ASSERT_TRUE(driver->TaraAlgila(front));
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(pass->page().KimlikAdi, kKimlikOnYuz);
    // The card's layout score goes to the information log.
    const QStringList scores = reg->status.messages.filter("Score : ");
    ASSERT_FALSE(scores.isEmpty());
    EXPECT_FALSE(scores.last().startsWith("Score : 0 ")) << scores.last().toStdString();

    record.showSide(RecordSide::Back);
    ASSERT_TRUE(driver->TaraAlgila(back));
    EXPECT_EQ(shownId(), id) << "the back is saved into its front's row";
    EXPECT_EQ(reg->count(), 1);
    EXPECT_FALSE(reg->stored(id, "TCNO").toString().isEmpty());
    EXPECT_FALSE(reg->stored(id, "NKO_IL").toString().isEmpty());
    EXPECT_TRUE(QFileInfo(reg->stored(id, "ARKAYUZ").toString()).isFile());
    EXPECT_EQ(record.activeSide(), RecordSide::Back);
}

// A Turkish card's back read while another guest is shown (not the card's front read just
// before) joins that guest's row only when the receptionist says so; otherwise it is a record
// of its own and the guest's row stays as it was.
TEST_F(RecognitionDriverTest, ABackJoinsAnotherGuestsRecordOnlyWhenThePersonSaysSo) {
    const QString passport = savedPage("PASAPORT", 84);
    const QString back = savedPage(kKimlikArkaYuz, 85);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Evet" : "Hayır");
        record.EkraniBosalt();
        ASSERT_TRUE(driver->TaraAlgila(passport));
        const int guest = shownId();
        const QString surname = field("EDIT_SOYADI");
        ASSERT_GT(guest, 0);
        const int rowsBefore = reg->count();

        record.showSide(RecordSide::Back);
        reg->dialogs.answerConfirm(yes);
        const qsizetype asked = reg->dialogs.questions().size();
        ASSERT_TRUE(driver->TaraAlgila(back));
        ASSERT_EQ(reg->dialogs.questions().size(), asked + 1);
        EXPECT_TRUE(reg->dialogs.questions().last().contains(surname))
            << reg->dialogs.questions().last().toStdString();
        EXPECT_EQ(pass->page().KimlikAdi, kKimlikArkaYuz);
        EXPECT_FALSE(field("EDIT_NKO_IL").isEmpty());
        if (yes) {
            EXPECT_EQ(shownId(), guest);
            EXPECT_EQ(reg->count(), rowsBefore);
            EXPECT_FALSE(reg->stored(guest, "NKO_IL").toString().isEmpty());
        } else {
            EXPECT_NE(shownId(), guest);
            EXPECT_EQ(reg->count(), rowsBefore + 1);
            EXPECT_TRUE(reg->stored(guest, "NKO_IL").toString().isEmpty());
            EXPECT_TRUE(reg->stored(guest, "ARKAYUZ").toString().isEmpty());
            EXPECT_EQ(reg->stored(guest, "SOYADI").toString(), surname);
            EXPECT_TRUE(field("EDIT_SOYADI").isEmpty()) << "nothing of the guest in the new record";
        }
    }
}

TEST_F(RecognitionDriverTest, TheFrontMayAskForTheBackWhichIsScannedAfterThePass) {
    reg->app->settings.TCKimlikArkayuzuYerlestirMesajiVer = true;
    // What the engine misreads on the card is not this test's matter: no question about it.
    reg->setSetting("Genel", "Hatali Alanli Kaydi Kaydetmeden Once Sor", "0");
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
    EXPECT_TRUE(driver->KimlikTarandi(":ON:" + front));
    EXPECT_EQ(pass->page().KimlikAdi, "HOLLANDA");
    const int id = shownId();
    ASSERT_GT(id, 0);

    const QString back = savedPage(kKimlikArkaYuz, 87);
    record.fields().setText(u"EDIT_ARKAYUZ", QStringLiteral("/arsiv/eski-arka.jpg"));
    EXPECT_FALSE(driver->KimlikTarandi(":ARKA:" + back));
    EXPECT_EQ(reg->dialogs.messages().last(),
              "Arka resim boş değil. Lütfen arka resmi temizleyin.");
    EXPECT_EQ(field("EDIT_ARKAYUZ"), "/arsiv/eski-arka.jpg");

    // The back is of a Turkish card, the guest shown holds a Dutch one: it joins the guest's
    // row because the person says so.
    record.fields().setText(u"EDIT_ARKAYUZ", QString());
    reg->dialogs.answerConfirm(true);
    EXPECT_TRUE(driver->KimlikTarandi(":ARKA:" + back));
    EXPECT_EQ(reg->dialogs.questions().size(), 1);
    EXPECT_EQ(record.activeSide(), RecordSide::Back);
    EXPECT_EQ(shownId(), id);
    EXPECT_FALSE(field("EDIT_NKO_IL").isEmpty());

    // A file that is not there, or a page without a word on it, is read by nobody.
    EXPECT_FALSE(driver->KimlikTarandi(":ON:" + reg->folder.filePath("yok.png")));
    QImage blank(900, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString blankPage = reg->folder.filePath("bos.png");
    ASSERT_TRUE(blank.save(blankPage));
    EXPECT_FALSE(driver->KimlikTarandi(":ON:" + blankPage));
    EXPECT_EQ(reg->count(), 1);
}

TEST_F(RecognitionDriverTest, AMarkerInsideAFilesNameIsPartOfTheName) {
    const QString page = reg->folder.filePath("tarama:ARKA:ön:ON:.png");
    ASSERT_TRUE(QFile::copy(savedPage("PASAPORT", 91), page));
    EXPECT_TRUE(driver->KimlikTarandi(page));
    EXPECT_EQ(record.activeSide(), RecordSide::Front);
    EXPECT_EQ(field("EDIT_BELGETIPI"), "PASAPORT");
    EXPECT_EQ(reg->count(), 1);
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

namespace {

// A page of a few words of no known document.
OcrPage pageOfWords(const QStringList& texts) {
    OcrPage page;
    OcrBlock block;
    OcrParagraph paragraph;
    int x = 40;
    for (const QString& text : texts) {
        OcrWord word{text, {}};
        for (qsizetype i = 0; i < text.size(); ++i, x += 12)
            word.chars.append({x, 40, x + 10, 60});
        paragraph.words.append(word);
        x += 20;
    }
    block.paragraphs.append(paragraph);
    page.blocks.append(block);
    page.plainText = texts.join(u' ');
    return page;
}

QStringList archivedFiles(const QString& home) {
    QStringList files;
    QDirIterator it(home + QStringLiteral("Archive"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

// A guest is shown, then a page of no known kind arrives: that guest's row stays as it was. A
// page nobody named (the choice cancelled, or not offered) keeps nothing, unless it is the
// missing back of the shown record, which goes into its row; a page named "TANIMSIZ" gets a row
// of its own.
TEST_F(RecognitionDriverTest, APageOfNoKnownKindNeverGoesIntoTheRowOfTheGuestShownBefore) {
    fake::FakeOcrEngine engine;
    engine.page =
        pageOfWords({QStringLiteral("MAGAZA"), QStringLiteral("FISI"), QStringLiteral("TOPLAM")});
    const QString file = reg->folder.filePath(QStringLiteral("fis.png"));
    QImage paper(600, 400, QImage::Format_RGB888);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(file));
    reg->module->KimlikTableAcDuzelt(); // every column, as after the first list
    const QDateTime in(QDate(2015, 3, 7), QTime(0, 0));
    const QDateTime out(QDate(2015, 3, 9), QTime(0, 0));
    const struct Case {
        const char* name;
        RecordSide side;
        const char* backBefore;                       // the shown guest's back image
        std::optional<std::optional<QString>> choice; // a person asked; nullopt inside: cancelled
        enum { Nothing, OwnRow, ShownRow } kept;
    } cases[] = {
        {"front, nobody asked", RecordSide::Front, "", std::nullopt, Case::Nothing},
        {"front, choice cancelled", RecordSide::Front, "", std::optional<QString>(), Case::Nothing},
        {"back already there", RecordSide::Back, "/arsiv/arka.jpg", std::nullopt, Case::Nothing},
        {"back chosen TANIMSIZ", RecordSide::Back, "/arsiv/arka.jpg", std::optional(kTanimsiz),
         Case::OwnRow},
        {"the missing back", RecordSide::Back, "", std::nullopt, Case::ShownRow},
        {"the missing back, choice cancelled", RecordSide::Back, "", std::optional<QString>(),
         Case::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reg->setSetting(QStringLiteral("Otomatik"), QStringLiteral("Onyuz ise Once Temizle"),
                        QStringLiteral("0"));
        useEngine(engine);
        if (c.choice) {
            DecisionOptions decision = pass->decisionOptions();
            decision.OtomatikTaniFormu = true;
            pass->setDecisionOptions(decision);
            reg->dialogs.answerKindChoice(*c.choice);
        }
        const int guest = reg->insert({{"ADI", QStringLiteral("AYŞE")},
                                       {"CITARIHI", in},
                                       {"COUTTARIHI", out},
                                       {"ONYUZ", QStringLiteral("/arsiv/on.jpg")},
                                       {"ARKAYUZ", QString::fromLatin1(c.backBefore)}});
        record.EkraniBosalt();
        record.fields().setText(QStringLiteral("EDIT_KIMLIKID"), QString::number(guest));
        record.fields().setText(QStringLiteral("EDIT_ADI"), QStringLiteral("AYŞE"));
        record.fields().setText(QStringLiteral("EDIT_ONYUZ"), QStringLiteral("/arsiv/on.jpg"));
        record.fields().setText(QStringLiteral("EDIT_ARKAYUZ"), QString::fromLatin1(c.backBefore));
        record.showSide(c.side);
        keeping->KimlikCloseOpen();
        const int rowsBefore = reg->count();

        const QStringList filesBefore = archivedFiles(reg->app->home.root());

        ASSERT_TRUE(driver->TaraAlgila(file));
        const QString archived = pass->page().SavedImageFileName;
        EXPECT_EQ(reg->stored(guest, "ADI").toString(), QStringLiteral("AYŞE"));
        EXPECT_EQ(reg->stored(guest, "ONYUZ").toString(), QStringLiteral("/arsiv/on.jpg"));
        if (c.kept == Case::Nothing) {
            EXPECT_EQ(reg->count(), rowsBefore);
            EXPECT_EQ(reg->stored(guest, "ARKAYUZ").toString(), QString::fromLatin1(c.backBefore));
            EXPECT_EQ(archivedFiles(reg->app->home.root()), filesBefore);
            EXPECT_TRUE(archived.isEmpty());
            EXPECT_TRUE(reg->status.messages.contains(QStringLiteral(
                "Belge türü belirlenmedi; resim arşive alınmadı, kayıt yapılmadı.")));
            continue;
        }
        if (c.kept == Case::ShownRow) {
            EXPECT_EQ(shownId(), guest);
            EXPECT_EQ(reg->count(), rowsBefore);
            EXPECT_EQ(reg->stored(guest, "ARKAYUZ").toString(), archived);
            continue;
        }
        EXPECT_EQ(reg->stored(guest, "CITARIHI").toDateTime(), in);
        EXPECT_EQ(reg->stored(guest, "COUTTARIHI").toDateTime(), out);
        EXPECT_EQ(reg->stored(guest, "ARKAYUZ").toString(), QString::fromLatin1(c.backBefore));
        // The page has a row of its own, with its image and nothing of the guest's.
        EXPECT_EQ(reg->count(), rowsBefore + 1);
        EXPECT_NE(shownId(), guest);
        EXPECT_EQ(reg->stored(shownId(), "ONYUZ").toString(), archived);
        EXPECT_TRUE(reg->stored(shownId(), "ADI").toString().isEmpty());
    }
}

// A page that gives no words (a cut file, a blank or tiny picture) keeps nothing and says why.
TEST_F(RecognitionDriverTest, APageWithoutWordsSavesNothingAndSaysWhy) {
    fake::FakeOcrEngine engine; // reads no words at all
    useEngine(engine);
    for (const QSize size : {QSize(1, 1), QSize(600, 400)}) {
        const QString file = reg->folder.filePath(QStringLiteral("bos-%1.png").arg(size.width()));
        QImage blank(size, QImage::Format_RGB888);
        blank.fill(Qt::white);
        ASSERT_TRUE(blank.save(file));
        ASSERT_TRUE(driver->TaraAlgila(file));
        ASSERT_EQ(driver->lastPages().size(), 1);
        EXPECT_TRUE(driver->lastPages()[0].unreadable);
        EXPECT_TRUE(reg->status.messages.contains(QStringLiteral(
            "Sayfada okunabilir yazı bulunamadı; resim arşive alınmadı, kayıt yapılmadı.")));
    }
    EXPECT_EQ(reg->count(), 0);
    EXPECT_TRUE(archivedFiles(reg->app->home.root()).isEmpty());
}

// A page where the engine found no words but the zone reader found a zone is no unreadable page:
// the zone is read, the page archived and the record saved.
TEST_F(RecognitionDriverTest, APageWithAZoneButNoWordsIsRead) {
    fake::FakeOcrEngine engine;
    engine.page.zone = FoundZone{QStringLiteral("TD3"),
                                 {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"),
                                  QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10")}};
    useEngine(engine);
    const QString file = reg->folder.filePath(QStringLiteral("yalniz-bolge.png"));
    QImage page(600, 400, QImage::Format_RGB888);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(file));
    ASSERT_TRUE(driver->TaraAlgila(file));
    ASSERT_EQ(driver->lastPages().size(), 1);
    EXPECT_FALSE(driver->lastPages()[0].unreadable);
    EXPECT_EQ(pass->page().KimlikAdi, "PASAPORT");
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    const int id = shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->stored(id, "PASS_NO").toString(), "L898902C3");
    EXPECT_TRUE(QFileInfo(reg->stored(id, "ONYUZ").toString()).isFile());
}

// The working copy of the page is the owner's only and lives only while the page is read; when
// the archive keeps no images or encrypts them, it is never written.
// A record the register refuses to save leaves no archived page behind: the archive is as it
// was, and the record on screen no longer names the removed file.
TEST_F(RecognitionDriverTest, ASaveThatFailsLeavesNoArchivedPage) {
    const QString file = savedPage("PASAPORT", 88);
    reg->module->KimlikTableAcDuzelt();
    reg->db().exec(QStringLiteral("CREATE TRIGGER dolu BEFORE INSERT ON KIMLIK BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const QStringList before = archivedFiles(reg->app->home.root());
    reg->dialogs.answerConfirm(false); // the register's own question: close and open again?
    try {
        driver->TaraAlgila(file);
        ADD_FAILURE() << "the save did not fail";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Disk dolu")))
            << error.text().toStdString();
    }
    EXPECT_EQ(reg->count(), 0);
    EXPECT_EQ(archivedFiles(reg->app->home.root()), before);
    EXPECT_TRUE(field("EDIT_ONYUZ").isEmpty());
    EXPECT_FALSE(field("EDIT_PASS_NO").isEmpty()) << "what was read stays on screen";
    EXPECT_FALSE(driver->TaramaYapiliyor());
}

TEST_F(RecognitionDriverTest, TheWorkingCopyOfAPageFollowsTheSaveMode) {
    class WatchingEngine final : public OcrEngine {
    public:
        explicit WatchingEngine(QString path)
            : m_path(std::move(path)) {}
        void load() override {}
        bool isLoaded() const override { return true; }
        OcrPage recognizePage(const QImage&, const OcrOptions&) override {
            const QFileInfo file(m_path);
            seen = file.exists();
            permissions = file.permissions();
            folderPermissions = QFileInfo(file.absolutePath()).permissions();
            return pageOfWords({QStringLiteral("MAGAZA"), QStringLiteral("FISI")});
        }
        QString recognizeRegion(const QImage&, const QRect&, const OcrOptions&) override {
            return {};
        }
        bool seen = false;
        QFileDevice::Permissions permissions;
        QFileDevice::Permissions folderPermissions;

    private:
        QString m_path;
    };
    const QString working = reg->app->settings.OCRImageFile;
    ASSERT_FALSE(working.isEmpty());
    const QString file = reg->folder.filePath(QStringLiteral("fis.png"));
    QImage paper(300, 200, QImage::Format_RGB888);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(file));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const char* mode : {"1", "2", "3"}) {
        SCOPED_TRACE(mode);
        reg->app->settings.ResimKaydetmeMetodu = QString::fromLatin1(mode);
        WatchingEngine engine(working);
        useEngine(engine);
        record.EkraniBosalt();
        ASSERT_TRUE(driver->TaraAlgila(file));
        EXPECT_EQ(engine.seen, qstrcmp(mode, "1") == 0) << "only beside a plain archive";
        if (engine.seen) {
            EXPECT_EQ(engine.permissions, ownerOnly);
        }
        EXPECT_FALSE(QFileInfo::exists(working)) << "left after the pass";
    }
}

// A zone whose check digit fails marks the field it covers, and the saved row counts it.
TEST_F(RecognitionDriverTest, AFailedZoneCheckIsCountedInTheSavedFaultCount) {
    const QString line1 = QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<");
    const struct {
        QString line2;
        int extraFaults;
    } cases[] = {
        {QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10"), 0},
        {QStringLiteral("L898902C37UTO7408122F1204159ZE184226B<<<<<10"), 1}, // number's digit
    };
    const QString file = reg->folder.filePath(QStringLiteral("pasaport.png"));
    QImage paper(600, 400, QImage::Format_RGB888);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(file));
    reg->app->settings.HataliOlanlariGoster = true;
    fake::FakeOcrEngine engine;
    useEngine(engine);
    int cleanCount = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line2.toStdString());
        // The engine's words hold the second line first; the zone reader's lines are in order.
        engine.page = pageOfWords({c.line2, line1});
        engine.page.zone = FoundZone{QStringLiteral("TD3"), {line1, c.line2}};
        record.EkraniBosalt();
        if (c.extraFaults)
            reg->dialogs.answerConfirm(true); // saved all the same
        ASSERT_TRUE(driver->TaraAlgila(file));
        EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
        const int faults = reg->stored(shownId(), "HATASAYI").toInt();
        if (cleanCount < 0)
            cleanCount = faults;
        EXPECT_EQ(faults, cleanCount + c.extraFaults);
        EXPECT_EQ(record.fields().mark(u"EDIT_PASS_NO"),
                  c.extraFaults ? FieldMark::Faulty : FieldMark::Checked);
        // The row keeps where the number came from, and that it was faulty.
        const QString evidence = reg->storedEvidence(shownId());
        EXPECT_TRUE(
            evidence.contains(c.extraFaults ? "EDIT_PASS_NO=zone-failed!" : "EDIT_PASS_NO=zone;"))
            << evidence.toStdString();
    }
    EXPECT_TRUE(reg->dialogs.allAnswersUsed());
}

// A reading whose save the person declines keeps nothing: no row, no archived page; the page
// waits in the record and goes into the archive with the record when it is saved after all.
TEST_F(RecognitionDriverTest, ADeclinedSaveKeepsNeitherTheRowNorThePage) {
    const QString line1 = QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<");
    const QString line2 = QStringLiteral("L898902C37UTO7408122F1204159ZE184226B<<<<<10");
    const QString file = reg->folder.filePath(QStringLiteral("pasaport.png"));
    QImage paper(600, 400, QImage::Format_RGB888);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(file));
    fake::FakeOcrEngine engine;
    useEngine(engine);
    engine.page = pageOfWords({line2, line1});
    engine.page.zone = FoundZone{QStringLiteral("TD3"), {line1, line2}};
    auto archived = [this] {
        QStringList files;
        QDirIterator it(reg->folder.path(), {"*.jpg", "*.jpeg", "*.dat"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    };
    const QStringList before = archived();
    const int rows = reg->count();

    record.EkraniBosalt();
    reg->dialogs.answerConfirm(false);
    ASSERT_TRUE(driver->TaraAlgila(file));
    ASSERT_EQ(driver->lastPages().size(), 1);
    EXPECT_FALSE(driver->lastPages()[0].kept);
    EXPECT_TRUE(driver->lastPages()[0].notSaved);
    EXPECT_TRUE(driver->lastPages()[0].status.contains("Kayıt yapılmadı"));
    EXPECT_EQ(reg->count(), rows);
    EXPECT_EQ(archived(), before);
    EXPECT_TRUE(field("EDIT_ONYUZ").isEmpty());
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(record.fields().mark(u"EDIT_PASS_NO"), FieldMark::Faulty);
    EXPECT_FALSE(record.unarchivedPage(RecordSide::Front).isNull());

    reg->dialogs.answerConfirm(true);
    ASSERT_TRUE(pass->records()->SBKaydetClick(true));
    EXPECT_EQ(reg->count(), rows + 1);
    const QString page = reg->stored(shownId(), "ONYUZ").toString();
    EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
    EXPECT_EQ(archived().size(), before.size() + 1);
    EXPECT_TRUE(record.unarchivedPage(RecordSide::Front).isNull());
}
