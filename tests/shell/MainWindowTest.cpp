// The receptionist's desk without OCR: the commands, the edit boxes bound to the record, the marks
// as the person types, the mirrors, saving what was typed, the close question.
#include "shell/DeskFixture.h"

#include "fields/FieldCatalogue.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterListModel.h"
#include "shell/RegisterListPanel.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <QLabel>
#include <QPalette>
#include <QSet>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// One row of the command table. A row whose key is {} demands that the command has no shortcut,
// because an empty QKeySequence equals only another empty one.
struct CommandCase {
    const char* name;
    QString caption;
    QKeySequence key;
};

} // namespace

using MainWindowTest = DeskFixture;

// The commands are found by object name, and the captions are compared letter for letter: the
// ampersand of a mnemonic counts, and so does the space at the end of "Aktarılacaklar Renkli ".
TEST_F(MainWindowTest, EveryCommandHasItsCaptionAndKey) {
    const QList<CommandCase> cases = {
        {"SBTara", u"&Tara"_s, QKeySequence(Qt::Key_F2)},
        {"SBKaydet", u"Kaydet"_s, QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {"LBAktar", u"Aktar"_s, QKeySequence(Qt::Key_F3)},
        {"SBAra", u"Yazdır"_s, QKeySequence(Qt::Key_F4)},
        {"LBTemizle", u"Temizle"_s, QKeySequence(Qt::Key_F5)},
        {"SBSadeceOCR", u"Tekrar &Oku"_s, QKeySequence(Qt::Key_F6)},
        {"LBKapat", u"Kapat"_s, QKeySequence(Qt::Key_F11)},
        {"mnuKameradan", u"Kameradan Tara"_s, {}},
        {"BBDosyadanSec", u"&Dosyadan Seç"_s, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"LblAktar2", u"Aktar 2"_s, {}},
        {"mnuAktarB2", u"Aktar 2"_s, {}},
        {"BtnKKart", u"Ek Kartlar"_s, {}},
        {"bbSadeceKaydet", u"Sadece Kaydet"_s, {}},
        {"bbototani", u"Otomatik Tanı"_s, {}},
        {"SBZoom", u"Ekrana Sığdır"_s, {}},
        {"SBRotate", u"Resmi Döndür"_s, {}},
        {"sbCrop", u"Resmi Kırp"_s, {}},
        {"bbSadeceAktarilacaklar", u"Sadece Aktarılacaklar"_s, {}},
        {"bbAktarRenkli", u"Aktarılacaklar Renkli "_s, {}},
        {"bbSilinenler", u"Silinenleri Göster"_s, {}},
        {"SBAyar", u"Genel Ayarlar"_s, {}},
        {"SBYazdirDesign", u"Çıktı Dizaynı"_s, {}},
        {"bbDBBag", u"DB Bağlantısı"_s, {}},
        {"mnuDBAktar", u"Veritabanı Aktar"_s, {}},
        {"mnuImport", u"Dış Dosyadan İçeri Aktar"_s, {}},
        {"mnuChangeArv", u"Arşiv Yolunu Değiştir"_s, {}},
        {"mnuBakimYap", u"Bakım Yap"_s, {}},
        {"mnuMailDB", u"Mail List DB Seç"_s, {}},
        {"sbDBBaglanti", u"Otel DB Bağlantısı"_s, {}},
        {"sbGonderilecekForm", u"Gönderilecek Form"_s, {}},
        {"cbHizli", u"Hızlı Mod Aktif"_s, {}},
        {"bbTanit", u"Form Tanıt"_s, {}},
        {"cbOdaNoSor", u"OdaNo Sor"_s, {}},
        {"cbEksik", u"Eksikler Renkli"_s, {}},
        {"bbSadeceEksikler", u"Sadece Eksikleri Göster"_s, {}},
        {"bbScanner", u"Scanner Kontrol"_s, {}},
        {"mnuTusDizini", u"Tuş Dizini Algıla"_s, {}},
        {"cbTema", u"Her Gün Yeni Bir Tema"_s, {}},
        {"bbKlavuz", u"Kullanma Klavuzu"_s, {}},
        {"bbEgitimFilmi", u"Eğitim Filmi"_s, {}},
        {"bbSonGuncelleme", u"Son Güncellemeler"_s, {}},
        {"bbOnline", u"Online Destek Hattı"_s, {}},
        {"bbEmail", u"Görüşlerinizi İletin"_s, {}},
        {"dxBarButton1", u"Tanımlamalar"_s, {}},
        {"dxBarButton5", u"Programı Kapat"_s, {}},
    };
    for (const CommandCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        auto* action = window->findChild<QAction*>(QLatin1String(expected.name));
        // Stops the test here, since the next two lines go through the pointer. The trace above
        // names the command that was not found.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), expected.caption);
        EXPECT_EQ(action->shortcut(), expected.key);
    }
    const QStringList tabs = {u"İşlemler"_s, u"Tanımlamalar"_s, u"Yardım"_s};
    // The count comes first, so a tab too many fails as well; the loop alone would see just the
    // three names it knows.
    ASSERT_EQ(window->commands().count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(window->commands().tabText(i), tabs[i]);
    EXPECT_EQ(window->windowTitle(), u"Vardelto V3.2"_s);
    EXPECT_EQ(window->objectName(), u"FKimlikTara3"_s);
    EXPECT_TRUE(command("cbHizli")->isCheckable());
}

TEST_F(MainWindowTest, TheShowStepSetsTheCommandsAsTheSettingsSay) {
    // Transfer method 4 (the default): Aktar is a plain button; "Aktar 2" is not on the bar.
    EXPECT_TRUE(command("LBAktar")->isEnabled());
    EXPECT_EQ(command("LBAktar")->menu(), nullptr);
    // The button on the bar is asked, not the action: a command may exist and be found by name
    // while its button is not shown.
    EXPECT_FALSE(window->commands().button(u"LblAktar2"_s)->isVisible());
    for (const char* usable : {"SBTara", "SBKaydet", "SBAra", "LBTemizle", "SBSadeceOCR", "SBZoom",
                               "SBRotate", "sbCrop", "SBAyar", "mnuDBAktar", "LBKapat"}) {
        SCOPED_TRACE(usable);
        EXPECT_TRUE(command(usable)->isEnabled());
        EXPECT_TRUE(command(usable)->isVisible());
    }
    // Compared with the setting rather than with a fixed true or false, so the check holds
    // whichever way the fixture's settings stand.
    EXPECT_TRUE(command("cbHizli")->isChecked() == app->settings.AcilistaHizliModAktif);
}

// "Tuş Dizini Algıla" opens the recorder beside the window, once however often it is asked.
TEST_F(MainWindowTest, TheRecorderCommandOpensOneRecorder) {
    ASSERT_TRUE(command("mnuTusDizini")->isEnabled());
    command("mnuTusDizini")->trigger();
    command("mnuTusDizini")->trigger();
    // A window of its own can still be a QObject child of the main window, so findChildren sees
    // the recorder. Two triggers that made two recorders would give two entries.
    const QList<QWidget*> recorders = window->findChildren<QWidget*>(u"FTusDizini"_s);
    ASSERT_EQ(recorders.size(), 1);
    EXPECT_TRUE(recorders[0]->isVisible());
    EXPECT_TRUE(recorders[0]->isWindow());
    EXPECT_EQ(recorders[0]->windowTitle(), u"Tuş Dizini Oluştur"_s);
    EXPECT_TRUE(window->isEnabled()); // not modal: the person goes on using the window
    recorders[0]->close();
}

// Driven by the catalogue: a field added there without a box of the same name in the window fails
// here, with no change to the test.
TEST_F(MainWindowTest, EveryFieldHasItsCaptionedBox) {
    for (const FieldInfo& field : fieldCatalogue()) {
        SCOPED_TRACE(field.name.toStdString());
        LabelledEdit* box = window->findChild<LabelledEdit*>(field.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->captionLabel()->text(), fieldLabel(field));
    }
}

// Goes both ways between record and box: a value set in the record must appear in the box, and a
// value typed into the box must reach the record before it is saved.
TEST_F(MainWindowTest, WhatThePersonTypesIsWhatTheRegisterKeeps) {
    window->record().fields().setText(u"EDIT_ADI"_s, u"AHMFT"_s);
    window->record().fields().setText(u"EDIT_SOYADI"_s, u"YILMAZ"_s);
    EXPECT_EQ(edit("EDIT_ADI")->text(), u"AHMFT"_s);

    typeInto("EDIT_ADI", u"AHMET"_s);
    EXPECT_EQ(window->record().fields().text(u"EDIT_ADI"), u"AHMET"_s);
    // Taken before the key is pressed, as the check is that "Kaydet" adds exactly one row, not how
    // many the register holds.
    const int before = rowCount();
    // Ctrl+F2 is the shortcut of "Kaydet", so this saves through the window's own command and not
    // by a direct call.
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(rowCount(), before + 1);
    EXPECT_EQ(lastRow("ADI").toString(), u"AHMET"_s);
    EXPECT_EQ(lastRow("SOYADI").toString(), u"YILMAZ"_s);
    // A record without faults is saved without a message; if one did come up, its text is printed
    // with the failure.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST_F(MainWindowTest, ACorrectionIsSavedBeforeTheRecordMakesWayForAnother) {
    window->record().fields().setText(u"EDIT_SOYADI"_s, u"OZTURK"_s);
    // The first save gives the record its row and its KIMLIKID. What is typed afterwards is a
    // correction to that row, not a new guest.
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    const int rows = rowCount();
    const QString id = lastRow("KIMLIKID").toString();

    typeInto("EDIT_SOYADI", u"ÖZTÜRK"_s);
    QTest::keyClick(window.get(), Qt::Key_F5); // "Temizle": the next guest
    EXPECT_EQ(edit("EDIT_SOYADI")->text(), QString());
    // The same number of rows and the same KIMLIKID, together with the new surname, show that the
    // row was updated and not inserted a second time.
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(lastRow("KIMLIKID").toString(), id);
    EXPECT_EQ(lastRow("SOYADI").toString(), u"ÖZTÜRK"_s);

    // Nothing typed since: clearing again saves nothing.
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(rowCount(), rows);
}

// Types good and bad values into two checked boxes and reads background and tooltip after each
// one, without saving in between: the mark has to follow the typing itself.
TEST_F(MainWindowTest, MarksShowAsThePersonTypes) {
    // The base colour of the parent, which a box without a mark shows too. This local hides the
    // fixture's member of the same name, which is why the window is written this->window further
    // down.
    const QColor window = edit("EDIT_TCNO")->parentWidget()->palette().color(QPalette::Base);
    // Reads the palette anew at each call, because typing changes it; a colour kept from earlier
    // would be out of date.
    auto background = [this](const char* name) {
        return edit(name)->palette().color(QPalette::Base);
    };
    // What the person typed and found plausible: typed by hand, no fault.
    const QColor typed = standingColour(FieldStanding::Typed, FieldMark::Normal, window);
    // The identity number is checked while typing on the Turkish identity card.
    this->window->record().fields().setText(u"EDIT_BELGETIPI"_s, u"NÜFUS CUZDANI"_s);
    // Digits 1, 3, 5, 7 and 9 add up to 25 and digits 2, 4, 6 and 8 to 20. 25 * 7 - 20 = 155 asks
    // for a tenth digit of 5, but it is 0, so the number is faulty.
    typeInto("EDIT_TCNO", u"12345678901"_s);
    EXPECT_EQ(background("EDIT_TCNO"), markColour(FieldMark::FaultyTyping, window));
    EXPECT_EQ(edit("EDIT_TCNO")->toolTip(), u"kontrol hanesi tutmuyor"_s);
    // Here the sums are 2 and 0: 2 * 7 - 0 = 14 asks for a tenth digit of 4, and the first ten
    // digits add up to 6, the last digit. Both hold, so the fault goes and the box is merely
    // typed.
    typeInto("EDIT_TCNO", u"10000000146"_s);
    EXPECT_EQ(background("EDIT_TCNO"), typed);
    EXPECT_EQ(edit("EDIT_TCNO")->toolTip(), u"elle yazıldı"_s);

    // A birth date is checked as it is typed.
    typeInto("EDIT_DOGUMTARIHI", u"05.09.1981"_s);
    EXPECT_EQ(background("EDIT_DOGUMTARIHI"), typed);
    // The same day as above without its leading zeros. The day exists, so it is the form
    // DD.MM.YYYY that is missed here.
    typeInto("EDIT_DOGUMTARIHI", u"5.9.1981"_s);
    EXPECT_EQ(background("EDIT_DOGUMTARIHI"), QColor(255, 0, 0));
    EXPECT_EQ(edit("EDIT_DOGUMTARIHI")->toolTip(), u"GG.AA.YYYY biçiminde bir tarih değil"_s);
    QTest::keyClick(this->window.get(), Qt::Key_F5);
    // Emptying the screen takes the mark away with the value; the box must not keep the red of the
    // guest before.
    EXPECT_EQ(background("EDIT_DOGUMTARIHI"), window);
}

TEST_F(MainWindowTest, StayBoxesMirrorEachOtherAsThePersonTypes) {
    // The box typed into stands first, the one that has to follow second. The room number is
    // listed in both directions.
    const QList<std::pair<const char*, const char*>> pairs = {{"EDIT_ODANO", "E_ODANO"},
                                                              {"E_ODANO", "EDIT_ODANO"},
                                                              {"E_CIN", "EDIT_CITARIHI"},
                                                              {"EDIT_COUTTARIHI", "E_COUT"}};
    for (const auto& [typed, mirror] : pairs) {
        SCOPED_TRACE(typed);
        // The last four characters of the box's name and "12": E_CIN is given "_CIN12". That is no
        // date, yet the mirror has to show it just as it was typed.
        const QString text = QString::fromLatin1(typed).right(4) + u"12"_s;
        typeInto(typed, text);
        EXPECT_EQ(edit(mirror)->text(), text);
    }
}

// Rows saved through the window as a person would: the fields set, then "Kaydet", then "Temizle".
static void saveGuest(DeskFixture& desk, MainWindow& window, const QString& name, int faults) {
    FieldSet& fields = window.record().fields();
    fields.setText(u"EDIT_ADI"_s, name);
    QTest::keyClick(&window, Qt::Key_F2, Qt::ControlModifier);
    // Comes after the save, since the count belongs to a row that must already be in the register.
    desk.setFaults(faults);
    // Empties the screen, so the next name starts a record of its own instead of correcting the
    // one just saved.
    QTest::keyClick(&window, Qt::Key_F5);
}

TEST_F(MainWindowTest, TheCommandBarsSwitchesFilterAndColourTheList) {
    saveGuest(*this, *window, u"TEMIZ"_s, 0);
    saveGuest(*this, *window, u"HATALI"_s, 3);
    // The reference is kept through the whole test, so the switches have to change what this same
    // model lists.
    QAbstractItemModel& list = *window->listPanel().grid()->model();
    auto listedNames = [&] {
        const int adi = registerColumnIndex(u"ADI");
        // The model's columns are asked for by the register's index, which does not depend on how
        // the grid arranges them.
        QStringList names;
        for (int row = 0; row < list.rowCount(); ++row)
            names << list.index(row, adi).data().toString();
        return names;
    };
    // The row is looked up by name at each call, because a filter may move it. The name must be
    // listed at that moment, else indexOf gives -1 and there is no row to ask.
    auto colourOf = [&](const QString& name) {
        const int row = listedNames().indexOf(name);
        return RowColour(list.index(row, 0).data(RegisterListModel::RowColourRole).toInt());
    };
    EXPECT_EQ(listedNames(), (QStringList{u"TEMIZ"_s, u"HATALI"_s}));
    // A row with faults stands out with every switch off, light red, and says why (the fault
    // counts set behind the window's back are listed once the list is read again).
    window->listPanel().refresh();
    EXPECT_EQ(colourOf(u"HATALI"_s), RowColour::Faulty);
    EXPECT_EQ(colourOf(u"TEMIZ"_s), RowColour::Normal);
    const int faultyRow = listedNames().indexOf(u"HATALI"_s);
    EXPECT_EQ(list.index(faultyRow, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 205, 205));
    // The 3 is the count that saveGuest gave to this guest.
    EXPECT_EQ(list.index(faultyRow, 3).data(Qt::ToolTipRole).toString(), u"3 alan hatalı"_s);
    EXPECT_FALSE(
        list.index(listedNames().indexOf(u"TEMIZ"_s), 3).data(Qt::BackgroundRole).isValid());

    // With this switch on, the same row goes from light red to full red, while the row without
    // faults stays as it was.
    command("cbEksik")->trigger();
    EXPECT_EQ(colourOf(u"HATALI"_s), RowColour::Red);
    EXPECT_EQ(colourOf(u"TEMIZ"_s), RowColour::Normal);
    command("bbSadeceEksikler")->trigger();
    EXPECT_EQ(listedNames(), QStringList{u"HATALI"_s});
    // The command is a toggle: the second trigger lifts the filter and both rows are back.
    command("bbSadeceEksikler")->trigger();
    EXPECT_EQ(listedNames().size(), 2);
}

TEST_F(MainWindowTest, ACorrectionIsSavedBeforeAnotherListedRowIsShown) {
    saveGuest(*this, *window, u"BIRINCI"_s, 0);
    saveGuest(*this, *window, u"IKINCI"_s, 0);
    QTableView* grid = window->listPanel().grid();
    const int adi = registerColumnIndex(u"ADI");
    // Making a row current is what puts it on the screen, as a click into the grid would.
    grid->setCurrentIndex(grid->model()->index(0, adi));
    ASSERT_EQ(edit("EDIT_ADI")->text(), u"BIRINCI"_s);

    typeInto("EDIT_ADI", u"BİRİNCİ"_s);
    // Leaving the row has to write the typed name first; after this line the boxes hold the other
    // guest and the correction would be lost.
    grid->setCurrentIndex(grid->model()->index(1, adi));
    EXPECT_EQ(edit("EDIT_ADI")->text(), u"IKINCI"_s);
    // Coming back reads the row again, so the dotted capitals seen in the box can come only from
    // what was saved.
    grid->setCurrentIndex(grid->model()->index(0, adi));
    EXPECT_EQ(edit("EDIT_ADI")->text(), u"BİRİNCİ"_s);
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(MainWindowTest, ClosingAsksAndOnlyYesCloses) {
    dialogs.answerConfirm(false);
    // QWidget::close returns false when the close event is refused, so the answer No is seen both
    // here and in the window staying visible.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    dialogs.answerConfirm(true);
    EXPECT_TRUE(window->close());
    // value(0) gives an empty string if nothing was asked, so a missing question fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(dialogs.questions().value(0), u"Program kapatılacak ; Emin misiniz ?"_s);
}

TEST_F(MainWindowTest, VisitorPanelOnlyInVisitorMode) {
    // The panel is built in this mode too and can be found by name; it is merely not shown.
    EXPECT_FALSE(window->findChild<QWidget*>(u"pnlZiyaretci"_s)->isVisible());
}

TEST_F(MainWindowTest, TargetFormCommandKeepsTheWindowAndReadsTheMappingAgain) {
    ASSERT_TRUE(command("sbGonderilecekForm")->isEnabled());
    EXPECT_TRUE(window->mapping().isEmpty());
    // What the dialog's "Kaydet" would leave, written meanwhile; then "Kapat".
    bool shownMeanwhile = false;
    // Queued before the command runs, because trigger() does not return while the modal dialog is
    // open. The dialog's own event loop fires the timer, and the lambda then acts as the person in
    // front of it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"Form Ayarla"_s);
        shownMeanwhile = window->isVisible() && !window->isMinimized();
        QFile file(app->settings.KimlikAktarIni);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two lines, one of them without a value. ADI maps to "text 1;3"; SOYADI stays in the
        // mapping with nothing after it, which is why two entries are expected below.
        file.write("ADI=text 1;3\r\nSOYADI=\r\n");
        file.close();
        app->ini.WriteIniFile(u"Vardelto"_s, u"Aktarim"_s, u"Aktarilacak Form Class"_s,
                              u"FrontOffice"_s);
        // Left by "Kapat", so the window has to read mapping and settings again however the dialog
        // was closed.
        dialog->findChild<QPushButton*>(u"btnKapat"_s)->click();
    });
    command("sbGonderilecekForm")->trigger();
    // An ASSERT inside the lambda leaves just the lambda. The flag is then still false, so a
    // dialog that was never found fails here too.
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->mapping().size(), 2);
    EXPECT_EQ(window->mapping()[0], (MappingLine{u"ADI"_s, u"text 1;3"_s}));
    EXPECT_EQ(app->settings.PostPencereClass, u"FrontOffice"_s);
}

