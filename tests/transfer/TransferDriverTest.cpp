/*
 * Transfers a guest record into windows of a fake desktop, with a real SQLite register behind it,
 * and compares what was sent, said and counted. The fixture stores one record and shows it in the
 * fields. A test then prepares settings, windows and mapping rows, calls BaskaFormaAktar() through
 * driver(), and reads the desktop's log, the status messages and AKTARILDI. Hooks replace the
 * mapping files, the stamp, the hotel database's dialog and the clipboard, while counting and
 * reading the stored row go to the register itself.
 */
#include "transfer/TransferDriver.h"

#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "fields/FieldSet.h"
#include "records/SettingsLoad.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTable.h"
#include "records/register/RegisterTestSupport.h"
#include "records/register/RegisterValues.h"
#include "records/register/TransferCount.h"
#include "transfer/FakeTargetDesktop.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

using test::Backend;
using test::TestRegister;

// The double space belongs to the message; succeeded() recognises a finished transfer by this
// ending.
const QString kSuccessTail = QStringLiteral(" formuna  gönderildi.");

class TransferDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the settings before the lines below override some of them; the other way round,
        // loading could undo the overrides.
        InidenAyarlariOku(*reg.app, {});
        // The whole table, as the program's start leaves it.
        createKimlikTable(reg.db());
        addMissingColumns(reg.db(), reg.dialogs, kKimlikTable);
        Settings& s = settings();
        // The starting point of the tests: method 2, which sets the text of controls, and no stamp
        // and no question about one. Tests of other methods change these afterwards.
        s.AktarimMetodu = QStringLiteral("2");
        s.KopyadirEtiketi = QStringLiteral("0");
        kimlikId =
            reg.insert({{"ADI", QStringLiteral("AHMET")}, {"SOYADI", QStringLiteral("YILMAZ")}});
        // The hooks for counting and for the stored row find the record by this field, so it has
        // to hold the id of the inserted row.
        fields.setText(u"EDIT_KIMLIKID", QString::number(kimlikId));
        fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
        fields.setText(u"EDIT_SOYADI", QStringLiteral("YILMAZ"));
        // Drops what the preparation said, so that tests can compare the whole list with the
        // messages of the transfer.
        reg.status.messages.clear();
    }

    Settings& settings() { return reg.app->settings; }

    // The first window taught and open, with these mapping rows.
    void firstWindow(const ControlMapping& rows) {
        settings().PostPencereClass = QStringLiteral("FrontDesk");
        settings().PostPencereAdi = QStringLiteral("Misafir Girişi");
        // The number shows up in the log: a text set in this window reads "set 101/1;2=AHMET", the
        // window first and then the path of the control.
        desk.windows.append({101, QStringLiteral("FrontDesk"), QStringLiteral("Misafir Girişi")});
        // Filed under the name that the settings hold at this moment, which is the name the driver
        // asks for.
        mappingFiles[settings().KimlikAktarIni] = rows;
    }

    // Builds the driver at the first call and returns the same one afterwards, so a test can set
    // VLE or sendKeys before a transfer or run two transfers in a row. The hooks read the
    // fixture's members when they are called, so changes made after the building still count.
    TransferDriver& driver() {
        if (!m_driver) {
            TransferHooks hooks;
            hooks.readMapping = [this](const QString& file) -> std::optional<ControlMapping> {
                // A file that is not there gives nullopt, which differs from a file without rows,
                // as firstWindow({}) leaves it.
                if (!mappingFiles.contains(file))
                    return std::nullopt;
                return mappingFiles.value(file);
            };
            hooks.countTransfer = [this] {
                countTransfer(reg.db(), fields.text(u"EDIT_KIMLIKID").toInt());
            };
            hooks.stampCopies = [this] { ++stamps; };
            hooks.databaseTransfer = [this] {
                // Throws before the counter is raised, so databaseTransfers counts the dialogs
                // that ran and not the attempts.
                if (databaseFails)
                    Durdur(QStringLiteral("Otel veritabanına bağlanılamadı."));
                ++databaseTransfers;
                return cardWritten;
            };
            hooks.storedRecord = [this]() -> std::optional<ColumnValues> {
                // An empty id field reads as 0. When no row is found, the nullopt below tells the
                // driver that the record was never stored.
                const std::optional<RegisterRow> row =
                    readStoredRow(reg.db(), fields.text(u"EDIT_KIMLIKID").toInt());
                if (!row)
                    return std::nullopt;
                ColumnValues values;
                // The row holds its values in the order of registerColumns(), so one index gives
                // both the name and the value.
                for (qsizetype i = 0; i < row->size(); ++i)
                    values.append({registerColumns()[i].columnName(), row->at(i)});
                return values;
            };
            hooks.copyToClipboard = [this](const QString& text) { clipboard = text; };
            // One fake fills both desktop arguments, so the actions on either side end up in a
            // single log in the order they happened.
            m_driver = std::make_unique<TransferDriver>(*reg.app, fields, desk, desk, hooks);
            // Writes the pause into the log instead of waiting, which keeps the tests quick and
            // lets them check its length and its place.
            m_driver->sendKeys.sleep = [this](int ms) {
                desk.log << QStringLiteral("sleep %1").arg(ms);
            };
            m_driver->sendKeys.drain = [] {};
        }
        return *m_driver;
    }

    int aktarildi() {
        QSqlQuery query = reg.db().exec(
            QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"), {kimlikId});
        // -1 means that the row is not there, so it cannot be taken for a record with a count of
        // 0.
        return query.next() ? query.value(0).toInt() : -1;
    }
    bool said(const QString& text) { return reg.status.messages.contains(text); }
    // Looks at the last message alone, because search and activation messages may precede it.
    bool succeeded() {
        return !reg.status.messages.isEmpty() && reg.status.messages.last().endsWith(kSuccessTail);
    }

    TestRegister reg{Backend::SQLite};
    FieldSet fields;
    FakeTargetDesktop desk;
    QHash<QString, ControlMapping> mappingFiles;
    int kimlikId = 0;
    int stamps = 0;
    int databaseTransfers = 0;
    bool cardWritten = true;    // what the hotel database's dialog did
    bool databaseFails = false; // its connection cannot be opened
    QString clipboard;

private:
    // Declared last and so destroyed first, while the register, fields and desk it was given still
    // exist.
    std::unique_ptr<TransferDriver> m_driver;
};

