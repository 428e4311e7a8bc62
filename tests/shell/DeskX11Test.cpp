// The desk on a real X server: the scan key pressed in another program's window starts a scan,
// a read passport transferred by every method into a Qt and a GTK form, and a second start of
// the real program hands its image to the running one, which reads it.
#include "shell/DeskFixture.h"

#include "shell/GuiPageSources.h"
#include "support/Environment.h"
#include "support/QtPrinters.h"
#include "support/TestPaths.h"
#include "support/WaitUntil.h"
#include "testkit/GeneratedPages.h"
#include "testkit/PageRecords.h"
#include "transfer/SendKeys.h"
#include "transfer/TargetMapping.h"
#include "transfer/TestForms.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <iterator>
#include <memory>

// Xlib last: its macros clash with Qt's names.
#include "support/X11Desk.h"

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

bool onX11() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display();
}

// A generated passport written as the file `file`, and what reading it must give.
bool writePageAs(const QString& file, quint32 seed, testkit::PageRecord* expected) {
    const docgen::GeneratedDocument page = testkit::generatedPage(u"PASAPORT"_s, seed);
    *expected = testkit::expectedPageRecord(page);
    return QDir().mkpath(QFileInfo(file).path()) && page.image.save(file, "PNG");
}

// The same as "passport<seed>.png" in folder; empty when it could not be written.
QString writePage(const QString& folder, quint32 seed, testkit::PageRecord* expected) {
    const QString file = folder + u"/passport"_s + QString::number(seed) + u".png"_s;
    return writePageAs(file, seed, expected) ? file : QString();
}

} // namespace

class DeskX11Test : public DeskFixture {
protected:
    void SetUp() override {
        if (!onX11())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        DeskFixture::SetUp();
    }
    // Ctrl+W scans, as a desk that chose it in the settings.
    void beforeWindow() override {
        app->ini.WriteIniFile(u"Vardelto"_s, u"Common"_s,
                              u"Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)"_s, u"2"_s);
        app->settings.AktarimTusuSecimi = 2;
    }
};