// Each box says where its field came from: its background and a tooltip saying why.
TEST_F(MainWindowTest, TheMarksFollowTheEvidenceOfEachField) {
    FieldSet& fields = window->record().fields();
    {
        // Values set while this writer lives count as read from the zone. The braces end it, so
        // the source does not spill over to the fields set afterwards.
        const FieldSet::Writer zone(fields, FieldSource::Zone);
        fields.setText(u"EDIT_SOYADI"_s, u"ERIKSSON"_s);
        fields.setText(u"EDIT_PASS_NO"_s, u"L898902C4"_s);
        fields.setReadFault(u"EDIT_PASS_NO"_s);
    }
    {
        const FieldSet::Writer page(fields, FieldSource::Page);
        fields.setText(u"EDIT_DOGUMYERI"_s, u"STOCKHOLM"_s);
    }
    fields.setText(u"EDIT_CITARIHI"_s, u"01.06.2030"_s); // the program's own
    typeInto("EDIT_TEL", u"0532"_s);

    const QColor window = edit("EDIT_TEL")->parentWidget()->palette().color(QPalette::Base);
    const struct {
        const char* name;
        QColor background;
        QString tooltip;
    } cases[] = {
        {"EDIT_SOYADI", standingColour(FieldStanding::Sure, FieldMark::Normal, window),
         u"MRZ'den okundu, kontrolleri tutuyor"_s},
        {"EDIT_PASS_NO", QColor(255, 0, 0), u"kontrol hanesi tutmuyor"_s},
        {"EDIT_DOGUMYERI", standingColour(FieldStanding::Doubtful, FieldMark::Normal, window),
         u"sayfadan okundu, doğrulanmadı"_s},
        {"EDIT_TEL", standingColour(FieldStanding::Typed, FieldMark::Normal, window),
         u"elle yazıldı"_s},
        {"EDIT_CITARIHI", window, QString()},
    };
    // The expected colours come from standingColour itself, so two standings that shared one
    // colour would pass the loop's comparisons. Five different entries in the set rule that out.
    QSet<QRgb> colours;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edit(c.name)->palette().color(QPalette::Base), c.background);
        EXPECT_EQ(edit(c.name)->toolTip(), c.tooltip);
        colours.insert(c.background.rgb());
    }
    EXPECT_EQ(colours.size(), 5) << "each standing its own colour";

    // Corrected by hand, the number is typed and no longer faulty.
    typeInto("EDIT_PASS_NO", u"L898902C3"_s);
    EXPECT_EQ(edit("EDIT_PASS_NO")->toolTip(), u"elle yazıldı"_s);
    // The screen emptied, every box is plain again.
    QTest::keyClick(this->window.get(), Qt::Key_F5);
    for (const auto& c : cases)
        EXPECT_TRUE(edit(c.name)->toolTip().isEmpty()) << c.name;
}

