/*
 * Drives the mapping dialog, TFFormAyar, and checks what it shows, what it stores and whether the
 * stored text is enough to reach the same controls again. The drag tests move the real pointer
 * from the dialog's cross-hair onto controls of other processes, save, and then type into those
 * controls through a fresh X11TargetDesktop, so only the saved settings and file join the two
 * halves. The list tests seed a mapping file and change the table directly instead. In both, the
 * dialog works on the settings of the LoadedApp it is given, and answerConfirm has to be called
 * before the step that asks.
 */
#include "core/SettingReader.h"
#include "support/Environment.h"
#include "support/LoadedApp.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TestForms.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"
#include "transfer/ui/TFFormAyar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vardelto {
namespace {

// The class the Qt form's window is looked up by; after a drag the same text must stand in
// AnaPencereTipi.
const QString kFormClass = QStringLiteral("VardeltoTestForm");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A person's hand on the mouse, through XTest.
class Pointer {
public:
    // Opens a connection of its own to the server named by DISPLAY. It is null when that fails,
    // and moveTo and button use it unchecked, so isOpen has to be asked first, as SetUp does.
    Pointer()
        : m_display(XOpenDisplay(nullptr)) {}
    ~Pointer() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }
    void moveTo(QPoint point) {
        // The -1 means the screen the pointer is already on. XSync returns once the server has
        // handled the motion, but the dialog still has to receive it through its own connection,
        // which is why drag waits after its steps.
        XTestFakeMotionEvent(m_display, -1, point.x(), point.y(), CurrentTime);
        XSync(m_display, False);
    }
    void button(bool down) {
        // Button 1 is the left one. The last argument of XTest calls is a delay in milliseconds,
        // and CurrentTime is 0, so the event is sent at once.
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

// Searches this process's top-level widgets anew at each call. Null means no frame exists; a
// hidden frame is still returned, so callers have to check isVisible as well.
const QWidget* highlightFrame() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HighlightFrame"))
            return widget;
    }
    return nullptr;
}

class FormAyarX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop and pointer members are built before SetUp runs, so this also covers a
        // DISPLAY that is set but leads to no usable connection.
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_desktop.isOpen() || !m_pointer.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        ASSERT_TRUE(m_app.valid());
    }

    // Opens the dialog away from where the window manager puts the other forms.
    void openDialog() {
        m_dialog = std::make_unique<TFFormAyar>(*m_app, m_desktop);
        m_dialog->resize(400, 300);
        m_dialog->move(860, 700);
        m_dialog->show();
        m_dialog->activateWindow();
        // Activation is granted by the window manager some time after the request, hence the wait.
        // ASSERT macros need a void function and return from that function alone.
        ASSERT_TRUE(waitUntil([&] { return m_dialog->isActiveWindow(); }));
    }

    // The cross-hair pressed, moved onto the target until the frame shows around it, let go.
    ::testing::AssertionResult drag(QPoint target) {
        // Another window may have become active since the dialog was opened, as when zenity starts
        // midway through the first test.
        m_dialog->activateWindow();
        if (!waitUntil([&] { return m_dialog->isActiveWindow(); }))
            return ::testing::AssertionFailure() << "the dialog is not active";
        const auto* image = m_dialog->findChild<QLabel*>(QStringLiteral("Image1"));
        // Global coordinates, because XTest and QCursor::pos() both count from the corner of the
        // screen and not from the label.
        const QPoint from = image->mapToGlobal(image->rect().center());
        m_pointer.moveTo(from);
        if (!waitUntil([&] { return QCursor::pos() == from; }))
            return ::testing::AssertionFailure() << "the pointer did not reach the cross-hair";
        m_pointer.button(true);
        // The press has to be handled before the pointer leaves; until the label holds the mouse,
        // a motion would be just a pointer passing by.
        if (!waitUntil([&] { return QWidget::mouseGrabber() == image; }))
            return ::testing::AssertionFailure() << "the cross-hair did not take the pointer";
        // Two motions instead of one jump: from (900, 800) to (100, 200) the pointer stops at
        // (500, 500) on its way.
        m_pointer.moveTo((from + target) / 2);
        m_pointer.moveTo(target);
        // The result is kept and not acted on yet: returning here would leave the button pressed
        // on the server for whatever runs next. The frame has to contain the target, so one still
        // lying around an earlier control does not count.
        const bool framed = waitUntil([&] {
            const QWidget* frame = highlightFrame();
            return frame && frame->isVisible() && frame->geometry().contains(target);
        });
        m_pointer.button(false);
        // The grab ends when the dialog has received the release. Checking the frame before that
        // could find it still rightly on screen.
        if (!waitUntil([&] { return QWidget::mouseGrabber() == nullptr; }))
            return ::testing::AssertionFailure() << "the drop never came";
        if (!framed)
            return ::testing::AssertionFailure() << "no frame around the target";
        // Asked once, without a wait: when the grab is gone, the frame must be hidden already.
        if (highlightFrame() && highlightFrame()->isVisible())
            return ::testing::AssertionFailure() << "the frame stayed after the drop";
        return ::testing::AssertionSuccess();
    }

    // Uses the program's own path function, so the tests read the very file the dialog writes for
    // that form number.
    QString mappingPath(int formNo) { return mappingFilePath(m_app->settings, formNo); }

    // Members are destroyed in reverse order, so the dialog goes before the desktop and the app it
    // was given. Keep m_dialog below them.
    LoadedApp m_app;
    X11TargetDesktop m_desktop;
    Pointer m_pointer;
    std::unique_ptr<TFFormAyar> m_dialog;
};

