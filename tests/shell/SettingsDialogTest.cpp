/*
 * Drives the settings dialog and the zone kind editor it opens through their widgets, and compares
 * the files on disk before and after. The fixture fills a folder with five configuration files of
 * different encodings, leaves a sixth out, and puts fake devices behind a ScannerThread. Tests
 * that need another driver replace that thread before they build a dialog, because the dialog
 * starts its search by itself and reports the result later. Where a call blocks in a modal window,
 * a timer started beforehand plays the person and closes it.
 */
#include "shell/SettingsDialog.h"

#include "shell/KimlikTanimDialog.h"

#include "core/AppContext.h"
#include "core/IniCodec.h"
#include "core/SettingReader.h"
#include "platform/ScannerThread.h"
#include "support/AcquisitionFixture.h"
#include "support/Environment.h"
#include "support/FakeScanner.h"
#include "support/ImmutableFile.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace vardelto::testing {

using namespace Qt::StringLiterals;

namespace {

// Every file under the folder with its bytes, to see what a save changed.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Keyed by relative path, so two snapshots compare equal only with the same names and the same
    // bytes. Hidden files count too, which exposes leftovers of a save; folders have no entry of
    // their own.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        files[QDir(folder).relativeFilePath(path)] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// The tests store fake:1, the second entry, so a dialog that merely selected the first one would
// be noticed.
QList<ScannerInfo> twoScanners() {
    return {{u"fake:0"_s, u"Acme"_s, u"CardScan 2"_s, u"sheetfed scanner"_s},
            {u"fake:1"_s, u"Acme"_s, u"CardScan 3"_s, u"sheetfed scanner"_s}};
}

class SettingsDialogTest : public AcquisitionFixture {
protected:
    // The base fixture comes first, since the folder written to here is its own. The files must
    // exist before a test opens a dialog; a test that wants other contents writes them again
    // before that.
    void SetUp() override {
        AcquisitionFixture::SetUp();
        QDir(folder()).mkpath(u"Config"_s);
        write(u"Vardelto.Ini"_s, "[Common]\nDefault Scanner=fake:1\n[Genel]\nSube Adi=Merkez\n");
        write(u"Config/KimlikTanim.cfg"_s, "[PASAPORT]\nEDIT_ADI=10,20,30,40\n");
        // Saved by hand in the Turkish code page: "[Pencere]\nAdı=Misafir Kartı\n".
        write(u"Config/KimlikAktar1.cfg"_s, "[Pencere]\nAd\xfd=Misafir Kart\xfd\n");
        // Starts with the three bytes of a UTF-8 byte order mark, which must not appear in the
        // page and must still be in the file after a save that leaves this page alone.
        write(u"Config/BarkodluKimlikTanim.cfg"_s,
              "\xef\xbb\xbf[Kimlik Ref Alanlari]\nALMANYA=IDD\n");
        // KimlikAktar2.cfg is missing.
        write(u"Config/WebAktarim.cfg"_s, "[Web]\nEDIT_ADI=ad\n");
        // A test that wants other devices changes setup and then builds a new ScannerThread,
        // before it opens a dialog.
        setup.devices = twoScanners();
        scanner = std::make_unique<ScannerThread>(
            fakeScannerFactory(setup, std::make_shared<FakeScannerLog>()));
    }