TEST_F(TransferDriverTest, NothingDefinedOnlySaysSoAndChangesNothing) {
    // No window is open and no hotel database is set, so both searches fail and the transfer ends
    // with a message instead of an error.
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(reg.status.messages,
              (QStringList{"birinci form bulunamadı!!", "ikinci form aranıyor...",
                           "Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"}));
    EXPECT_EQ(aktarildi(), 0);
    EXPECT_TRUE(desk.log.isEmpty());
    EXPECT_TRUE(desk.keysTakenWaits.isEmpty());
    EXPECT_EQ(databaseTransfers, 0);
}

TEST_F(TransferDriverTest, FirstWindowByTitleAndClassGetsEveryMappedField) {
    // Only two of the four rows can be sent: TCNO has a value but an empty path, and NOPE has a
    // path but no field. Both are passed over without making the transfer fail.
    firstWindow({{"ADI", "text 1;2"}, {"SOYADI", "text 1;3"}, {"TCNO", ""}, {"NOPE", "text 9"}});
    fields.setText(u"EDIT_TCNO", QStringLiteral("12345678901"));
    driver().BaskaFormaAktar(0);
    EXPECT_TRUE(desk.log.contains("set 101/1;2=AHMET")) << desk.log.join('\n').toStdString();
    EXPECT_TRUE(desk.log.contains("set 101/1;3=YILMAZ"));
    // Counts all set entries, so a text sent for TCNO or NOPE would show here.
    EXPECT_EQ(desk.log.filter("set ").size(), 2);
    EXPECT_EQ(reg.status.messages.last(),
              "AHMET YILMAZ a ait kayıt Misafir Girişi:FrontDesk formuna  gönderildi.");
    EXPECT_FALSE(said("birinci form bulunamadı!!"));
    EXPECT_EQ(aktarildi(), 1);
}

TEST_F(TransferDriverTest, FirstWindowWithAnotherTitleIsFoundByItsClassAlone) {
    firstWindow({{"ADI", "text 4"}});
    // The class still fits. The search by class and title fails and says so, then the search by
    // class alone succeeds, and the success message leaves the title out.
    desk.windows.first().title = QStringLiteral("Başka Başlık");
    driver().BaskaFormaAktar(0);
    EXPECT_TRUE(said("birinci form bulunamadı!!"));
    EXPECT_TRUE(said("birinci form bulundu"));
    // The second window is looked for only after both searches for the first have failed.
    EXPECT_FALSE(said("ikinci form aranıyor..."));
    EXPECT_EQ(reg.status.messages.last(), "AHMET YILMAZ a ait kayıt FrontDesk" + kSuccessTail);
    EXPECT_TRUE(desk.log.contains("set 101/4=AHMET"));
}

TEST_F(TransferDriverTest, OnlyTheSecondWindowOpenReplacesTheMappingWithItsOwn) {
    settings().PostPencereClass = QStringLiteral("FrontDesk");
    settings().PostPencereClass2 = QStringLiteral("WebDesk");
    settings().PostPencereAdi2 = QStringLiteral("Kayıt");
    desk.windows.append({202, QStringLiteral("WebDesk"), QStringLiteral("Kayıt")});
    mappingFiles[settings().KimlikAktarIni] = {{"ADI", "text 1"}};
    mappingFiles[settings().KimlikAktar2Ini] = {{"SOYADI", "entry 2;2"}};
    // Rows left from before, to show that the second window's mapping replaces them. If the two
    // were merged, ADI would be sent to window 202 as well.
    driver().VLE = {{"ADI", "text 1"}};
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(driver().VLE, (ControlMapping{{"SOYADI", "entry 2;2"}}));
    // The log names the control by its path alone; the word before it, here "entry", does not
    // appear.
    EXPECT_EQ(desk.log.filter("set "), QStringList{"set 202/2;2=YILMAZ"});
    EXPECT_TRUE(said("ikinci form aranıyor..."));
    EXPECT_EQ(reg.status.messages.last(), "AHMET YILMAZ a ait kayıt Kayıt:WebDesk" + kSuccessTail);
}