// Three drags fill the first rows in turn, a fourth fills the last row, and a drop on a foreign
// window is refused. After saving, each stored path must lead to a control that takes text, and
// the form itself reports what arrived.
TEST_F(FormAyarX11Test, MappingTaughtOnAQtFormIsSavedAndFoundAgain) {
    const QString title = QStringLiteral("Ön Büro Kayıt");
    TestFormProcess form = TestFormProcess::qtForm(title);
    ASSERT_TRUE(form.started());
    const TargetWindow target = waitForWindow(m_desktop, kFormClass, title);
    ASSERT_NE(target, 0u);
    // Finding the window does not prove that its controls can be reached yet, so this waits until
    // the path {1} leads to one before the form is asked where they are.
    ASSERT_TRUE(waitUntil([&] { return m_desktop.control(target, {1}) != nullptr; }));
    const QMap<QString, QRect> rects = form.where();
    ASSERT_EQ(rects.size(), 4);
    openDialog();

    const QStringList lines{"top", "name", "surname", "number"};
    // A value is the control's class, a space, and the path of positions joined by semicolons:
    // "text 2;3;1" is class "text" at path 2, 3, 1. Entry i belongs to the control named in
    // lines[i].
    const QStringList paths{"text 1", "text 2;1", "text 2;2", "text 2;3;1"};
    const int rows = int(m_dialog->mapping().size());
    // With more than four rows the last one has index 4 or higher, so it is neither one of the
    // three filled first nor the row selected after them.
    ASSERT_GT(rows, 4);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(drag(rects[lines[i]].center())) << lines[i].toStdString();
        // A successful drop moves the selection on by one, so the next drag fills the next row
        // without a click in the list.
        EXPECT_EQ(m_dialog->currentRow(), i + 1);
    }
    // The last row takes the fourth control; the list goes back to its first row.
    m_dialog->findChild<QTableWidget*>(QStringLiteral("VLE"))->setCurrentCell(rows - 1, 1);
    ASSERT_TRUE(drag(rects[lines[3]].center()));
    EXPECT_EQ(m_dialog->currentRow(), 0);
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("KoordinatLabel"))->text(), "2;3;1");
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("ClassNameLabel"))->text(), "text");
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("AnaPencereAdi"))->text(), title);
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("AnaPencereTipi"))->text(), kFormClass);

    // Serves twice: its values are compared with the expected paths here, and after the refused
    // drop the whole list must still equal it.
    const MappingList shown = m_dialog->mapping();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown[i].value, paths[i]) << i;
    EXPECT_EQ(shown[rows - 1].value, paths[3]);

    // A drop on a window of another class leaves the row as it was.
    TestFormProcess zenity(QStringLiteral("zenity"),
                           {QStringLiteral("--entry"), QStringLiteral("--title=Başka")});
    ASSERT_TRUE(zenity.started());
    const TargetWindow other =
        waitForWindow(m_desktop, QStringLiteral("Zenity"), QStringLiteral("Başka"));
    ASSERT_NE(other, 0u);
    QList<QRect> entries;
    // The assignment inside the condition keeps the last answer, so when the wait succeeds,
    // entries holds the rectangles that ended it.
    ASSERT_TRUE(waitUntil([&] {
        return !(entries = textRectsOnScreen(zenity.pid(), QStringLiteral("Başka"))).isEmpty();
    }));
    const QPoint inOther = entries.first().center();
    // The drag itself has to succeed: the frame appears around this entry too, and the refusal
    // comes only with the drop.
    ASSERT_TRUE(drag(inOther));
    EXPECT_TRUE(m_app.dialogs.messages().contains(QStringLiteral("Farklı pencere seçtiniz.")));
    EXPECT_EQ(m_dialog->mapping(), shown);
    // A refused drop does not advance the selection, so the same row can be tried again.
    EXPECT_EQ(m_dialog->currentRow(), 0);

    m_app.dialogs.answerConfirm(true);
    m_dialog->kaydet();
    EXPECT_TRUE(m_app.dialogs.messages().contains(QStringLiteral("Ayarlar Kaydedildi")));
    // Destroys the dialog, so that what follows can rest only on the settings and the mapping
    // file.
    m_dialog.reset();

    // Found again from what was saved, by a desktop that knows nothing of the drags.
    X11TargetDesktop fresh;
    const TargetWindow window =
        fresh.findWindow(readSettingText(*m_app, SettingId::PostPencereClass),
                         readSettingText(*m_app, SettingId::PostPencereAdi));
    // The form has been running all along, so its stored class and title must lead to the very
    // window that was taught.
    EXPECT_EQ(window, target);
    const QStringList texts{"ŞÜKRÜ", "İĞDE", "çağrı öğüt", "A12345678"};
    const MappingList saved = readMappingFile(mappingPath(1));
    // Row of each of the four test lines: the first three sit at the top, while the fourth was
    // dropped into the last row.
    const int savedRows[] = {0, 1, 2, rows - 1};
    for (int i = 0; i < 4; ++i) {
        const std::optional<MappedControl> mapped = parseMappingValue(saved[savedRows[i]].value);
        ASSERT_TRUE(mapped.has_value()) << i;
        std::unique_ptr<TargetControl> control = fresh.control(window, mapped->path);
        ASSERT_NE(control, nullptr) << i;
        EXPECT_EQ(control->className(), mapped->className);
        EXPECT_TRUE(control->setText(texts[i]));
    }
    // The check uses the form's own report and not a read-back through the desktop. A name missing
    // from the map gives an empty string, which differs from each expected text.
    const QMap<QString, QString> received = form.quit();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(received.value(lines[i]), texts[i]) << lines[i].toStdString();
}

