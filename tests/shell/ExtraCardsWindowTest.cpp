// "Kart Bilgisi" on the desk: cards scanned through SANE's virtual devices ("test" and the file
// reader "pnm", prepared by the test command), turned, cleared, stored into the shown record's
// row of a real SQLite register and shown again.
#include "shell/DeskFixture.h"

#include "core/SettingReader.h"
#include "platform/ScannerThread.h"
#include "shell/GuiPageSources.h"
#include "shell/RegisterListPanel.h"
#include "shell/TFEkKart.h"
#include "shell/ZoomImageView.h"
#include "support/Environment.h"
#include "support/WaitUntil.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Each channel may be off by up to 15, since stored cards come back from JPEG files, whose
// compression shifts colours slightly.
bool near(QColor seen, QColor expected) {
    return qAbs(seen.red() - expected.red()) < 16 && qAbs(seen.green() - expected.green()) < 16 &&
           qAbs(seen.blue() - expected.blue()) < 16;
}

// Left half one colour, right half another: which way a card lies shows in its colours.
QImage twoColourCard(QColor left, QColor right) {
    // The sides differ so that a quarter turn shows in the size; the two colours tell a half turn,
    // which keeps the size, from no turn.
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixelColor(x, y, left);
    return image;
}

// Lies as the card was laid: left and right colours in place.
bool liesAsLaid(const QImage& image, QColor left, QColor right) {
    // The points sampled are well inside each half, away from the edge at x = 100 where JPEG
    // blends the two colours.
    return image.size() == QSize(200, 120) && near(image.pixelColor(40, 60), left) &&
           near(image.pixelColor(160, 60), right);
}

class ExtraCardsWindowTest : public DeskFixture {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
            MISSING_ENVIRONMENT()
                << "SANE_CONFIG_DIR is not set: run the scanner tests through the test "
                   "command, which prepares SANE's virtual devices";
        DeskFixture::SetUp();
        // The trailing slash is needed: file names are appended to this directly and stored paths
        // are matched against it as a prefix.
        cardFolder = folder.filePath(u"EkKart/"_s);
    }

    // The shown record saved as a new row; its key.
    QString savedGuest() {
        typeInto("EDIT_ADI", u"O'NEIL"_s);
        dialogs.answerConfirm(true); // "'" is no letter of a card: saved all the same
        command("SBKaydet")->trigger();
        return window->record().fields().text(u"EDIT_KIMLIKID");
    }
    // Builds the column name from the card number, 1 to 5, so card 3 is read from EKKART3IMG. It
    // looks at the last row, so the guest must be the record saved last.
    QString stored(int card) { return lastRow(qPrintable(u"EKKART%1IMG"_s.arg(card))).toString(); }

    QString cardFolder;
};

TEST_F(ExtraCardsWindowTest, TheCommandOpensTheDialogAndACardScannedThereIsStored) {
    writeSettingText(*app, SettingId::SeciliTarayici, u"test:0"_s);
    const QString id = savedGuest();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(command("BtnKKart")->isEnabled());

    // The dialog is modal: it is driven from the event loop it runs.
    QObject guard;
    const QDeadlineTimer deadline(kTestWaitMs);
    bool driven = false;
    // A std::function can name itself, so it can schedule another try every 10 ms until the dialog
    // is visible or the deadline has passed.
    std::function<void()> drive = [&] {
        auto* dialog = window->findChild<TFEkKart*>();
        if (!dialog || !dialog->isVisible()) {
            if (!deadline.hasExpired())
                QTimer::singleShot(10, &guard, drive);
            return;
        }
        EXPECT_EQ(dialog->windowTitle(), u"Kart Bilgisi"_s);
        EXPECT_TRUE(dialog->isModal());
        dialog->button(u"btnTara"_s)->click();
        EXPECT_FALSE(dialog->view(1)->image().isNull());
        // Storing also closes the dialog, which ends its event loop and lets trigger() below
        // return.
        dialog->button(u"btnKaydet"_s)->click();
        driven = true;
    };
    // Has to be scheduled before trigger(), which does not return until the modal dialog is
    // closed.
    QTimer::singleShot(0, &guard, drive);
    command("BtnKKart")->trigger();
    // The checks inside drive count only if it got as far as the dialog; this fails the test when
    // it never did.
    ASSERT_TRUE(driven);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u" | "_s).toStdString();

    const QString name = stored(1);
    // A stored name is the folder, a number that may be negative, a dash and the card number, as
    // in 1152334378-1.jpg. The folder is escaped because a path may hold characters with a meaning
    // in a pattern.
    EXPECT_TRUE(
        QRegularExpression(u"^"_s + QRegularExpression::escape(cardFolder) + u"-?\\d+-1\\.jpg$"_s)
            .match(name)
            .hasMatch())
        << name.toStdString();
    EXPECT_FALSE(QImage(name).isNull());
    for (int card = 2; card <= 5; ++card)
        EXPECT_TRUE(stored(card).isEmpty()) << card;
    EXPECT_EQ(window->findChild<TFEkKart*>(), nullptr); // freed when closed
}