TEST_F(DeskX11Test, TheScanKeyPressedInAnotherProgramsWindowStartsAScan) {
    // No scanner anywhere: the scan the key starts says so, once.
    QTemporaryDir noScanners;
    ASSERT_TRUE(noScanners.isValid());
    qputenv("SANE_CONFIG_DIR", noScanners.path().toLocal8Bit());
    X11Desk person;
    ASSERT_TRUE(person.mapped());
    person.type(XK_w, {XK_Control_L});
    ASSERT_TRUE(
        waitUntil([&] { return !dialogs.messages().isEmpty() && !window->isReading(); }, 120000));
    EXPECT_EQ(dialogs.messages(), QStringList{GuiPageSources::noScannerText()});
    EXPECT_EQ(dialogs.settingsDialogs(), 0);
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
    ASSERT_TRUE(window->TaraAlgila(writePage(folder.path(), 45, &expected)));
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

// Every method after a real read, into our Qt form and into a GTK form (zenity): each field a
// front office needs lands in its control as the driver sends it.
enum class FrontOffice { Qt, Gtk };

struct DeskMethodCase {
    const char* method;
    FrontOffice form;
    quint32 seed; // the passport's holder
};

void PrintTo(const DeskMethodCase& c, std::ostream* os) {
    *os << "method " << c.method << (c.form == FrontOffice::Qt ? " into Qt" : " into GTK")
        << ", passport " << c.seed;
}

std::string deskMethodCaseName(const ::testing::TestParamInfo<DeskMethodCase>& info) {
    return std::string(info.param.form == FrontOffice::Qt ? "Qt" : "Gtk") + "Method" +
           info.param.method;
}

// A box of the shown record and the front office's place for it: our Qt form's line, zenity's
// entry label.
struct FrontOfficeField {
    const char* box;
    const char* line;
    const char* label;
};

constexpr FrontOfficeField kFrontOfficeFields[] = {
    {"EDIT_ADI", "name", "Adı"},
    {"EDIT_SOYADI", "surname", "Soyadı"},
    {"EDIT_PASS_NO", "number", "Belge No"},
    {"EDIT_DOGUMTARIHI", "birth", "Doğum Tarihi"},
    {"EDIT_PASS_UYRUK", "nationality", "Uyruk"},
    {"EDIT_PASS_CINSIYET", "sex", "Cinsiyet"},
    {"EDIT_PASS_EXPIRE", "expiry", "Geçerlilik"},
    {"EDIT_BELGETIPI", "document", "Belge Tipi"},
};
// Our Qt form has lines for the first three; the others are added after its own.
constexpr int kQtFormOwnLines = 3;

QString columnOf(const FrontOfficeField& field) {
    return QString::fromLatin1(field.box).mid(5);
}

// What the driver sends for a shown value: the birth date without its separators, everything
// else as it is (no Turkish letter replaced, no re-casing, the list values without a
// substitution yet).
QString sentText(const FrontOfficeField& field, QString shown) {
    if (QLatin1String(field.box) == QLatin1String("EDIT_DOGUMTARIHI")) {
        shown.remove(u'.');
        shown.remove(u'/');
    }
    return shown;
}

class DeskMethodsX11Test : public DeskX11Test,
                           public ::testing::WithParamInterface<DeskMethodCase> {
protected:
    void SetUp() override {
        if (!onX11() || !m_desktop.isOpen() || !m_keys.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        if (GetParam().form == FrontOffice::Gtk &&
            QStandardPaths::findExecutable(u"zenity"_s).isEmpty())
            MISSING_ENVIRONMENT() << "zenity is not installed";
        CapsLockKapat(m_keys);
        DeskX11Test::SetUp();
    }
    void TearDown() override {
        // The key-sequence method leaves Caps Lock on, as the desk's settings say.
        if (m_keys.isOpen())
            CapsLockKapat(m_keys);
        DeskX11Test::TearDown();
    }
    void beforeWindow() override {
        DeskX11Test::beforeWindow();
        Settings& s = app->settings;
        s.AktarimMetodu = QLatin1String(GetParam().method);
        s.PostPencereClass = gtk() ? u"Zenity"_s : u"VardeltoTestForm"_s;
        s.PostPencereAdi = kTitle;
        s.AktardaMailGonder = false;
        s.KopyadirEtiketi = u"0"_s;
        s.DogumTarihindeSadecerakamGonder = true;
        // The template walks the form by Tab; our Qt form starts on a line of its own.
        QStringList placeholders;
        for (const FrontOfficeField& field : kFrontOfficeFields)
            placeholders << u'[' + columnOf(field) + u']';
        s.TusDizini = (gtk() ? QString() : u"{TAB}"_s) + placeholders.join(u"{TAB}"_s);
        // Enter submits a GTK form before its last entries are filled.
        if (gtk())
            s.SendKeysSonEk.clear();
    }

    bool gtk() const { return GetParam().form == FrontOffice::Gtk; }

    // The front office's form in a process of its own.
    TestFormProcess startForm() const {
        QStringList lines;
        QStringList arguments{u"--forms"_s, u"--title="_s + kTitle};
        for (const FrontOfficeField& field : kFrontOfficeFields) {
            lines << QString::fromLatin1(field.line);
            arguments << u"--add-entry="_s + QString::fromUtf8(field.label);
        }
        return gtk() ? TestFormProcess(u"zenity"_s, arguments)
                     : TestFormProcess::qtForm(kTitle, lines.mid(kQtFormOwnLines));
    }

    // The paths of the fields' controls once the form's window and controls are there; none
    // when they never came.
    QList<QList<int>> fieldPaths(const TestFormProcess& form) {
        m_window = waitForWindow(m_desktop, app->settings.PostPencereClass, kTitle);
        if (m_window == 0)
            return {};
        QList<QList<int>> paths;
        if (gtk()) {
            const qsizetype entries = qsizetype(std::size(kFrontOfficeFields));
            waitUntil([&] { return (paths = entryPaths(form.pid(), kTitle)).size() == entries; });
            return paths;
        }
        if (!controlsReachable(m_desktop, m_window))
            return {};
        paths = {{2, 1}, {2, 2}, {2, 3, 1}};
        // The added lines follow "top" and the guest box on the window.
        for (int i = kQtFormOwnLines; i < int(std::size(kFrontOfficeFields)); ++i)
            paths << QList<int>{3 + i - kQtFormOwnLines};
        return paths;
    }

    // What the form's controls hold once it is closed, by our Qt form's line names.
    QMap<QString, QString> closeForm(TestFormProcess& form, const QList<int>& lastPath) {
        if (!gtk())
            return form.quit();
        // zenity prints what it received once Tab, Tab, Return leave its last entry.
        std::unique_ptr<TargetControl> last = m_desktop.control(m_window, lastPath);
        if (!last || !last->focus() || !SendKeys(m_keys, u"{TAB}{TAB}~"_s, true) ||
            !form.finished())
            return {};
        const QStringList values = form.output().trimmed().split(u'|');
        QMap<QString, QString> texts;
        for (int i = 0; i < values.size() && i < int(std::size(kFrontOfficeFields)); ++i)
            texts[QString::fromLatin1(kFrontOfficeFields[i].line)] = values[i];
        return texts;
    }

    const QString kTitle = u"Ön Büro Kayıt"_s;
    X11TargetDesktop m_desktop;
    X11KeyInjector m_keys;
    TargetWindow m_window = 0;
};

TEST_P(DeskMethodsX11Test, AReadPassportLandsFieldByFieldAndIsCounted) {
    TestFormProcess form = startForm();
    ASSERT_TRUE(form.started());
    const QList<QList<int>> paths = fieldPaths(form);
    ASSERT_EQ(paths.size(), qsizetype(std::size(kFrontOfficeFields)))
        << "the front office's form never came up";
    MappingList mapping;
    for (int i = 0; i < paths.size(); ++i)
        mapping.append({columnOf(kFrontOfficeFields[i]), mappingValue(u"text"_s, paths[i])});
    QString error;
    ASSERT_TRUE(writeMappingFile(app->settings.KimlikAktarIni, mapping, &error))
        << error.toStdString();

    testkit::PageRecord truth;
    ASSERT_TRUE(window->TaraAlgila(writePage(folder.path(), GetParam().seed, &truth)));
    // The read itself must be right, or the transfer has nothing to be compared with.
    for (const FrontOfficeField& field : kFrontOfficeFields)
        ASSERT_EQ(edit(field.box)->text(), truth.value(QLatin1String(field.box))) << field.box;
    ASSERT_EQ(lastRow("AKTARILDI").toInt(), 0);

    command("LBAktar")->trigger();
    const QMap<QString, QString> texts = closeForm(form, paths.last());
    ASSERT_FALSE(texts.isEmpty()) << "the form never told what it holds";
    for (const FrontOfficeField& field : kFrontOfficeFields) {
        const QString sent = sentText(field, truth.value(QLatin1String(field.box)));
        EXPECT_FALSE(sent.isEmpty()) << field.box;
        EXPECT_EQ(texts.value(QLatin1String(field.line)), sent) << field.box;
    }
    EXPECT_EQ(texts.value(u"top"_s), QString());
    EXPECT_EQ(lastRow("AKTARILDI").toInt(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Methods, DeskMethodsX11Test,
                         ::testing::Values(DeskMethodCase{"2", FrontOffice::Qt, 45},
                                           DeskMethodCase{"3", FrontOffice::Qt, 47},
                                           DeskMethodCase{"4", FrontOffice::Qt, 48},
                                           DeskMethodCase{"5", FrontOffice::Qt, 51},
                                           DeskMethodCase{"2", FrontOffice::Gtk, 52},
                                           DeskMethodCase{"3", FrontOffice::Gtk, 45},
                                           DeskMethodCase{"4", FrontOffice::Gtk, 51},
                                           DeskMethodCase{"5", FrontOffice::Gtk, 47}),
                         deskMethodCaseName);

// A second start made by a scanner's software: in a folder of its own, with the image as an
// absolute path under a folder named ONYUZ, as a path relative to its folder (a different
// passport of that name lies in the running program's folder), or with ":ON:" in the file's
// name. Each is read by the running program and stored; a missing image or a blank page is
// read by nobody, and the second start says so by its exit code.
TEST(DeskProgramTest, ASecondStartHandsItsImageToTheRunningProgram) {
    if (!onX11())
        MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runningIn = home.filePath(u"calisan"_s);
    const QString scannerIn = home.filePath(u"tarayici"_s);
    ASSERT_TRUE(QDir().mkpath(runningIn));
    ASSERT_TRUE(QDir().mkpath(scannerIn));

    struct HandOver {
        const char* what;
        QStringList arguments;
        QString file; // the image the arguments name, written before the start; empty: none
        quint32 seed;
    };
    const QString underOnyuz = scannerIn + u"/ONYUZ/passport33.png"_s;
    const QString markedName = scannerIn + u"/a:ON:passport36.png"_s;
    const HandOver handOvers[] = {
        {"an absolute path under ONYUZ", {underOnyuz}, underOnyuz, 33},
        {"a relative path",
         {u"ONYUZ"_s, u"passport34.png"_s},
         scannerIn + u"/passport34.png"_s,
         34},
        {"\":ON:\" inside the name", {markedName}, markedName, 36},
    };
    // What the running program would read if it looked in its own folder.
    testkit::PageRecord decoy;
    ASSERT_TRUE(writePageAs(runningIn + u"/passport34.png"_s, 35, &decoy));

    QProcess running;
    running.setProcessChannelMode(QProcess::ForwardedChannels);
    running.setWorkingDirectory(runningIn);
    running.start(test::desktopProgram(), {u"--home"_s, home.path()});
    ASSERT_TRUE(running.waitForStarted());
    const QString registerFile = home.filePath(u"DB/KIMLIK.db"_s);
    auto storedSurnames = [&] {
        QStringList surnames;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"peek"_s);
            db.setDatabaseName(registerFile);
            if (db.open()) {
                QSqlQuery query(u"SELECT SOYADI FROM KIMLIK ORDER BY KIMLIKID"_s, db);
                while (query.next())
                    surnames << query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(u"peek"_s);
        return surnames;
    };
    auto secondStart = [&](const QStringList& arguments) {
        auto second = std::make_unique<QProcess>();
        second->setWorkingDirectory(scannerIn);
        second->start(test::desktopProgram(), QStringList{u"--home"_s, home.path()} + arguments);
        EXPECT_TRUE(second->waitForFinished(90000)) << arguments.join(u' ').toStdString();
        return second;
    };

    // The running program listens before it makes its register.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(registerFile); }, 60000));
    QStringList expected;
    for (const HandOver& h : handOvers) {
        SCOPED_TRACE(h.what);
        testkit::PageRecord page;
        ASSERT_TRUE(writePageAs(h.file, h.seed, &page));
        ASSERT_NE(page.value(u"EDIT_SOYADI"_s), decoy.value(u"EDIT_SOYADI"_s));
        // The second start ends once the running program has read and stored the page.
        const auto second = secondStart(h.arguments);
        EXPECT_EQ(second->exitCode(), 0);
        expected << page.value(u"EDIT_SOYADI"_s);
        EXPECT_EQ(storedSurnames(), expected);
    }

    // Nothing to read: a file that is not there, a page without a word on it.
    QImage blank(900, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(scannerIn + u"/bos.png"_s));
    for (const QString& nothing : {u"yok.png"_s, u"bos.png"_s}) {
        SCOPED_TRACE(nothing.toStdString());
        const auto unread = secondStart({nothing});
        EXPECT_EQ(unread->exitCode(), 2);
        EXPECT_EQ(storedSurnames(), expected);
    }
    EXPECT_EQ(running.state(), QProcess::Running);
    running.terminate();
    if (!running.waitForFinished(10000))
        running.kill();
}

} // namespace vardelto::test