TEST_F(TransferDriverTest, SecondWindowWithAnotherTitleIsNamedByItsClass) {
    settings().PostPencereClass2 = QStringLiteral("WebDesk");
    settings().PostPencereAdi2 = QStringLiteral("Kayıt");
    desk.windows.append({202, QStringLiteral("WebDesk"), QStringLiteral("Başka")});
    // This window has no mapping file and no rows, so nothing is sent, yet the transfer succeeds
    // and is counted.
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(reg.status.messages.last(), "AHMET YILMAZ a ait kayıt WebDesk" + kSuccessTail);
    EXPECT_EQ(aktarildi(), 1);
}

// activeAfter names the activation step after which the fake desktop reports the window as active;
// an empty text means that no step works.
struct ActivationCase {
    const char* activeAfter;
    QStringList lines; // what is said after "HWND = 101"
};

class Activation : public TransferDriverTest,
                   public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, StopsAtTheFirstStepThatMadeTheWindowActive) {
    // Without mapping rows no field can add a message, so the success message has to follow the
    // activation lines directly.
    firstWindow({});
    desk.windows.first().activeAfter = QString::fromLatin1(GetParam().activeAfter);
    // Gives the window an owner for the step that sends its message there.
    desk.windows.first().owner = 55;
    driver().BaskaFormaAktar(0);
    // One more than the case's lines, for "HWND = 101" in front. For "restore" that is three
    // messages, and the one at index 3 must be the success message.
    const QStringList lines = reg.status.messages.mid(0, GetParam().lines.size() + 1);
    EXPECT_EQ(lines, QStringList{"HWND = 101"} + GetParam().lines);
    // The next line is the success message: no activation step after the one that worked.
    EXPECT_TRUE(reg.status.messages.value(lines.size()).endsWith(kSuccessTail));
    EXPECT_TRUE(succeeded());
}

// Going down the table, success comes one step later and the list grows by a line. In the last
// case SetActiveWindow is tried a second time at the end, which makes five lines.
INSTANTIATE_TEST_SUITE_P(
    Steps, Activation,
    ::testing::Values(
        ActivationCase{"foreground", {"SetActiveWindow Aktif Window HWND = 101"}},
        ActivationCase{
            "restore",
            {"SetActiveWindow Aktif Window HWND = 0", "SendMessage self Aktif Window HWND = 101"}},
        ActivationCase{"owner",
                       {"SetActiveWindow Aktif Window HWND = 0",
                        "SendMessage self Aktif Window HWND = 0",
                        "SendMessage owner Aktif Window HWND = 101"}},
        ActivationCase{"top",
                       {"SetActiveWindow Aktif Window HWND = 0",
                        "SendMessage self Aktif Window HWND = 0",
                        "SendMessage owner Aktif Window HWND = 0",
                        "BringWindowtoTop Aktif Window HWND = 101"}},
        ActivationCase{
            "", // never active: every step is tried and the method runs anyway
            {"SetActiveWindow Aktif Window HWND = 0", "SendMessage self Aktif Window HWND = 0",
             "SendMessage owner Aktif Window HWND = 0", "BringWindowtoTop Aktif Window HWND = 0",
             "SetActiveWindow Aktif Window HWND = 0"}}));

TEST_F(TransferDriverTest, NamesSharingOneControlSendTheFullNameOnce) {
    // Both fields point at the same control. Sent one after the other, YILMAZ would overwrite
    // AHMET, so they go as one text joined by a space.
    firstWindow({{"ADI", "text 1;1"}, {"SOYADI", "text 1;1"}});
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(desk.log.filter("set "), QStringList{"set 101/1;1=AHMET YILMAZ"});
}

TEST_F(TransferDriverTest, BirthDateWithoutSeparatorsAndBirthPlaceFromTheNationality) {
    firstWindow({{"DOGUMTARIHI", "text 5"}, {"DOGUMYERI", "text 6"}, {"PASS_UYRUK", "combo 7"}});
    // The nationality is replaced before it is used: DEU becomes ALMANYA, and that text goes both
    // to its own control and to the birth place.
    reg.setSetting("EDIT_PASS_UYRUK Aktariminda Degistir", "DEU", "ALMANYA");
    fields.setText(u"EDIT_DOGUMTARIHI", QStringLiteral("05.03.1980"));
    fields.setText(u"EDIT_PASS_UYRUK", QStringLiteral("DEU"));
    settings().DogumTarihindeSadecerakamGonder = true;
    settings().PasaporttaUyruguDogumYerinedeYaz = true;
    driver().BaskaFormaAktar(0);
    // The birth place is written into the field itself, so the shown record changes along with the
    // target window.
    EXPECT_EQ(fields.text(u"EDIT_DOGUMYERI"), "ALMANYA");
    EXPECT_EQ(desk.log.filter("set "),
              (QStringList{"set 101/5=05031980", "set 101/6=ALMANYA", "set 101/7=ALMANYA"}));
}