    // Replaces the whole file; the bytes are on disk on return, because QFile closes in its
    // destructor. The path is appended directly, so folder() has to end with a slash. A failed
    // ASSERT leaves only this helper, not the calling test.
    void write(const QString& relative, const QByteArray& bytes) {
        QFile file(folder() + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the marker instead of a failure, so a comparison with
    // expected contents fails visibly.
    QByteArray read(const QString& relative) {
        QFile file(folder() + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Returns after the search has ended, so the list, the buttons and a possible message about
    // scanners are settled. Tests that look at the dialog during the search build it themselves.
    std::unique_ptr<TFImageAyar> openDialog() {
        auto dialog = std::make_unique<TFImageAyar>(m_app, *scanner);
        EXPECT_TRUE(waitUntil([&] { return !dialog->isSearching(); }));
        return dialog;
    }
    // The index is that of the tab: 0 Vardelto.Ini, 1 KimlikTanim.cfg, 2 KimlikAktar1.cfg, 3
    // BarkodluKimlikTanim.cfg, 4 KimlikAktar2.cfg, 5 WebAktarim.cfg. The cast needs the editor
    // itself to be the tab's widget, not a child of it.
    static QPlainTextEdit* page(TFImageAyar& dialog, int index) {
        return qobject_cast<QPlainTextEdit*>(
            dialog.findChild<QTabWidget*>(u"PageControl1"_s)->widget(index));
    }
    static QComboBox* scannerList(TFImageAyar& dialog) {
        return dialog.findChild<QComboBox*>(u"CB_TARAYICISEC"_s);
    }
    // Finds the button by its object name, so a renamed button has to be renamed here too.
    // QPushButton::click() does nothing while the button is disabled.
    static void click(TFImageAyar& dialog, const QString& name) {
        dialog.findChild<QPushButton*>(name)->click();
    }

    FakeScannerSetup setup;
    // Declared last, so it is destroyed before setup and before everything in the base fixture.
    // The dialogs are locals of the tests and are gone by then.
    std::unique_ptr<ScannerThread> scanner;
};

TEST_F(SettingsDialogTest, ShowsTheSixFilesAndTheStoredScanner) {
    auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), u"Ayarlar");
    auto* tabs = dialog->findChild<QTabWidget*>(u"PageControl1"_s);
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList captions = {u"Program Ayarları"_s,           u"Özel Kimlik Tanımları"_s,
                                  u"Aktarılan Form Tanımları"_s,   u"Barkodlu Kimlik Tanımları"_s,
                                  u"Aktarılan 2.Form Tanımları"_s, u"Aktarilan Web Form"_s};
    // In tab order: the third text has the code page byte FD turned into a dotless ı, the fourth
    // has lost its byte order mark, and the fifth is empty because its file does not exist.
    const QStringList texts = {
        u"[Common]\nDefault Scanner=fake:1\n[Genel]\nSube Adi=Merkez\n"_s,
        u"[PASAPORT]\nEDIT_ADI=10,20,30,40\n"_s,
        u"[Pencere]\nAdı=Misafir Kartı\n"_s,
        u"[Kimlik Ref Alanlari]\nALMANYA=IDD\n"_s,
        QString(),
        u"[Web]\nEDIT_ADI=ad\n"_s,
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(page(*dialog, i)->toPlainText(), texts[i]) << i;
    }
    QComboBox* list = scannerList(*dialog);
    ASSERT_EQ(list->count(), 2);
    // The entry carries the device name as its data, which is what the setting stores; the visible
    // text adds vendor and model, as in "Acme CardScan 3 (fake:1)".
    EXPECT_EQ(list->currentData().toString(), u"fake:1");
    EXPECT_EQ(list->currentText(), u"Acme CardScan 3 (fake:1)");
    // The missing KimlikAktar2.cfg gives an empty page and no message.
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(SettingsDialogTest, SavingWritesExactlyTheChangedFilesAndTheChosenScanner) {
    // Taken before the dialog opens, so a file changed by merely opening it would show as well.
    const QMap<QString, QByteArray> before = snapshot(folder());
    auto dialog = openDialog();
    page(*dialog, 1)
        ->setPlainText(u"[PASAPORT]\nEDIT_ADI=10,20,30,40\nEDIT_SOYADI=50,20,90,40\n"_s);
    page(*dialog, 5)->setPlainText(u"[Web]\nEDIT_ADI=adı\n"_s);
    // Moves the choice from the stored fake:1 to fake:0, so Vardelto.Ini must change although its
    // page was not edited.
    scannerList(*dialog)->setCurrentIndex(0);
    click(*dialog, u"btnKaydet"_s);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialogs.messages(), QStringList{u"Tarayıcı ve OCR Ayarlarınız Kaydedildi"_s});
    // Each checked file is taken out of the map; what remains must equal the old snapshot without
    // those three names. A new file, such as one made for the empty page, would therefore fail the
    // last comparison.
    QMap<QString, QByteArray> after = snapshot(folder());
    EXPECT_EQ(after.take(u"Config/KimlikTanim.cfg"_s),
              "[PASAPORT]\nEDIT_ADI=10,20,30,40\nEDIT_SOYADI=50,20,90,40\n");
    // The ı typed into the page is written as the two UTF-8 bytes C4 B1.
    EXPECT_EQ(after.take(u"Config/WebAktarim.cfg"_s), "[Web]\nEDIT_ADI=ad\xc4\xb1\n");
    EXPECT_EQ(readSettingText(m_app, SettingId::SeciliTarayici), u"fake:0");
    // Decoded instead of compared byte for byte, since only the survival of the other settings
    // matters here.
    const QString settings = decodeIniBytes(after.take(u"Vardelto.Ini"_s)).text;
    EXPECT_TRUE(settings.contains(u"Sube Adi=Merkez"_s)) << settings.toStdString();
    QMap<QString, QByteArray> untouched = before;
    untouched.remove(u"Config/KimlikTanim.cfg"_s);
    untouched.remove(u"Config/WebAktarim.cfg"_s);
    untouched.remove(u"Vardelto.Ini"_s);
    EXPECT_EQ(after, untouched) << "the code-page file, the marked file and the missing one stay";
}

// Three ways a save fails: a file was turned into a folder meanwhile (found before anything is
// replaced), the last file cannot be replaced (its rename fails after the files before it were
// replaced, which get their old content back), the folder of the definitions is read-only (its
// files cannot even be written beside).
TEST_F(SettingsDialogTest, AFailedSaveLeavesEveryFileAsItWasAndTheDialogOpen) {
    enum class Failure { FileIsFolder, FileImmutable, FolderReadOnly };
    for (Failure failure :
         {Failure::FileIsFolder, Failure::FileImmutable, Failure::FolderReadOnly}) {
        SCOPED_TRACE(int(failure));
        // Each round starts from the same two files; the first round leaves WebAktarim.cfg
        // removed, so it has to be created anew.
        write(u"Vardelto.Ini"_s, "[Common]\nDefault Scanner=fake:1\n[Genel]\nSube Adi=Merkez\n");
        write(u"Config/WebAktarim.cfg"_s, "[Web]\nEDIT_ADI=ad\n");
        // Messages pile up over the rounds, so only those after this count belong to the current
        // one.
        const qsizetype earlier = m_dialogs.messages().size();
        auto dialog = openDialog();
        page(*dialog, 0)->appendPlainText(u"[Yeni]\nAnahtar=1"_s);
        page(*dialog, 1)->appendPlainText(u"EDIT_SOYADI=50,20,90,40"_s);
        // This page has no file yet. Undoing the save means removing the new file, not restoring
        // an old one, which the check for KimlikAktar2.cfg below covers.
        page(*dialog, 4)->setPlainText(u"[Pencere2]\nAd=1\n"_s);
        page(*dialog, 5)->setPlainText(u"[Web]\nEDIT_ADI=yeni\n"_s);
        scannerList(*dialog)->setCurrentIndex(0);
        const QString web = folder() + u"Config/WebAktarim.cfg"_s;
        // Outlives the switch, because the file or folder has to stay immutable during the save
        // and the checks after it.
        std::unique_ptr<ImmutableFile> immutable;
        switch (failure) {
        case Failure::FileIsFolder:
            // Done after the dialog has read the file, so the save meets a folder where it expects
            // a file. The inner folder keeps that folder from being empty.
            ASSERT_TRUE(QFile::remove(web));
            ASSERT_TRUE(QDir(folder()).mkpath(u"Config/WebAktarim.cfg/eski"_s));
            break;
        case Failure::FileImmutable:
            immutable = std::make_unique<ImmutableFile>(web);
            if (!immutable->isSet())
                MISSING_ENVIRONMENT() << "a file system that can mark a file immutable";
            break;
        case Failure::FolderReadOnly:
            if (::geteuid() == 0) {
                // Root writes into read-only folders; an immutable folder refuses even root.
                immutable = std::make_unique<ImmutableFile>(folder() + u"Config"_s);
                if (!immutable->isSet())
                    MISSING_ENVIRONMENT() << "a file system that can mark a folder immutable";
            } else {
                // Without the write permission no file can be created or renamed in the folder,
                // while reading and entering it still work, which the snapshots need.
                QFile::setPermissions(folder() + u"Config"_s, QFile::ReadOwner | QFile::ExeOwner);
            }
            break;
        }
        // Taken after the obstacle is in place and just before the save, so any difference later
        // comes from the save alone.
        const QMap<QString, QByteArray> before = snapshot(folder());

        click(*dialog, u"btnKaydet"_s);

        EXPECT_NE(dialog->result(), QDialog::Accepted);
        const QStringList messages = m_dialogs.messages().mid(earlier);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(u"Ayarlar kaydedilemedi"_s))
            << messages.first().toStdString();
        // Covers the files replaced before the failure as well as temporary files left beside
        // them.
        EXPECT_EQ(snapshot(folder()), before);
        EXPECT_FALSE(QFile::exists(folder() + u"Config/KimlikAktar2.cfg"_s));
        // Neither the text added to the first page nor the new choice fake:0 may have reached the
        // settings file.
        EXPECT_EQ(read(u"Vardelto.Ini"_s),
                  "[Common]\nDefault Scanner=fake:1\n[Genel]\nSube Adi=Merkez\n");
        // Given up before the permissions are set, as an immutable folder refuses that change too,
        // and before the next round writes the file again.
        immutable.reset();
        QFile::setPermissions(folder() + u"Config"_s,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder must go, or the next round could not write a file under its name.
        if (failure == Failure::FileIsFolder) {
            ASSERT_TRUE(QDir(web).removeRecursively());
        }
    }
}

TEST_F(SettingsDialogTest, BulSelectsTheNextMatchOfTheShownPageAndWraps) {
    // Written before the dialog opens, because the page is filled from the file at that point. The
    // offsets below count characters of this text: "Kirmizi" starts at 1, "renk" at 10 and
    // "KIRMIZI" at 15.
    write(u"Config/KimlikTanim.cfg"_s, "[Kirmizi]\nrenk=KIRMIZI\nk\xc4\xb1rm\xc4\xb1z\xc4\xb1=1\n");
    auto dialog = openDialog();
    dialog->findChild<QTabWidget*>(u"PageControl1"_s)->setCurrentIndex(1);
    auto* search = dialog->findChild<QLineEdit*>(u"EBul"_s);
    QPlainTextEdit* editor = page(*dialog, 1);
    struct Step {
        const char* wanted;
        int start; // of the selection after the press, -1: nothing found
    };
    // "kırmızı" with dotless letters is no match of "kirmizi": only A–Z and a–z compare alike.
    const QList<Step> steps = {{"kirmizi", 1}, {"kirmizi", 15}, {"kirmizi", 1},
                               {"yok", -1},    {"RENK", 10},    {"", -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wanted);
        const QTextCursor was = editor->textCursor();
        search->setText(QString::fromUtf8(step.wanted));
        click(*dialog, u"btnBul"_s);
        if (step.start < 0) {
            EXPECT_EQ(editor->textCursor(), was) << "nothing found: the selection stays";
            continue;
        }
        EXPECT_EQ(editor->textCursor().selectionStart(), step.start);
        // The selection spans exactly the match, 7 characters for "kirmizi".
        EXPECT_EQ(editor->textCursor().selectedText().size(), search->text().size());
    }
    EXPECT_TRUE(page(*dialog, 0)->textCursor().selectedText().isEmpty())
        << "only the shown page is searched";
    // Enter in the search box searches, and never saves or closes.
    dialog->show();
    search->setText(u"kirmizi"_s);
    QTest::keyClick(search, Qt::Key_Return);
    // The last match was "renk" at 10 to 14, so the next "kirmizi" from there is the one at 15.
    EXPECT_EQ(editor->textCursor().selectionStart(), 15);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(read(u"Config/KimlikTanim.cfg"_s),
              "[Kirmizi]\nrenk=KIRMIZI\nk\xc4\xb1rm\xc4\xb1z\xc4\xb1=1\n");
}

TEST_F(SettingsDialogTest, NoScannerIsReportedAndTheStoredChoiceStays) {
    // The thread is built anew with the empty list before the dialog starts its search.
    setup.devices.clear();
    scanner = std::make_unique<ScannerThread>(
        fakeScannerFactory(setup, std::make_shared<FakeScannerLog>()));
    auto dialog = openDialog();
    EXPECT_EQ(scannerList(*dialog)->count(), 0);
    EXPECT_EQ(m_dialogs.messages(), QStringList{u"Bağlı Tarayıcı Bulunamadı!"_s});
    EXPECT_TRUE(dialog->save());
    // With nothing to choose from, a successful save must not overwrite the stored fake:1 with an
    // empty choice.
    EXPECT_EQ(read(u"Vardelto.Ini"_s),
              "[Common]\nDefault Scanner=fake:1\n[Genel]\nSube Adi=Merkez\n");
}

// A driver layer whose device list answers only when the test lets it.
class SlowBackend final : public ScannerBackend {
public:
    explicit SlowBackend(std::shared_ptr<QSemaphore> answer)
        : m_answer(std::move(answer)) {}
    QList<ScannerInfo> devices() override {
        // One release lets one listing answer. The wait is bounded, so the listing also ends when
        // a test stops before releasing.
        m_answer->tryAcquire(1, kTestWaitMs);
        return twoScanners();
    }
    std::unique_ptr<ScannerDevice> open(const QString&, QString& error) override {
        error = u"yok"_s;
        return nullptr;
    }

private:
    // Shared with the test and the factory, so the semaphore lives as long as any of them may
    // still use it.
    std::shared_ptr<QSemaphore> m_answer;
};

TEST_F(SettingsDialogTest, TheListIsSoughtWithoutWaitingAndTheDialogShowsIt) {
    auto answer = std::make_shared<QSemaphore>();
    scanner =
        std::make_unique<ScannerThread>([answer] { return std::make_unique<SlowBackend>(answer); });
    // Built directly, since openDialog() would wait for the search to end, and it cannot end
    // before the release below.
    TFImageAyar dialog(m_app, *scanner);
    // Attached after construction without missing a signal: the semaphore starts at zero, so the
    // first listing is still held back.
    QSignalSpy listed(&dialog, &TFImageAyar::scannersListed);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isSearching()) << "the dialog is there before the list";
    EXPECT_EQ(scannerList(dialog)->placeholderText(), u"Tarayıcılar aranıyor…");
    EXPECT_EQ(scannerList(dialog)->count(), 0);
    // The refresh button is off while a search runs, which keeps a second one from being started
    // by it.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(u"btnYenile"_s)->isEnabled());
    answer->release();
    ASSERT_TRUE(waitUntil([&] { return listed.count() == 1; }));
    EXPECT_EQ(scannerList(dialog)->count(), 2);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(u"btnYenile"_s)->isEnabled());