// The same round trip for form number 2 and a GTK window, with two additions: a drop on the dialog
// itself, and keys that submit the form so that zenity prints its fields.
TEST_F(FormAyarX11Test, MappingTaughtOnAGtkFormIsSavedAndFoundAgain) {
    const QString title = QStringLiteral("Misafir Kartı");
    TestFormProcess zenity(QStringLiteral("zenity"),
                           {QStringLiteral("--forms"), QStringLiteral("--title=") + title,
                            QStringLiteral("--add-entry=Adı"), QStringLiteral("--add-entry=Soyadı"),
                            QStringLiteral("--add-entry=Belge No")});
    ASSERT_TRUE(zenity.started());
    ASSERT_NE(waitForWindow(m_desktop, QStringLiteral("Zenity"), title), 0u);
    QList<QRect> entries;
    // Waits for exactly three rectangles, one for each --add-entry, since fewer may be reported
    // while the window is still coming up.
    ASSERT_TRUE(
        waitUntil([&] { return (entries = textRectsOnScreen(zenity.pid(), title)).size() == 3; }));
    openDialog();
    // The second form's list: the first form's file stays as it was.
    for (QRadioButton* button : m_dialog->findChildren<QRadioButton*>()) {
        if (button->text() == QStringLiteral("2"))
            button->click();
    }
    ASSERT_EQ(m_dialog->formNo(), 2);
    // A drop on the dialog itself changes nothing.
    const MappingList untouched = m_dialog->mapping();
    const auto* hint = m_dialog->findChild<QLabel*>(QStringLiteral("LMesaj"));
    // Unlike the drop on a foreign window in the first test, this one must not even give a
    // message, and the window labels stay empty.
    ASSERT_TRUE(drag(hint->mapToGlobal(hint->rect().center())));
    EXPECT_EQ(m_dialog->mapping(), untouched);
    EXPECT_EQ(m_dialog->currentRow(), 0);
    EXPECT_TRUE(m_dialog->findChild<QLabel*>(QStringLiteral("AnaPencereTipi"))->text().isEmpty());
    EXPECT_TRUE(m_app.dialogs.messages().isEmpty());
    // Starting at row 0, the three drops fill rows 0 to 2 and leave row 3 selected. The output
    // compared at the end matches only if the rectangles come in the order of zenity's fields.
    for (const QRect& entry : entries)
        ASSERT_TRUE(drag(entry.center()));
    EXPECT_EQ(m_dialog->currentRow(), 3);
    m_app.dialogs.answerConfirm(true);
    m_dialog->kaydet();
    m_dialog.reset();
    // Nothing was saved for form 1 in this test, so its file must not exist; saving form 2 may not
    // create it.
    EXPECT_FALSE(QFile::exists(mappingPath(1)));

    X11TargetDesktop fresh;
    // Form 2 keeps its window's class and title under setting names of its own, ending in 2.
    const TargetWindow window =
        fresh.findWindow(readSettingText(*m_app, SettingId::PostPencereClass2),
                         readSettingText(*m_app, SettingId::PostPencereAdi2));
    ASSERT_NE(window, 0u);
    const QStringList texts{"ŞÜKRÜ", "İĞDE", "U12345678"};
    const MappingList saved = readMappingFile(mappingPath(2));
    // Declared outside the loop because the control of the last entry is needed afterwards, to
    // take the focus before the keys are sent.
    std::unique_ptr<TargetControl> last;
    for (int i = 0; i < 3; ++i) {
        const std::optional<MappedControl> mapped = parseMappingValue(saved[i].value);
        ASSERT_TRUE(mapped.has_value()) << i;
        last = fresh.control(window, mapped->path);
        ASSERT_NE(last, nullptr) << i;
        EXPECT_TRUE(last->setText(texts[i])) << i;
    }
    // zenity submits on Tab, Tab, Return from its last entry and prints what it received.
    ASSERT_TRUE(last->focus());
    X11KeyInjector keys;
    EXPECT_TRUE(SendKeys(keys, QStringLiteral("{TAB}{TAB}~"), true));
    ASSERT_TRUE(zenity.finished());
    // zenity separates the fields with "|" and ends with a newline, which trimmed removes.
    EXPECT_EQ(zenity.output().trimmed(), texts.join(u'|'));
}