// "Kaydet" of a record with a faulty value asks first; No leaves the register as it was.
TEST_F(MainWindowTest, SavingAFaultyValueAsksAndNoSavesNothing) {
    const int rows = rowCount();
    typeInto("EDIT_SOYADI", u"KAYA"_s);
    // The form is right, but February has no 31st; it is reported with the same words as a wrongly
    // written date.
    typeInto("EDIT_DOGUMTARIHI", u"31.02.1990"_s);
    // The answer is laid ready before the key is pressed, because the question comes up and is
    // answered inside keyClick.
    dialogs.answerConfirm(false);
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(rowCount(), rows);
    ASSERT_EQ(dialogs.questions().size(), 1);
    EXPECT_TRUE(dialogs.questions().first().contains(
        u"Doğum Tarihi (GG.AA.YYYY biçiminde bir tarih değil)"_s))
        << dialogs.questions().first().toStdString();
    EXPECT_TRUE(dialogs.questions().first().endsWith(u"Yine de kaydedilsin mi?"_s));
    // No KIMLIKID on the screen: the refused record was not given a row.
    EXPECT_TRUE(edit("EDIT_KIMLIKID")->text().isEmpty());
    auto* message = window->findChild<QLabel*>(u"StatusMessage"_s);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().startsWith(u"Kayıt yapılmadı: "_s))
        << message->text().toStdString();

    // Saved after all: asked again, Yes.
    dialogs.answerConfirm(true);
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(rowCount(), rows + 1);
    EXPECT_EQ(lastRow("SOYADI").toString(), u"KAYA"_s);
    EXPECT_EQ(lastRow("HATASAYI").toInt(), 5);
    // Fails if the second "Kaydet" had saved without asking, for then the Yes would still be
    // waiting.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace vardelto::test