TEST_F(TransferDriverTest, ListFieldsGoThroughTheirTablesWhichGrowByEveryNewValue) {
    firstWindow(
        {{"PASS_UYRUK", "combo 1"}, {"BELGETIPI", "combo 2"}, {"PASS_CINSIYET", "combo 3"}});
    reg.setSetting("EDIT_PASS_UYRUK Aktariminda Degistir", "TUR", "T.C.");
    fields.setText(u"EDIT_PASS_UYRUK", QStringLiteral("TUR"));
    fields.setText(u"EDIT_BELGETIPI", QStringLiteral("PASAPORT"));
    fields.setText(u"EDIT_PASS_CINSIYET", QStringLiteral("E"));
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(desk.log.filter("set "),
              (QStringList{"set 101/1=T.C.", "set 101/2=PASAPORT", "set 101/3=E"}));
    // Values without an entry were sent as they are and are now in the table as their own
    // replacement. The entry that existed, TUR to T.C., stays as it was.
    EXPECT_EQ(reg.setting("EDIT_BELGETIPI Aktariminda Degistir", "PASAPORT"), "PASAPORT");
    EXPECT_EQ(reg.setting("EDIT_PASS_CINSIYET Aktariminda Degistir", "E"), "E");
    EXPECT_EQ(reg.setting("EDIT_PASS_UYRUK Aktariminda Degistir", "TUR"), "T.C.");
}

// One way of choosing from a list by position: the stored position, the two keys that may follow
// it, and the resulting key text.
struct PositionCase {
    const char* stored; // the position key's text; nullptr: no key yet
    bool tab;
    bool enter;
    const char* typed; // what reaches the list after its focus; nullptr: nothing at all
};

class Position : public TransferDriverTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Position, ChoosesByDownPressesAfterClearingTheList) {
    const PositionCase& c = GetParam();
    firstWindow({{"PASS_CINSIYET", "combo 3"}});
    settings().SiraNoGonder = true;
    settings().SiraNodanSonraTabGonder = c.tab;
    settings().SiraNodanSonraEnterGonder = c.enter;
    fields.setText(u"EDIT_PASS_CINSIYET", QStringLiteral("K"));
    // The key is made of the field's value and " SiraNosu", so K has a position of its own. A null
    // pointer leaves the key out altogether, which is not the same as storing -1.
    if (c.stored)
        reg.setSetting("EDIT_PASS_CINSIYET", "K SiraNosu", QString::fromUtf8(c.stored));
    driver().BaskaFormaAktar(0);
    // Takes the entries of this control whatever the action, so a stray focus would be noticed as
    // well.
    const QStringList sent = desk.log.filter("101/3");
    if (!c.typed) {
        EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
    } else {
        EXPECT_EQ(sent, (QStringList{"focus 101/3", "type 101/3 " + QString::fromUtf8(c.typed)}));
    }
    // A value met for the first time gets the position -1. The "-1" case shows that nothing is
    // sent for it until a real position is stored.
    if (!c.stored) {
        EXPECT_EQ(reg.setting("EDIT_PASS_CINSIYET", "K SiraNosu"), "-1");
    }
    // A list left alone for want of a position does not make the transfer fail.
    EXPECT_TRUE(succeeded());
}

// Position 2 gives {DEL} and two {DOWN}s, and position 0 still clears the list. With -1 or a text
// that is no number nothing is sent, not even the {TAB} and {ENTER} that are switched on.
INSTANTIATE_TEST_SUITE_P(Cases, Position,
                         ::testing::Values(PositionCase{nullptr, false, false, nullptr},
                                           PositionCase{"-1", true, true, nullptr},
                                           PositionCase{"iki", true, true, nullptr},
                                           PositionCase{"0", false, false, "{DEL}"},
                                           PositionCase{"2", false, false, "{DEL}{DOWN}{DOWN}"},
                                           PositionCase{"3", true, true,
                                                        "{DEL}{DOWN}{DOWN}{DOWN}{TAB}{ENTER}"}));