// No drag here: the list's own steps, with or without an X server.
class FormAyarList : public ::testing::Test {
protected:
    // Runs before a test builds its dialog, which reads the file and the window's identity when
    // constructed. ADI is a field the program knows and ESKI_ALAN is not, so both kinds of line
    // are covered.
    void SetUp() override {
        m_path = mappingFilePath(m_app->settings, 1);
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ADI=text 1;3\r\nESKI_ALAN=text 4\r\n");
        file.close();
        writeSettingText(*m_app, SettingId::PostPencereAdi, QStringLiteral("Ön Büro"));
        writeSettingText(*m_app, SettingId::PostPencereClass, QStringLiteral("FrontOffice"));
    }

    // One line per short name: EDIT_ODANO and E_ODANO share "ODANO".
    static qsizetype fieldLines() {
        QStringList names = fieldShortNames();
        names.removeDuplicates();
        return names.size();
    }

    // Column 1 holds the value: text set on item(1, 1) is what mapping()[1].value then gives.
    QTableWidget* list(TFFormAyar& dialog) {
        return dialog.findChild<QTableWidget*>(QStringLiteral("VLE"));
    }

    LoadedApp m_app;
    X11TargetDesktop m_desktop;
    QString m_path;
};

TEST_F(FormAyarList, OpensWithTheFileThenTheMissingFieldsAndTheWindowsIdentity) {
    TFFormAyar dialog(*m_app, m_desktop);
    const MappingList lines = dialog.mapping();
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], (MappingLine{"ADI", "text 1;3"}));
    EXPECT_EQ(lines[1], (MappingLine{"ESKI_ALAN", "text 4"}));
    // With N distinct field names, the file's two lines are followed by the N - 1 fields other
    // than ADI, which makes N + 1.
    EXPECT_EQ(lines.size(), fieldLines() + 1); // ADI was listed, ESKI_ALAN is extra
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("AnaPencereAdi"))->text(), "Ön Büro");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("AnaPencereTipi"))->text(), "FrontOffice");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LMesaj"))->text(),
              QStringLiteral("ADI Eşleştirmek için hedefi sürükleyip bırakınız"));
}

