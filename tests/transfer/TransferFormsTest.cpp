// The transfer's forms without a desktop: the person choice and the recorder's text.
#include "records/register/RegisterColumns.h"
#include "transfer/TemplateTransfer.h"
#include "transfer/UsKeyLayout.h"
#include "transfer/ui/TFKisiSec.h"
#include "transfer/ui/TFTusDizini.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

using namespace Qt::StringLiterals;

// The virtual keys pressed, in order.
class PressLog : public KeyInjector {
public:
    // Both lookups go to the US layout member, so the presses a test expects don't depend on the
    // keyboard layout of the machine it runs on.
    std::uint16_t keyScan(char32_t c) const override { return m_layout.keyScan(c); }
    std::uint8_t scanCode(std::uint8_t vkey) const override { return m_layout.scanCode(vkey); }
    void sendKeyEvent(const SKeyEvent& event) override {
        // Only the key going down is logged; with releases included, each typed character would
        // appear twice. A letter's virtual key code equals its capital in ASCII, so a typed "d" is
        // logged as "D".
        if (!event.keyUp())
            pressed += QChar(event.VKey);
    }
    void flipNumLock() override {}
    bool numLockFlipped() const override { return false; }
    LockKeyState capsLockState() const override { return {}; }

    // Grows until a test clears it, across several transfers too.
    QString pressed;

private:
    UsKeyLayout m_layout;
};

// Some captions carry an "&" shortcut mark and some don't, so the tests cover both kinds.
Settings personSettings() {
    Settings settings;
    settings.LutfenAktarimYapilacakKisiyiSecinizStr = u"Kimin dizini?"_s;
    settings.Kisi1Str = u"&1. Kişi"_s;
    settings.Kisi2Str = u"&2. Kişi"_s;
    settings.Kisi3Str = u"Resepsiyon"_s;
    settings.Kisi4Str = u"&4. Kişi"_s;
    settings.Kisi5Str = u"Gece"_s;
    return settings;
}

// The index counts from 0 but the object names count from 1: index 3 finds RGSecim4. The result is
// null when there is no such child.
QRadioButton* item(TFKisiSec& dialog, int index) {
    return dialog.findChild<QRadioButton*>(u"RGSecim%1"_s.arg(index + 1));
}

QPushButton* devam(QWidget& dialog) {
    return dialog.findChild<QPushButton*>(u"BtnDevam"_s);
}

TEST(TFKisiSec, ShowsTheCaptionsOfTheSettings) {
    const Settings settings = personSettings();
    TFKisiSec dialog(settings, -1);
    EXPECT_EQ(dialog.windowTitle(), u"Aktarım İçin Tuş Dizini Seçin"_s);
    EXPECT_EQ(dialog.findChild<QGroupBox*>(u"RGSecim"_s)->title(), u"Kimin dizini?"_s);
    const QStringList captions = {settings.Kisi1Str, settings.Kisi2Str, settings.Kisi3Str,
                                  settings.Kisi4Str, settings.Kisi5Str};
    for (int i = 0; i < 5; ++i) {
        // The assertion ends the test before the next line would dereference a null button.
        ASSERT_NE(item(dialog, i), nullptr) << i;
        EXPECT_EQ(item(dialog, i)->text(), captions[i]);
        EXPECT_FALSE(item(dialog, i)->isChecked());
    }
    EXPECT_EQ(devam(dialog)->text(), u"Devam"_s);
}

TEST(TFKisiSec, DevamWithoutAChoiceDoesNothing) {
    const Settings settings = personSettings();
    // Valid presets run from 0 to 4, so -1, 5 and 9 all leave nothing checked.
    for (int preset : {-1, 5, 9}) {
        TFKisiSec dialog(settings, preset);
        dialog.show();
        devam(dialog)->click();
        EXPECT_TRUE(dialog.isVisible()) << preset;
        // Rejected is also the result of a dialog that was never closed, so it is the visibility
        // check above that shows the click left it open.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.chosen().has_value()) << preset;
    }
}

TEST(TFKisiSec, ChoosingAnItemTakesItAtOnce) {
    const Settings settings = personSettings();
    TFKisiSec dialog(settings, 0);
    dialog.show();
    // The clicked item differs from preset 0, so the 3 expected below can only come from the
    // click, and no Devam press is needed.
    item(dialog, 3)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosen(), 3);
}

TEST(TFKisiSec, DevamTakesThePresetItem) {
    const Settings settings = personSettings();
    for (int preset = 0; preset < 5; ++preset) {
        TFKisiSec dialog(settings, preset);
        EXPECT_TRUE(item(dialog, preset)->isChecked());
        dialog.show();
        devam(dialog)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.chosen(), preset);
    }
}

// Clicks an item of the person choice once the transfer has opened it.
void answerWhenAsked(int index, int* presetSeen) {
    // The transfer blocks while the modal dialog is open, so the answer has to come from a timer
    // that the dialog's own event loop runs. If no such dialog is active yet, the function queues
    // itself again. presetSeen is written later through the pointer, so it must outlive the
    // transfer call.
    QTimer::singleShot(0, [index, presetSeen] {
        auto* dialog = qobject_cast<TFKisiSec*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerWhenAsked(index, presetSeen);
            return;
        }
        *presetSeen = -1;
        // Read before the click below, which changes the checked item and closes the dialog.
        for (int i = 0; i < 5; ++i) {
            if (item(*dialog, i)->isChecked())
                *presetSeen = i;
        }
        item(*dialog, index)->click();
    });
}