// Two dialogs are opened in turn on the same row: the first stores cards 1 and 3, the second has
// to find them through the register and write over their files.
TEST_F(ExtraCardsWindowTest, CardsAreTurnedClearedStoredShownAgainAndStoredOverThemselves) {
    writeSettingText(*app, SettingId::SeciliTarayici, u"pnm:0"_s);
    const QString id = savedGuest();
    ASSERT_FALSE(id.isEmpty());
    GuiPageSources sources(*app, window.get());
    // Must be called before the click that scans. The file stays set until the next call, so card
    // 3 can be scanned twice from one file. A failed assertion in here leaves only the lambda, not
    // the test.
    const auto onTheGlass = [&](const QImage& card, const QString& name) {
        const QString file = folder.filePath(name);
        ASSERT_TRUE(card.save(file, "PPM"));
        sources.scanner().setDeviceOptions({{u"filename"_s, file}});
    };
    const auto scan = [&sources](QImage& page) { return sources.scanOnePage(page); };

    {
        TFEkKart dialog(*app, module->TKIMLIK(), id, scan, window.get());
        QTabWidget* pages = dialog.pages();
        ASSERT_EQ(pages->count(), 5);
        const QStringList captions = {u"1. Kart "_s, u"2. Kart"_s, u"3. Kart"_s, u"4. Kart"_s,
                                      u"5. Kart"_s};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pages->tabText(i), captions[i]);
        for (const auto& [name, caption] :
             QList<QPair<QString, QString>>{{u"btnTara"_s, u"Tara"_s},
                                            {u"btnSil"_s, u"Sil"_s},
                                            {u"btnCevir"_s, u"Çevir"_s},
                                            {u"btnKaydet"_s, u"Oku && Kaydet"_s},
                                            {u"btnKapat"_s, u"&Kapat"_s}})
            EXPECT_EQ(dialog.button(name)->text(), caption);
        dialog.show();

        // The scanner's page comes turned a quarter counter-clockwise; "Çevir" turns it back.
        onTheGlass(twoColourCard(Qt::red, Qt::blue), u"kart1.ppm"_s);
        dialog.button(u"btnTara"_s)->click();
        const QImage scanned = dialog.view(1)->image();
        // The quarter turn makes 200 by 120 into 120 by 200 and brings the card's right half to
        // the top: blue is expected at y = 40 and red at y = 160.
        ASSERT_EQ(scanned.size(), QSize(120, 200));
        EXPECT_TRUE(near(scanned.pixelColor(60, 40), Qt::blue));
        EXPECT_TRUE(near(scanned.pixelColor(60, 160), Qt::red));
        dialog.button(u"btnCevir"_s)->click();
        EXPECT_TRUE(liesAsLaid(dialog.view(1)->image(), Qt::red, Qt::blue));

        // Card 3 is scanned, cleared and scanned again; cards 2, 4 and 5 stay empty.
        pages->setCurrentIndex(2);
        // Pages count from 0 and views from 1, so page index 2 shows card 3.
        onTheGlass(twoColourCard(Qt::green, Qt::yellow), u"kart3.ppm"_s);
        dialog.button(u"btnTara"_s)->click();
        ASSERT_FALSE(dialog.view(3)->image().isNull());
        dialog.button(u"btnSil"_s)->click();
        EXPECT_TRUE(dialog.view(3)->image().isNull());
        EXPECT_FALSE(dialog.view(1)->image().isNull()); // only the page shown is cleared
        // The new scan arrives turned like the first one, so it needs its own turn back before it
        // is stored.
        dialog.button(u"btnTara"_s)->click();
        dialog.button(u"btnCevir"_s)->click();

        dialog.button(u"btnKaydet"_s)->click();
        EXPECT_TRUE(dialogs.messages().isEmpty())
            << dialogs.messages().join(u" | "_s).toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const QString first = stored(1);
    const QString third = stored(3);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith(cardFolder) && first.endsWith(u"-1.jpg"_s));
    // The six characters cut off are "-1.jpg", which leaves the folder and the number both names
    // share.
    EXPECT_EQ(third, first.chopped(6) + u"-3.jpg"_s); // one moment names both
    for (int card : {2, 4, 5})
        EXPECT_TRUE(stored(card).isEmpty()) << card;
    // One file for each card stored: the scan of card 3 that was cleared left none behind.
    EXPECT_EQ(QDir(cardFolder).entryList(QDir::Files).size(), 2);

    {
        // Shown again: the stored cards on their pages, the first page open.
        TFEkKart dialog(*app, module->TKIMLIK(), id, scan, window.get());
        EXPECT_EQ(dialog.pages()->currentIndex(), 0);
        EXPECT_TRUE(liesAsLaid(dialog.view(1)->image(), Qt::red, Qt::blue));
        EXPECT_TRUE(liesAsLaid(dialog.view(3)->image(), Qt::green, Qt::yellow));
        for (int card : {2, 4, 5})
            EXPECT_TRUE(dialog.view(card)->image().isNull()) << card;

        // Card 1 turned twice more and stored again: the same file now holds it upside down.
        dialog.show();
        // Two quarter turns make a half turn: the size is 200 by 120 again, but red now lies on
        // the right and blue on the left.
        dialog.button(u"btnCevir"_s)->click();
        dialog.button(u"btnCevir"_s)->click();
        dialog.button(u"btnKaydet"_s)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Storing again keeps the names already in the row, so the files are written over and their
    // number stays at two.
    EXPECT_EQ(stored(1), first);
    EXPECT_EQ(stored(3), third);
    EXPECT_EQ(QDir(cardFolder).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(liesAsLaid(QImage(first), Qt::blue, Qt::red));
    // Card 3 was not touched in the second dialog, so storing it again must not turn it.
    EXPECT_TRUE(liesAsLaid(QImage(third), Qt::green, Qt::yellow));
}

TEST_F(ExtraCardsWindowTest, StoringForARecordNeverSavedIsRefusedAndTheDialogStaysOpen) {
    writeSettingText(*app, SettingId::SeciliTarayici, u"test:0"_s);
    const int rowsBefore = rowCount();
    GuiPageSources sources(*app, window.get());
    // No guest is saved in this test, so the dialog gets no key. Scanning works without one; only
    // storing needs the row.
    TFEkKart dialog(
        *app, module->TKIMLIK(), QString(),
        [&sources](QImage& page) { return sources.scanOnePage(page); }, window.get());
    dialog.show();
    dialog.button(u"btnTara"_s)->click();
    ASSERT_FALSE(dialog.view(1)->image().isNull());
    dialog.button(u"btnKaydet"_s)->click();
    EXPECT_EQ(dialogs.messages(), QStringList{u"Ek kartlar için önce kimlik kaydedilmelidir."_s});
    EXPECT_TRUE(dialog.isVisible());
    // The refusal must not cost the user the scan: the card is still on its page and can be stored
    // later.
    EXPECT_FALSE(dialog.view(1)->image().isNull());
    EXPECT_EQ(rowCount(), rowsBefore);
    // The folder may be absent or merely empty; either way the refusal came without a card file
    // being left there.
    EXPECT_FALSE(QDir(cardFolder).exists() && !QDir(cardFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(ExtraCardsWindowTest, AScanThatDeliversNothingKeepsThePageAndEscapeStoresNothing) {
    writeSettingText(*app, SettingId::SeciliTarayici, u"test:0"_s);
    const QString id = savedGuest();
    ASSERT_FALSE(id.isEmpty());
    GuiPageSources sources(*app, window.get());
    TFEkKart dialog(
        *app, module->TKIMLIK(), id, [&sources](QImage& page) { return sources.scanOnePage(page); },
        window.get());
    dialog.show();
    dialog.button(u"btnTara"_s)->click();
    const QImage scanned = dialog.view(1)->image();
    ASSERT_FALSE(scanned.isNull());

    // The scanner is changed while the dialog is open, and the next click already fails on the new
    // name, so the setting is looked up at each scan.
    writeSettingText(*app, SettingId::SeciliTarayici, u"yok:0"_s);
    dialog.button(u"btnTara"_s)->click();
    // Images are compared by their pixels, so the page must hold exactly the earlier scan, not a
    // blank or partly filled one.
    EXPECT_EQ(dialog.view(1)->image(), scanned);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"yok:0 Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz."_s});

    // Escape rejects the dialog, and the card scanned before is dropped: neither the row nor the
    // folder gets it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_FALSE(QDir(cardFolder).exists() && !QDir(cardFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(ExtraCardsWindowTest, AStoredCardThatCannotBeReadShowsAnEmptyPageAndIsLeftAlone) {
    writeSettingText(*app, SettingId::SeciliTarayici, u"test:0"_s);
    const QString id = savedGuest();
    ASSERT_FALSE(id.isEmpty());
    // Only the path goes into the register; no file is made for it, which is what makes the card
    // unreadable.
    const QString gone = cardFolder + u"1152334378-2.jpg"_s;
    module->DB().exec(u"UPDATE KIMLIK SET EKKART2IMG = ? WHERE KIMLIKID = ?"_s, {gone, id});
    // The row was changed directly in the database, so the list has to load it anew.
    window->listPanel().refresh();
    QStringList said;
    // Has to be in place before the dialog is made, because the stored cards are loaded, and the
    // failure reported, while it is constructed.
    status.showWith([&said](const QString& text) { said.append(text); });

    GuiPageSources sources(*app, window.get());
    TFEkKart dialog(
        *app, module->TKIMLIK(), id, [&sources](QImage& page) { return sources.scanOnePage(page); },
        window.get());
    EXPECT_TRUE(dialog.view(2)->image().isNull());
    EXPECT_TRUE(said.contains(u"Kart resmi okunamadı: "_s + gone))
        << said.join(u" | "_s).toStdString();
    dialog.show();
    // The first page is open, so the scan goes to card 1 and card 2 is left as it was loaded.
    dialog.button(u"btnTara"_s)->click();
    dialog.button(u"btnKaydet"_s)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(stored(1).isEmpty());
    // An empty page here does not mean a cleared card: the path survives the save, and no blank
    // image is written under it.
    EXPECT_EQ(stored(2), gone);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

} // namespace

} // namespace vardelto::test