TEST_F(FormAyarList, ClearThenCloseLeavesTheFilesAsTheyWere) {
    const QByteArray mapping = fileBytes(m_path);
    const QByteArray settings = fileBytes(m_app->home.path(QStringLiteral("Vardelto.Ini")));
    {
        TFFormAyar dialog(*m_app, m_desktop);
        m_app.dialogs.answerConfirm(true);
        dialog.Button1Click();
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("AnaPencereTipi"))->text().isEmpty());
        for (const MappingLine& line : dialog.mapping())
            EXPECT_TRUE(line.value.isEmpty()) << line.name.toStdString();
        // One line fewer than on opening: clearing also drops ESKI_ALAN, which is in the file but
        // not among the fields.
        EXPECT_EQ(dialog.mapping().size(), fieldLines());
        dialog.findChild<QPushButton*>(QStringLiteral("btnKapat"))->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    // Compared after the dialog's block has ended, so a write made on closing or in the destructor
    // would show too.
    EXPECT_EQ(fileBytes(m_path), mapping);
    EXPECT_EQ(fileBytes(m_app->home.path(QStringLiteral("Vardelto.Ini"))), settings);
}

TEST_F(FormAyarList, SwitchingTheFormNumberDiscardsUnsavedChanges) {
    TFFormAyar dialog(*m_app, m_desktop);
    list(dialog)->item(0, 1)->setText(QStringLiteral("text 9"));
    const auto buttons = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[1]->click();
    EXPECT_EQ(dialog.formNo(), 2);
    // Form 2 has no file here, so its first row is empty; going back must then show the file's
    // "text 1;3" and not the edited "text 9".
    EXPECT_TRUE(dialog.mapping()[0].value.isEmpty());
    buttons[0]->click();
    EXPECT_EQ(dialog.mapping()[0], (MappingLine{"ADI", "text 1;3"}));
}

TEST_F(FormAyarList, SaveAsksThenWritesTheListAndTheWindowsIdentity) {
    TFFormAyar dialog(*m_app, m_desktop);
    list(dialog)->item(1, 1)->setText(QStringLiteral("text 2;2"));
    m_app.dialogs.answerConfirm(false);
    dialog.kaydet();
    // The answer was no, so the file still holds the value SetUp wrote.
    EXPECT_EQ(readMappingFile(m_path)[1].value, QStringLiteral("text 4"));
    m_app.dialogs.answerConfirm(true);
    dialog.kaydet();
    const MappingList saved = readMappingFile(m_path);
    // Compares the whole list, so rows without a value have to survive writing and reading as
    // well.
    EXPECT_EQ(saved, dialog.mapping());
    EXPECT_EQ(saved[1].value, QStringLiteral("text 2;2"));
    EXPECT_EQ(m_app.dialogs.messages().last(), QStringLiteral("Ayarlar Kaydedildi"));
    EXPECT_EQ(readSettingText(*m_app, SettingId::PostPencereClass), QStringLiteral("FrontOffice"));
}

TEST_F(FormAyarList, WebBoxWritesTheSwitchAndShowsTheNoteWhenOn) {
    TFFormAyar dialog(*m_app, m_desktop);
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("cbWebeAktar"));
    ASSERT_FALSE(box->isChecked());
    box->click();
    // The click alone stores the switch, without kaydet, and changes both the stored text and the
    // settings already loaded.
    EXPECT_EQ(readSettingText(*m_app, SettingId::WebeAktar), QStringLiteral("1"));
    EXPECT_TRUE(m_app->settings.WebeAktar);
    EXPECT_EQ(m_app.dialogs.messages().last(),
              QStringLiteral("Web Sayfasına Aktarım Yapmak İçin Sadece Adı Alanını Adres Bara "
                             "Tanıtmanız Yeterlidir.\rWeb formdaki alan adı eşlemelerini lütfen "
                             "ayarlar kısmından ayrıca yapınız"));
    const qsizetype shown = m_app.dialogs.messages().size();
    box->click();
    EXPECT_EQ(readSettingText(*m_app, SettingId::WebeAktar), QStringLiteral("0"));
    EXPECT_FALSE(m_app->settings.WebeAktar);
    // Switching off stores "0" but adds no message.
    EXPECT_EQ(m_app.dialogs.messages().size(), shown);
    // Opening with the switch on shows the note at once.
    TFFormAyar again(*m_app, m_desktop);
    EXPECT_EQ(m_app.dialogs.messages().size(), shown);
    box->click();
    TFFormAyar onceMore(*m_app, m_desktop);
    EXPECT_TRUE(onceMore.findChild<QCheckBox*>(QStringLiteral("cbWebeAktar"))->isChecked());
    // Two more than before: one from switching the first dialog's box on again, one from opening a
    // dialog while the switch is on.
    EXPECT_EQ(m_app.dialogs.messages().size(), shown + 2);
}

} // namespace
} // namespace vardelto
