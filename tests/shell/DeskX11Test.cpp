// The desk on a real X server: the scan key pressed in another program's window starts a scan,
// and a second start of the real program hands its image to the running one, which reads it.
#include "shell/DeskFixture.h"

#include "support/WaitUntil.h"
#include "testkit/GeneratedPages.h"
#include "testkit/PageRecords.h"
#include "transfer/TargetMapping.h"
#include "transfer/TestForms.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

// Xlib last: its macros clash with Qt's names.
#include "support/X11Desk.h"

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

bool onX11() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display();
}

// A generated page written as a file, and what reading it must give.
QString writePage(const QString& folder, quint32 seed, testkit::PageRecord* expected) {
    const docgen::GeneratedDocument page = testkit::generatedPage(u"PASAPORT"_s, seed);
    *expected = testkit::expectedPageRecord(page);
    const QString file = folder + u"/passport"_s + QString::number(seed) + u".png"_s;
    return page.image.save(file) ? file : QString();
}

} // namespace

class DeskX11Test : public DeskFixture {
protected:
    void SetUp() override {
        if (!onX11())
            GTEST_SKIP() << "no X server (DISPLAY is not set)";
        DeskFixture::SetUp();
    }
    // Ctrl+W scans, as a desk that chose it in the settings.
    void beforeWindow() override {
        app->ini.WriteIniFile(u"Vardelto"_s, u"Common"_s,
                              u"Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)"_s, u"2"_s);
        app->settings.AktarimTusuSecimi = 2;
    }
};

TEST_F(DeskX11Test, TheScanKeyPressedInAnotherProgramsWindowReadsAPage) {
    testkit::PageRecord expected;
    dialogs.answerImageFile(writePage(folder.path(), 21, &expected));
    command("BBDosyadanSec")->setChecked(true);
    X11Desk person;
    ASSERT_TRUE(person.mapped());
    person.type(XK_w, {XK_Control_L});
    ASSERT_TRUE(
        waitUntil([&] { return dialogs.imageFilePicks() == 1 && !window->isReading(); }, 120000));
    EXPECT_EQ(edit("EDIT_SOYADI")->text(), expected.value(u"EDIT_SOYADI"_s));
    EXPECT_EQ(edit("EDIT_PASS_NO")->text(), expected.value(u"EDIT_PASS_NO"_s));
}

// The desk's "Aktar" after a read: the record goes into another program's Qt form, taught as
// the first target with its mapping file, by set-text messages.
class DeskTransferX11Test : public DeskX11Test {
protected:
    void beforeWindow() override {
        DeskX11Test::beforeWindow();
        Settings& s = app->settings;
        s.AktarimMetodu = u"2"_s;
        s.PostPencereClass = u"VardeltoTestForm"_s;
        s.PostPencereAdi = kTitle;
        s.AktardaMailGonder = false;
        s.KopyadirEtiketi = u"0"_s;
        ASSERT_TRUE(writeMappingFile(s.KimlikAktarIni,
                                     {{u"ADI"_s, u"text 2;1"_s},
                                      {u"SOYADI"_s, u"text 2;2"_s},
                                      {u"PASS_NO"_s, u"text 2;3;1"_s}},
                                     nullptr));
    }
    const QString kTitle = u"Ön Büro Kayıt"_s;
};

TEST_F(DeskTransferX11Test, AReadPassportGoesIntoTheFrontOfficeFormAndIsCounted) {
    TestFormProcess form = TestFormProcess::qtForm(kTitle);
    ASSERT_TRUE(form.started());
    testkit::PageRecord expected;
    dialogs.answerImageFile(writePage(folder.path(), 45, &expected));
    command("BBDosyadanSec")->setChecked(true);
    ASSERT_TRUE(window->TaraAlgila());
    ASSERT_EQ(edit("EDIT_SOYADI")->text(), expected.value(u"EDIT_SOYADI"_s));
    ASSERT_EQ(lastRow("AKTARILDI").toInt(), 0);

    command("LBAktar")->trigger();
    const QMap<QString, QString> texts = form.quit();
    EXPECT_EQ(texts.value(u"name"_s), edit("EDIT_ADI")->text());
    EXPECT_EQ(texts.value(u"surname"_s), edit("EDIT_SOYADI")->text());
    EXPECT_EQ(texts.value(u"number"_s), expected.value(u"EDIT_PASS_NO"_s));
    EXPECT_FALSE(texts.value(u"name"_s).isEmpty());
    EXPECT_EQ(lastRow("AKTARILDI").toInt(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST(DeskProgramTest, ASecondStartHandsItsImageToTheRunningProgram) {
    if (!onX11())
        GTEST_SKIP() << "no X server (DISPLAY is not set)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    testkit::PageRecord expected;
    const QString page = writePage(home.path(), 33, &expected);
    ASSERT_FALSE(page.isEmpty());

    QProcess running;
    running.setProcessChannelMode(QProcess::ForwardedChannels);
    running.start(QStringLiteral(VARDELTO_GUI_PATH), {u"--home"_s, home.path()});
    ASSERT_TRUE(running.waitForStarted());
    const QString registerFile = home.filePath(u"DB/KIMLIK.db"_s);
    auto storedSurnames = [&] {
        QStringList surnames;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"peek"_s);
            db.setDatabaseName(registerFile);
            if (db.open()) {
                QSqlQuery query(u"SELECT SOYADI FROM KIMLIK"_s, db);
                while (query.next())
                    surnames << query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(u"peek"_s);
        return surnames;
    };

    // The running program listens before it makes its register.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(registerFile); }, 60000));
    // The second start ends once the running program has taken the text.
    QProcess second;
    second.start(QStringLiteral(VARDELTO_GUI_PATH), {u"--home"_s, home.path(), page});
    ASSERT_TRUE(second.waitForFinished(90000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitUntil(
        [&] { return storedSurnames().contains(expected.value(u"EDIT_SOYADI"_s)); }, 120000))
        << storedSurnames().join(u',').toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    running.terminate();
    if (!running.waitForFinished(10000))
        running.kill();
}

} // namespace vardelto::test