TEST_F(TransferDriverTest, KeySequencesAndKeystrokesAreTypedIntoTheFocusedControl) {
    firstWindow({{"ADI", "text 1"}, {"SOYADI", "text 2"}});
    // The + must arrive as a character. Read as part of the key language, it would act as Shift on
    // the next key.
    fields.setText(u"EDIT_SOYADI", QStringLiteral("Öz+can"));
    settings().AktarimMetodu = QStringLiteral("3");
    // Prefix and suffix are key language: in the log ^A appears as {CTRL+A} and ~ as {ENTER},
    // around the text of each field.
    settings().SendKeysOnEk = QStringLiteral("^A{DEL}");
    settings().SendKeysSonEk = QStringLiteral("~");
    // The pause follows the keys of a field, so the log has to show "sleep 7" after each of the
    // two.
    settings().SendKeysBeklemeSuresi = 7;
    settings().TusDizinindeBekle = false;
    driver().BaskaFormaAktar(0);
    QStringList typing = desk.log.filter(QRegularExpression("^(focus|type|sleep)"));
    EXPECT_EQ(typing,
              (QStringList{"focus 101/1", "type 101/1 {CTRL+A}{DEL}AHMET{ENTER}", "sleep 7",
                           "focus 101/2", "type 101/2 {CTRL+A}{DEL}Öz+can{ENTER}", "sleep 7"}));
    // Done only once the window has taken the keys.
    EXPECT_EQ(desk.keysTakenWaits, QList<TargetWindow>{101});

    // Empties the log so that the second transfer, made with method 4, is compared by itself.
    desk.log.clear();
    settings().AktarimMetodu = QStringLiteral("4");
    // Method 4 sends capitals here, so Öz+can arrives as ÖZ+CAN. The prefix, suffix and pause of
    // method 3 are still set but have no effect: the text follows a plain {DEL}, after two focus
    // entries.
    settings().BuyukHarfeDonustur = true;
    settings().IlkHarfBuyukDigerleriKucukDegistir = false;
    driver().BaskaFormaAktar(0);
    typing = desk.log.filter(QRegularExpression("^(focus|type|sleep)"));
    EXPECT_EQ(typing, (QStringList{"focus 101/1", "focus 101/1", "type 101/1 {DEL}AHMET",
                                   "focus 101/2", "focus 101/2", "type 101/2 {DEL}ÖZ+CAN"}));
    // Both transfers ran on the same record, one per method, and each added one.
    EXPECT_EQ(aktarildi(), 2);
}

TEST_F(TransferDriverTest, AControlRefusingSetTextGetsTheTextTyped) {
    firstWindow({{"ADI", "entry 1"}, {"SOYADI", "entry 2"}});
    // Only the second control refuses. It gets the focus, then keys that select and delete the old
    // content, then the text, while the first is still set directly.
    desk.refusingSetText = {QStringLiteral("101/2")};
    settings().TusDizinindeBekle = false;
    fields.setText(u"EDIT_SOYADI", QStringLiteral("Yılmaz"));
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(desk.log.filter(QRegularExpression("^(focus|type|set|refused)")),
              (QStringList{"set 101/1=AHMET", "refused 101/2", "focus 101/2",
                           "type 101/2 {CTRL+a}{DEL}Yılmaz"}));
}

TEST_F(TransferDriverTest, TwoTransfersOfOneRecordCountTwo) {
    firstWindow({{"ADI", "text 1"}});
    // The two calls differ in their argument, 0 and 1, and both count. AKTARILDI is therefore a
    // number of transfers and not a flag.
    driver().BaskaFormaAktar(0);
    driver().BaskaFormaAktar(1);
    EXPECT_EQ(aktarildi(), 2);
}

// A stamp setting, the answer to give if a question is expected, and the number of stamps that
// must result.
struct StampCase {
    const char* setting;
    std::optional<bool> answer; // the question's answer; nothing: no question asked
    int stamps;
};

class Stamp : public TransferDriverTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(Stamp, StampsAsTheSettingAndTheAnswerSay) {
    firstWindow({{"ADI", "text 1"}});
    settings().KopyadirEtiketi = QString::fromLatin1(GetParam().setting);
    // The answer is given before the transfer because the question comes up in the middle of it.
    if (GetParam().answer)
        reg.dialogs.answerConfirm(*GetParam().answer);
    driver().BaskaFormaAktar(0);
    EXPECT_EQ(stamps, GetParam().stamps);
    // The list of questions has to be empty when none is expected, so a needless question fails
    // the test even if the stamp count is right.
    EXPECT_EQ(reg.dialogs.questions(),
              GetParam().answer ? QStringList{"Kopyadır damgası vurulsun mu ?"} : QStringList{});
}

// Setting 2 stamps without asking, 1 leaves it to the answer, and 0 and 3 neither ask nor stamp.
INSTANTIATE_TEST_SUITE_P(Answers, Stamp,
                         ::testing::Values(StampCase{"0", std::nullopt, 0},
                                           StampCase{"3", std::nullopt, 0},
                                           StampCase{"2", std::nullopt, 1}, StampCase{"1", true, 1},
                                           StampCase{"1", false, 0}));

// What the hotel database's dialog came to.
enum class HotelOutcome { CardWritten, NothingWritten, NotOpened };

class HotelDatabaseFallback : public TransferDriverTest,
                              public ::testing::WithParamInterface<HotelOutcome> {};