    // Released before the click, so the second listing finds its permit waiting and need not be
    // held back again.
    answer->release();
    click(dialog, u"btnYenile"_s);
    ASSERT_TRUE(waitUntil([&] { return listed.count() == 2; }));
    EXPECT_EQ(scannerList(dialog)->count(), 2) << "a refresh lists every scanner once";
}

// A driver layer that breaks while it lists its devices.
class BrokenBackend final : public ScannerBackend {
public:
    // The exception must not escape to the test or leave the dialog searching for ever; the next
    // test expects the same outcome as for an empty list.
    QList<ScannerInfo> devices() override { throw std::runtime_error("sane_get_devices"); }
    std::unique_ptr<ScannerDevice> open(const QString&, QString& error) override {
        error = u"yok"_s;
        return nullptr;
    }
};

TEST_F(SettingsDialogTest, ADriverFailingWhileListingEndsTheSearchAsNoScanner) {
    scanner = std::make_unique<ScannerThread>([] { return std::make_unique<BrokenBackend>(); });
    auto dialog = openDialog();
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_EQ(scannerList(*dialog)->count(), 0);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"btnYenile"_s)->isEnabled());
    EXPECT_EQ(m_dialogs.messages(), QStringList{u"Bağlı Tarayıcı Bulunamadı!"_s});
}