TEST(TFKisiSec, TheTransferTypesThePersonChosenInTheDialogAndKeepsIt) {
    Settings settings = personSettings();
    settings.KisiyeGoreTusDizinleri = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    settings.AktarirkenTusDiziniSor = true;
    settings.NufusCuzdanivePasaportaGoreFarkliKisiSec = true;
    // The stored persons count from 1 while the dialog's items count from 0: 2 arrives as preset
    // 1, and 5 as preset 4.
    settings.NufusCuzdaniSecilenKisi = 2;
    settings.PasaportSecilenKisi = 5;
    PressLog injector;
    TemplateTransfer transfer{settings,
                              injector,
                              {},
                              [](const QString&, const QString& value) { return value; },
                              TFKisiSec::chooser(settings, nullptr)};

    // -2 means the dialog was never answered; -1 would mean it opened with nothing checked.
    int presetSeen = -2;
    // Must be queued before the transfer starts, because that call returns only after the dialog
    // has closed. Item 3 is person 4, whose sequence "d" is logged as "D".
    answerWhenAsked(3, &presetSeen);
    TusDiziniIleAktar(transfer, 0, {{u"BELGETIPI"_s, u"PASAPORT"_s}});
    EXPECT_EQ(presetSeen, 4); // the passport's person
    EXPECT_EQ(transfer.TusDiziniIcinSecilenKisi, 3);
    EXPECT_EQ(injector.pressed, u"D"_s);

    // Without clearing, the second transfer would leave "DA".
    injector.pressed.clear();
    answerWhenAsked(0, &presetSeen);
    TusDiziniIleAktar(transfer, 0, {{u"BELGETIPI"_s, u"NÜFUS CUZDANI"_s}});
    // Person 3, kept from the first transfer, does not become the preset: the document type
    // decides it again.
    EXPECT_EQ(presetSeen, 1); // the identity card's person
    EXPECT_EQ(transfer.TusDiziniIcinSecilenKisi, 0);
    EXPECT_EQ(injector.pressed, u"A"_s);
}

class RecorderForm : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so each starts with a fresh form.
    TFTusDizini form;

    QString sequence() { return form.findChild<QPlainTextEdit*>(u"Memo2"_s)->toPlainText(); }
    // Picks the column by its listed name and presses Ekle, which appends it in square brackets.
    void ekle(const QString& column) {
        form.findChild<QComboBox*>(u"ComboBox1"_s)->setCurrentText(column);
        form.findChild<QPushButton*>(u"Button4"_s)->click();
    }
};

TEST_F(RecorderForm, HasItsControlsAndTheRegistersColumnsInOrder) {
    EXPECT_EQ(form.windowTitle(), u"Tuş Dizini Oluştur"_s);
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {
        {"Button1", "Başlat"}, {"Button2", "Kapat"}, {"Button3", "Temizle"}, {"Button4", "Ekle"}};
    for (const auto& button : buttons) {
        ASSERT_NE(form.findChild<QPushButton*>(QLatin1String(button.name)), nullptr);
        EXPECT_EQ(form.findChild<QPushButton*>(QLatin1String(button.name))->text(),
                  QString::fromUtf8(button.text));
    }
    ASSERT_NE(form.findChild<QPlainTextEdit*>(u"Memo1"_s), nullptr);
    auto* columns = form.findChild<QComboBox*>(u"ComboBox1"_s);
    ASSERT_NE(columns, nullptr);
    QStringList expected;
    for (const RegisterColumn& column : registerColumns())
        expected << column.columnName();
    QStringList listed;
    for (int i = 0; i < columns->count(); ++i)
        listed << columns->itemText(i);
    // Comparing whole lists catches a missing, extra or misplaced column.
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(form.isRecording());
}

TEST_F(RecorderForm, KeyPressesAndPlaceholdersMakeTheTemplate) {
    // DllMessage is called directly with virtual key codes, so no recording has to be started and
    // no real key pressed.
    form.DllMessage(0x09);
    form.DllMessage(0x09);
    ekle(u"ADI"_s);
    form.DllMessage(0x09);
    form.DllMessage('A'); // letters typed on the way stay out
    form.DllMessage(0x10);
    ekle(u"SOYADI"_s);
    form.DllMessage(0x0D);
    EXPECT_EQ(sequence(), u"{TAB}{TAB}[ADI]{TAB}[SOYADI]{ENTER}"_s);

    // Later codes extend the text already there.
    form.DllMessage(0x20);
    form.DllMessage(0x08);
    EXPECT_EQ(sequence(), u"{TAB}{TAB}[ADI]{TAB}[SOYADI]{ENTER}{SPACE}{BACKSPACE}"_s);

    form.findChild<QPushButton*>(u"Button3"_s)->click();
    EXPECT_EQ(sequence(), QString());
    // After Temizle the next placeholder stands alone, so nothing of the old sequence lingers.
    ekle(u"PASS_UYRUK"_s);
    EXPECT_EQ(sequence(), u"[PASS_UYRUK]"_s);
}

// The person may have moved the cursor into the text; codes still go to its end.
TEST_F(RecorderForm, CodesGoToTheEndOfTheText) {
    auto* memo = form.findChild<QPlainTextEdit*>(u"Memo2"_s);
    memo->setPlainText(u"[ADI]"_s);
    // textCursor() returns a copy; moving it has no effect on the memo until setTextCursor hands
    // it back.
    QTextCursor start = memo->textCursor();
    start.movePosition(QTextCursor::Start);
    memo->setTextCursor(start);
    form.DllMessage(0x09);
    // Inserting at the cursor would have given "{TAB}[ADI]" instead.
    EXPECT_EQ(sequence(), u"[ADI]{TAB}"_s);
}

} // namespace
} // namespace vardelto