TEST_P(HotelDatabaseFallback, WithoutAWindowTheDialogRunsAndOnlyAWrittenCardIsStamped) {
    // The connection text makes the hotel database count as defined. With no window open, the
    // transfer then goes to the dialog instead of reporting that nothing is defined.
    reg.setSetting("Otel Veritabani", "ConnectionStr", "Provider=SQLite;Data Source=/nowhere");
    // Asks before stamping, so the list of questions shows whether the transfer got as far as the
    // stamp.
    settings().KopyadirEtiketi = QStringLiteral("1");
    const HotelOutcome outcome = GetParam();
    // The two flags steer the databaseTransfer hook: it throws, returns false or returns true.
    // They can be set here because the hook reads them when it is called.
    cardWritten = outcome == HotelOutcome::CardWritten;
    databaseFails = outcome == HotelOutcome::NotOpened;
    // An answer is prepared only for the outcome in which the question is expected.
    if (cardWritten)
        reg.dialogs.answerConfirm(true);
    if (databaseFails) {
        // A connection that cannot be opened ends the transfer with the error, which reaches the
        // caller.
        EXPECT_THROW(driver().BaskaFormaAktar(0), VardeltoError);
    } else {
        driver().BaskaFormaAktar(0);
        EXPECT_EQ(databaseTransfers, 1);
    }
    EXPECT_EQ(stamps, cardWritten ? 1 : 0);
    EXPECT_EQ(reg.dialogs.questions(),
              cardWritten ? QStringList{"Kopyadır damgası vurulsun mu ?"} : QStringList{});
    if (outcome == HotelOutcome::NothingWritten) {
        // A dialog closed without writing is no error: the call returns normally and a message
        // tells that no card was written.
        EXPECT_EQ(reg.status.messages.last(),
                  "Aktarılamadı ; misafir kartı otel veritabanına yazılmadı.");
    }
    // The dialog counts what it wrote itself.
    EXPECT_EQ(aktarildi(), 0);
    EXPECT_FALSE(succeeded());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HotelDatabaseFallback,
                         ::testing::Values(HotelOutcome::CardWritten, HotelOutcome::NothingWritten,
                                           HotelOutcome::NotOpened));

TEST_F(TransferDriverTest, AnErrorInTheMethodEndsTheTransferUncounted) {
    firstWindow({{"ADI", "text 1"}});
    // Method 1 needs the names of the page's form fields. None are stored here, so it throws
    // before anything is typed.
    settings().AktarimMetodu = QStringLiteral("1");
    // Would stamp without asking, so a count of 0 proves that the stamp step was not reached.
    settings().KopyadirEtiketi = QStringLiteral("2");
    try {
        driver().BaskaFormaAktar(0);
        // Reached only if nothing was thrown; without it the test would pass in that case. The try
        // block is used because the text of the error is compared too.
        ADD_FAILURE() << "the transfer went on";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), "Aktarım Yapılacak Web Sayfası Form Alan Adlari Tanimsiz Lütfen "
                                "Tanimlayınız");
    }
    EXPECT_EQ(aktarildi(), 0);
    EXPECT_EQ(stamps, 0);
    EXPECT_FALSE(succeeded());
    EXPECT_TRUE(desk.log.filter("type ").isEmpty());
}

TEST_F(TransferDriverTest, TheWebScriptIsTypedIntoTheAddressBarAfterCtrlL) {
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("1");
    // Ties the field EDIT_ADI to the page element named "ad". SOYADI gets no name, so the script
    // below has a single assignment although the record has a surname.
    reg.app->ini.WriteIniFile(settings().WebAktarimIni, "Web Formundaki Editlerin Adlari",
                              "EDIT_ADI", "ad");
    driver().BaskaFormaAktar(0);
    const QString script = QStringLiteral(
        R"(javascript: document.getElementsByName("ad")[0].value = "AHMET"; void(0);)");
    // The script is also put on the clipboard, with the same text that is typed.
    EXPECT_EQ(clipboard, script);
    EXPECT_EQ(desk.log.filter(QRegularExpression("^(focus|type)")),
              (QStringList{"focus 101/address", "type 101/address {CTRL+l}" + script + "{ENTER}"}));
    EXPECT_EQ(aktarildi(), 1);
}

TEST_F(TransferDriverTest, TheTemplateMethodTypesTheChosenPairIntoTheFocus) {
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("5");
    settings().TusDizini = QStringLiteral("[ADI]{TAB}[SOYADI]");
    // The argument picks the template: BaskaFormaAktar(1) types this one, and TusDizini above must
    // stay unused. Its ~ arrives as {ENTER}.
    settings().TusDiziniY1 = QStringLiteral("[SOYADI]~");
    settings().PasaportIcinFarkliTusDizini = false;
    settings().TusDizinindeBekle = false;
    // The keys of a template go to whatever has the focus and to no mapped control, so the log
    // shows this name in place of a path.
    desk.focused = QStringLiteral("focus");
    driver().BaskaFormaAktar(1);
    // Caps Lock pressed before and after: this keyboard never reports it on.
    EXPECT_EQ(desk.log.filter("type "), QStringList{"type focus {14}YILMAZ{ENTER}{14}"});
    EXPECT_EQ(aktarildi(), 1);
}