TEST_F(SettingsDialogTest, AyarlariGosterReloadsRunsTheScreenStepAndReportsTheScanner) {
    bool closed = false;
    // The person leaves the dialog without saving; the deadline keeps a missing dialog from
    // hanging the run.
    QTimer closer;
    QDeadlineTimer deadline(kTestWaitMs);
    // AyarlariGoster returns only after its modal dialog is closed, so this runs from the dialog's
    // own event loop. Until the dialog is up and its search is over, a tick does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<TFImageAyar*>(QApplication::activeModalWidget());
        if (shown && !shown->isSearching()) {
            shown->findChild<QPushButton*>(u"btnCik"_s)->click();
            // Set only on the regular way out; a window closed by the deadline leaves it false and
            // fails the test.
            closed = true;
        } else if (deadline.hasExpired() && QApplication::activeModalWidget()) {
            QApplication::activeModalWidget()->close();
        }
    });
    closer.start(10);
    int screenSteps = 0;
    const QString status = AyarlariGoster(m_app, *scanner, nullptr, [&] { ++screenSteps; });
    // Stopped before the checks, so that it cannot press anything in a later window.
    closer.stop();
    EXPECT_TRUE(closed);
    // The step runs exactly once, even though the dialog was left without saving.
    EXPECT_EQ(screenSteps, 1);
    EXPECT_EQ(status, u"Seçili Tarayıcı : fake:1 Çözünürlük : 300");
    EXPECT_EQ(m_status.texts().last(), status);
    EXPECT_EQ(m_app.settings.SubeAdi, u"Merkez") << "the settings were read again";
}