// A method, the way list fields are chosen, and the log entries expected from the one control that
// works.
struct UnreachedCase {
    const char* method;
    bool positions;    // list fields chosen by position
    QStringList typed; // what reached the one control that could be had
};

// GoogleTest finds this function by the type of its argument, so it must stay in the same
// namespace. Without it a case would be printed as raw bytes.
void PrintTo(const UnreachedCase& c, std::ostream* os) {
    *os << "method " << c.method << (c.positions ? " by positions" : "");
}

class UnreachedControls : public TransferDriverTest,
                          public ::testing::WithParamInterface<UnreachedCase> {};

// A control that is not there (the form changed) or does not take the focus: the other fields
// still go, and the transfer ends as not done, naming the fields, uncounted and unstamped.
TEST_P(UnreachedControls, AreNamedAndTheTransferIsNotDone) {
    const UnreachedCase& c = GetParam();
    firstWindow({{"ADI", "text 1"},
                 {"SOYADI", "text 2"},
                 {"TCNO", "text 3"},
                 {"PASS_CINSIYET", "combo 4"}});
    settings().AktarimMetodu = QString::fromLatin1(c.method);
    settings().TusDizinindeBekle = false;
    settings().KopyadirEtiketi = QStringLiteral("2");
    settings().SiraNoGonder = c.positions;
    // Gives E a real position. Without one the list would be left alone, as in the Position cases,
    // and would not be named as unreached.
    reg.setSetting("EDIT_PASS_CINSIYET", "E SiraNosu", "1");
    fields.setText(u"EDIT_TCNO", QStringLiteral("12345678901"));
    fields.setText(u"EDIT_PASS_CINSIYET", QStringLiteral("E"));
    // Two controls are absent: an ordinary field and the list field, so both ways of sending meet
    // one.
    desk.missingControls = {QStringLiteral("101/2"), QStringLiteral("101/4")};
    desk.refusingFocus = {QStringLiteral("101/3")};
    // Control 3 refuses both ways: the text cannot be set, and typing it instead fails at the
    // focus. With only one refusal method 2 would still get the value across.
    desk.refusingSetText = {QStringLiteral("101/3")};

    // The fields are named by their labels, in the order of the mapping rows. ADI is left out
    // because it arrived.
    const QString expected = QStringLiteral("Aktarım tamamlanamadı ; Misafir Girişi:FrontDesk "
                                            "formuna yazılamayan alanlar : Soyadı, TC Kimlik No, "
                                            "Cinsiyet");
    try {
        driver().BaskaFormaAktar(0);
        ADD_FAILURE() << "the transfer was taken for done";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), expected);
    }
    // The same text is thrown and shown as the last status message, so it has to be compared in
    // both places.
    EXPECT_EQ(reg.status.messages.last(), expected);
    // The field before the unreachable ones was already written and stays written; a failed
    // transfer takes nothing back.
    EXPECT_EQ(desk.log.filter(QRegularExpression("^(set|type) ")), c.typed);
    // Nothing typed anywhere but into the control that took it.
    EXPECT_TRUE(desk.log.filter(QRegularExpression("^type (?!101/1 )")).isEmpty())
        << desk.log.join('\n').toStdString();
    EXPECT_FALSE(succeeded());
    EXPECT_EQ(aktarildi(), 0);
    EXPECT_EQ(stamps, 0);
}

// Choice by position concerns only PASS_CINSIYET, whose control is absent, so the expected entries
// are the same with and without it.
INSTANTIATE_TEST_SUITE_P(Methods, UnreachedControls,
                         ::testing::Values(UnreachedCase{"2", false, {"set 101/1=AHMET"}},
                                           UnreachedCase{"2", true, {"set 101/1=AHMET"}},
                                           UnreachedCase{"4", false, {"type 101/1 {DEL}AHMET"}},
                                           UnreachedCase{"4", true, {"type 101/1 {DEL}AHMET"}}));

TEST_F(TransferDriverTest, TheTemplateIsFilledFromTheStoredRow) {
    // Columns without a box of their own, and a shown name that was never stored.
    kimlikId = reg.insert({{"ADI", QStringLiteral("AHMET")},
                           {"TARIH", QDateTime(QDate(2030, 6, 1), QTime(0, 0))},
                           {"SAAT", timeOfDayValue(QTime(14, 5, 9))},
                           {"CEP", QStringLiteral("0532 111 22 33")},
                           {"KAYITZAMANI", QDateTime(QDate(2030, 6, 1), QTime(14, 5, 9))}});
    // Points the shown record at the new row; otherwise the hook would read the one that SetUp()
    // inserted.
    fields.setText(u"EDIT_KIMLIKID", QString::number(kimlikId));
    // Differs from the stored AHMET on purpose: if this name were typed, the template would have
    // been filled from the fields.
    fields.setText(u"EDIT_ADI", QStringLiteral("KAYDEDILMEMIS"));
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("5");
    settings().TusDizini =
        QStringLiteral("[TARIH]{TAB}[SAAT]{TAB}[CEP]{TAB}[KAYITZAMANI]{TAB}[ADI]");
    settings().PasaportIcinFarkliTusDizini = false;
    settings().TusDizinindeBekle = false;
    desk.focused = QStringLiteral("focus");
    driver().BaskaFormaAktar(0);
    // TARIH and KAYITZAMANI are both stored as date and time, but TARIH is typed as 01.06.2030
    // alone and KAYITZAMANI with 14:05:09 after it. SAAT gives only the time.
    EXPECT_EQ(desk.log.filter("type "),
              QStringList{"type focus {14}01.06.2030{TAB}14:05:09{TAB}0532 111 22 33{TAB}"
                          "01.06.2030 14:05:09{TAB}AHMET{14}"});
    EXPECT_EQ(aktarildi(), 1);
}

TEST_F(TransferDriverTest, TheTemplateOfARecordNeverStoredIsNotTyped) {
    // The row from SetUp() is still in the table, but the empty id reads as 0 and does not lead to
    // it, so the hook returns nullopt.
    fields.setText(u"EDIT_KIMLIKID", QString());
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("5");
    settings().TusDizini = QStringLiteral("[ADI]");
    settings().KopyadirEtiketi = QStringLiteral("2");
    try {
        driver().BaskaFormaAktar(0);
        ADD_FAILURE() << "the transfer went on";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), "Aktarılamadı ; kayıt kaydedilmemiş.");
    }
    // The error comes before the first key: a template without a record is not typed even in part.
    EXPECT_TRUE(desk.log.filter("type ").isEmpty());
    EXPECT_EQ(stamps, 0);
}

// With the debug page visible the filled template is shown once typed; without it, nothing.
TEST_F(TransferDriverTest, TheDebugPageShowsTheFilledTemplate) {
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("5");
    settings().TusDizini = QStringLiteral("[ADI]{TAB}[SOYADI]~");
    settings().PasaportIcinFarkliTusDizini = false;
    settings().TusDizinindeBekle = false;
    // Both values run on the same driver, so the setting has to be looked up during each transfer
    // and not once when the driver is built.
    for (const char* debug : {"0", "1"}) {
        SCOPED_TRACE(debug);
        reg.setSetting("Gorunum", "Debug Aktif", QString::fromLatin1(debug));
        // The list of messages grows through both passes; only what lies after this position
        // belongs to the current one.
        const qsizetype before = reg.dialogs.messages().size();
        driver().BaskaFormaAktar(0);
        const QStringList shown = reg.dialogs.messages().mid(before);
        // The template is shown in its own notation with the values filled in: {TAB} and ~ stand
        // there as written in the setting.
        EXPECT_EQ(shown, QLatin1String(debug) == QLatin1String("1")
                             ? QStringList{"AHMET{TAB}YILMAZ~"}
                             : QStringList{});
    }
    // The debug page changes only what is shown; the transfer is counted in both passes.
    EXPECT_EQ(aktarildi(), 2);
}

TEST_F(TransferDriverTest, ATemplateTypedOnlyInPartIsNotDone) {
    firstWindow({});
    settings().AktarimMetodu = QStringLiteral("5");
    // The last brace is not closed. What stands before it is still valid and gets typed, so the
    // target window receives both names.
    settings().TusDizini = QStringLiteral("[ADI]{TAB}[SOYADI]{TAB");
    settings().PasaportIcinFarkliTusDizini = false;
    settings().TusDizinindeBekle = false;
    settings().KopyadirEtiketi = QStringLiteral("2");
    desk.focused = QStringLiteral("focus");
    QStringList boxes;
    // Collects the message of the key sender. This call also builds the driver, and the transfer
    // below uses the same one.
    driver().sendKeys.message = [&boxes](const QString& text) { boxes << text; };
    try {
        driver().BaskaFormaAktar(0);
        ADD_FAILURE() << "the transfer was taken for done";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(),
                  "Aktarım tamamlanamadı ; tuş dizini kapanmayan \"{\" yüzünden yarıda kaldı.");
    }
    // The key sender reports the open brace once, apart from the error that ends the transfer.
    EXPECT_EQ(boxes, QStringList{"No Close"});
    // Typed up to the brace, and Caps Lock set as the settings say all the same.
    EXPECT_EQ(desk.log.filter("type "), QStringList{"type focus {14}AHMET{TAB}YILMAZ{14}"});
    // Both names did reach the window, but a template cut short counts as not done, so it is
    // neither counted nor stamped, although setting 2 would stamp without a question.
    EXPECT_EQ(aktarildi(), 0);
    EXPECT_EQ(stamps, 0);
}

} // namespace
} // namespace vardelto