TEST_F(SettingsDialogTest, ADoubleClickOnTheZoneKindsOpensTheirEditorAndThePageShowsItsChanges) {
    auto dialog = openDialog();
    QPlainTextEdit* zoneKinds = page(*dialog, 3);
    QStringList listed;
    // The person adds a kind in the editor and closes it; the deadline closes a stuck dialog.
    QTimer person;
    QDeadlineTimer deadline(kTestWaitMs);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<TFKimlikTanim*>(QApplication::activeModalWidget());
        if (editor) {
            // The names are collected before the new kind is added, so the list shows what the
            // editor read from the file.
            for (int i = 0; i < editor->findChild<QListWidget*>(u"lstKimliks"_s)->count(); ++i)
                listed << editor->findChild<QListWidget*>(u"lstKimliks"_s)->item(i)->text();
            // The answer has to be ready before the action is triggered, because the action asks
            // for the name of the new kind.
            m_dialogs.answerInput(u"ISVEC"_s);
            editor->findChild<QAction*>(u"mnuYeniEkle"_s)->trigger();
            // Ends the modal editor, which lets the double click below return.
            editor->reject();
        } else if (deadline.hasExpired() && QApplication::activeModalWidget()) {
            QApplication::activeModalWidget()->close();
        }
    });
    person.start(10);
    // Sent to the viewport, which is where a QPlainTextEdit receives its mouse events. The call
    // blocks while the editor is open, so the timer must already be running.
    QTest::mouseDClick(zoneKinds->viewport(), Qt::LeftButton);
    person.stop();
    EXPECT_EQ(listed, QStringList{u"ALMANYA"_s});
    // The new kind stands in the reference list with an empty text until somebody fills it in.
    EXPECT_TRUE(zoneKinds->toPlainText().contains(u"ISVEC=\n"_s)) << "read again";
    EXPECT_TRUE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("[ISVEC DEFAULTS]"));

    // Saving the dialog now keeps what the editor wrote.
    click(*dialog, u"btnKaydet"_s);
    EXPECT_TRUE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("[ISVEC Patterns]"));
}

TEST_F(SettingsDialogTest, TheZoneKindEditorWaitsForChangesOfThePageToBeSaved) {
    auto dialog = openDialog();
    page(*dialog, 3)->appendPlainText(u"YENI=XYZ"_s);
    // Read after the edit but before the call, so it shows the file without the typed line.
    const QByteArray before = read(u"Config/BarkodluKimlikTanim.cfg"_s);
    // No timer closes a window in this test, so the call has to return by itself, with the message
    // and without opening the editor.
    dialog->KimlikTanimAc();
    EXPECT_EQ(m_dialogs.messages().last(),
              u"Barkodlu Kimlik Tanımları sayfasındaki değişiklikleri önce kaydedin."_s);
    EXPECT_TRUE(page(*dialog, 3)->toPlainText().endsWith(u"YENI=XYZ"_s));
    EXPECT_EQ(read(u"Config/BarkodluKimlikTanim.cfg"_s), before);
}

TEST_F(SettingsDialogTest, TheZoneKindEditorsGridsAndReferenceBoxWriteTheFile) {
    const QString file = folder() + u"Config/BarkodluKimlikTanim.cfg"_s;
    // Used without the settings dialog and not modal, so the test can work on its widgets
    // directly.
    TFKimlikTanim editor(m_app, file);
    editor.show();
    editor.selectKind(u"ALMANYA"_s);
    EXPECT_EQ(editor.findChild<QLabel*>(u"lblBaslik"_s)->text(), u"ALMANYA");
    auto* reference = editor.findChild<QLineEdit*>(u"txtBaslik"_s);
    EXPECT_EQ(reference->text(), u"IDD");
    QTableWidget* defaults = editor.grid(ZoneKindSection::Defaults);
    EXPECT_EQ(defaults->objectName(), u"mdDefaults");
    // The file has no [ALMANYA DEFAULTS] section yet, so the grid has no stored row to show.
    ASSERT_EQ(defaults->rowCount(), 1) << "only the row for a new key";

    // A new row posted, then its value changed.
    defaults->item(0, 1)->setText(u"D"_s);
    // The key comes after the value, so the row is complete once it has a key, and the file must
    // hold UYRUK=D right away.
    defaults->item(0, 0)->setText(u"UYRUK"_s);
    EXPECT_TRUE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("[ALMANYA DEFAULTS]\nUYRUK=D"));
    // The grid gains its next empty row only later; the items are looked up again after the wait
    // instead of being kept across it.
    ASSERT_TRUE(waitUntil([&] { return defaults->rowCount() == 2; }));
    defaults->item(0, 1)->setText(u"DEU"_s);
    // The key keeps its row and its value is replaced, from UYRUK=D to UYRUK=DEU.
    EXPECT_TRUE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("UYRUK=DEU"));

    // The row deleted with its key.
    ASSERT_TRUE(waitUntil([&] { return defaults->item(0, 1)->text() == u"DEU"_s; }));
    // The delete action is meant for the current row, so that row is chosen first. The action is
    // found by its place, as the first one of the grid.
    defaults->setCurrentCell(0, 0);
    defaults->actions().first()->trigger();
    EXPECT_FALSE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("UYRUK="));
    EXPECT_EQ(defaults->rowCount(), 1);

    // The reference text only when the person changed it.
    reference->setFocus();
    // Typed as key events, because QLineEdit does not count setText() as an edit by the person.
    // The X goes to the end of IDD, which gives IDDX once Return is pressed.
    QTest::keyClicks(reference, u"X"_s);
    QTest::keyClick(reference, Qt::Key_Return);
    EXPECT_TRUE(read(u"Config/BarkodluKimlikTanim.cfg"_s).contains("ALMANYA=IDDX"));

    // A sample card beside the grids; a file that is no picture shows nothing.
    auto* panel = editor.findChild<QWidget*>(u"pnlResim"_s);
    // isVisible() is true only when the window itself is shown, which is why the editor was shown
    // at the start.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(editor.showSample(folder() + u"Vardelto.Ini"_s));
    EXPECT_FALSE(panel->isVisible());
    // A real picture, written as PNG by its file ending, in contrast to the text file refused just
    // before.
    QImage card(320, 200, QImage::Format_RGB32);
    card.fill(Qt::white);
    ASSERT_TRUE(card.save(folder() + u"kart.png"_s));
    EXPECT_TRUE(editor.showSample(folder() + u"kart.png"_s));
    EXPECT_TRUE(panel->isVisible());
    // Showing the sample also brings the window to this fixed width, so that the panel fits beside
    // the grids.
    EXPECT_EQ(editor.width(), 1300);
}

} // namespace

} // namespace vardelto::testing
