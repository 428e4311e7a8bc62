// The guest card transfer of the hotel link against a real PostgreSQL hotel database.
#include "hotel/HotelTestSupport.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "hotel/GuestTransfer.h"

#include <QSqlQuery>

namespace vardelto::test {
namespace {

// The arrival day of the test reservation, also passed to listedGuest. Both uses must name the
// same day, or the helper finds no row for the guest.
const QDate kDay(2024, 3, 5);

// Each test starts from the same hotel data: a card counter at 500, reservation 70 with two guests
// who have no card yet, and a passport record. A test queues its dialog answers, may edit the
// record, runs transfer(), and then reads the results back from the database through card(),
// logRows() and transferCount().
class GuestCardTransferTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before db is used.
        if (IsSkipped())
            return;
        // SIRANO is the next free card number: the first new card takes 500 and leaves 501 behind.
        db->exec(
            QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('MISAFIR', 500)"));
        db->addReservation(70, QStringLiteral("101"), QStringLiteral("R"), kDay, kDay.addDays(3));
        // The null value leaves the guest without a card number. The surname lacks the apostrophe
        // that the passport record has, so a later O'NEIL in the hotel tables can only have come
        // from the transfer.
        db->addGuest(7001, 70, 1, QVariant(), QStringLiteral("MARY"), QStringLiteral("ONEIL"));
        db->addGuest(7002, 70, 2, QVariant(), QStringLiteral("JOHN"), QStringLiteral("SMITH"));
        fillPassport(record, db->reg);
    }

    // The transfer of the guest as the dialog runs it, with the list row the dialog shows.
    TransferOutcome transfer(int REZKISIID, bool overwrite = false) {
        // The row is read afresh for each transfer, so a second transfer sees the name and card
        // number that the first one wrote.
        const QSqlRecord row = db->listedGuest(REZKISIID, kDay);
        // This is an EXPECT because the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_FALSE(row.isEmpty()) << REZKISIID;
        // Each call builds its own GuestTransfer from the shared record, so a test changes what is
        // sent by editing the record between two calls.
        GuestTransfer transfer(*db->hotel, record, &db->reg.db());
        return transfer.SBAktarClick(&row, overwrite);
    }
    QVariant card(int MID, const char* column) {
        // A placeholder can stand only for a value, so the column name is put into the text and
        // just the card number is bound.
        return db->value(
            QStringLiteral("SELECT %1 FROM MISAFIR WHERE MID = ?").arg(QLatin1String(column)),
            {MID});
    }
    int logRows() { return db->value(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }
    // Reads the count kept with the identity record, not with the hotel data. The identifier is
    // taken from the record at the time of the call, so after EDIT_KIMLIKID is changed this looks
    // at another row.
    int transferCount() {
        return db->reg.stored(record.text(u"EDIT_KIMLIKID").toInt(), "AKTARILDI").toInt();
    }

    // The identity data to be transferred, keyed by the names of the edit fields; SetUp fills it
    // with the passport.
    FieldSet record;
};

// Follows one transfer through everything it writes: the card, the counter, the guest row, the
// name line of the reservation, the log and the transfer count.
TEST_F(GuestCardTransferTest, ReservationGuestWithoutCardGetsNewGuestCardFromCounter) {
    // The answer has to be queued first, because the question comes up inside the transfer call.
    db->dialogs().answerConfirm(true);
    const TransferOutcome outcome = transfer(7001);

    EXPECT_TRUE(outcome.newCard);
    EXPECT_EQ(outcome.cardNumber, 500);
    // The question shows the name as the reservation had it, without the apostrophe, not the name
    // from the passport.
    EXPECT_EQ(db->dialogs().questions(),
              QStringList{QStringLiteral("MARY ONEIL ait misafir kartı yaratılıp kimlik bilgileri "
                                         "aktarılacak ?")});
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 501);
    // Every value went in as a parameter: the apostrophe is stored as it is.
    EXPECT_EQ(card(500, "SOYAD").toString(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(card(500, "AD").toString(), QStringLiteral("MARY"));
    EXPECT_EQ(card(500, "KIMLIKNO").toString(), QStringLiteral("PA1234567"));
    EXPECT_EQ(card(500, "DOGUMTARIHI").toDate(), QDate(1980, 3, 5));
    EXPECT_EQ(card(500, "UYRUK").toString(), QStringLiteral("IRL"));
    EXPECT_EQ(card(500, "ULKE").toString(), QStringLiteral("IRL"));
    EXPECT_EQ(card(500, "CINSIYETI").toString(), QStringLiteral("K"));
    EXPECT_EQ(card(500, "KUNVAN").toString(), QStringLiteral("Mrs"));
    EXPECT_EQ(card(500, "TEL1").toString(), QStringLiteral("555 0101"));
    EXPECT_EQ(card(500, "KIMLIKON").toString(), QStringLiteral("/arsiv/2024/03/05/on.jpg"));
    // No address and no place of registration on a passport: the birth place fills address 1.
    EXPECT_EQ(card(500, "ADRES1").toString(), QStringLiteral("DUBLIN"));

    QSqlQuery guest =
        db->exec(QStringLiteral("SELECT MID, AD, SOYAD, YAS FROM REZKISI WHERE REZKISIID = 7001"));
    ASSERT_TRUE(guest.next());
    EXPECT_EQ(guest.value(0).toInt(), 500);
    EXPECT_EQ(guest.value(2).toString(), QStringLiteral("O'NEIL"));
    const QDate today = Clock::today();
    // The birthday is 5 March 1980, so a year is taken off before that day: on 4 March 2024 the
    // age is 2024 - 1980 - 1 = 43, and from 5 March it is 44.
    const int age = today.year() - 1980 - (today < QDate(today.year(), 3, 5) ? 1 : 0);
    EXPECT_EQ(guest.value(3).toInt(), age);
    // The name line covers both guests, surname first, joined by a slash. The first guest appears
    // with the new surname, and the second is listed although only the first was transferred.
    EXPECT_EQ(db->value(QStringLiteral("SELECT MADI1 FROM RES WHERE KNO = 70")).toString(),
              QStringLiteral("O'NEIL MARY / SMITH JOHN"));

    // TABLE is a reserved word in SQL, so the column of that name needs the quotes.
    QSqlQuery log = db->exec(
        QStringLiteral("SELECT ISLEM, \"TABLE\", KAYITNO, DEGISIKLIK, ICERIK1, TARIH FROM LOG"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("EKLE"));
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("MISAFIR"));
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("500"));
    // Each entry has the form column:old->new. Nothing stands before the arrow here because the
    // card had no earlier number.
    EXPECT_TRUE(log.value(3).toString().startsWith(QStringLiteral("BP : MID:->500 / ")));
    EXPECT_FALSE(log.value(3).toString().contains(u'\''));
    // The short summary keeps to 100 characters even for a new card, where many columns change at
    // once; the line for each column goes into ICERIK1.
    EXPECT_LE(log.value(3).toString().size(), 100);
    // A new card's lines have no old value; the apostrophe became a blank.
    EXPECT_TRUE(log.value(4).toString().contains(QStringLiteral("SOYAD       : O NEIL\r")));
    // These two columns must not show up in the log text.
    EXPECT_FALSE(log.value(4).toString().contains(QStringLiteral("SIFRESI")));
    EXPECT_FALSE(log.value(4).toString().contains(QStringLiteral("NOTLAR")));
    EXPECT_EQ(log.value(5).toDate(), Clock::today());
    // One transfer writes a single log row, however many columns it fills.
    EXPECT_FALSE(log.next());

    EXPECT_EQ(transferCount(), 1);
    EXPECT_EQ(db->dialogs().messages(), QStringList{QStringLiteral("Profil Bilgileri Aktarıldı")});
}

// Runs three transfers of one guest: the first creates the card, the second changes nothing, and
// the third changes one value.
TEST_F(GuestCardTransferTest, SameGuestTwiceUpdatesCardAndLogsOnlyChanges) {
    db->dialogs().answerConfirm(true);
    transfer(7001);
    // The later counts build on this one row, so the test stops here if it is missing.
    ASSERT_EQ(logRows(), 1);

    // Unchanged: the card is found, updated after the question, and no log row is written.
    db->dialogs().answerConfirm(true);
    const TransferOutcome again = transfer(7001);
    EXPECT_FALSE(again.newCard);
    EXPECT_EQ(again.cardNumber, 500);
    // The name now has the apostrophe, since the first transfer also corrected the guest row from
    // which the question is built.
    EXPECT_EQ(db->dialogs().questions().last(),
              QStringLiteral("MARY O'NEIL ait misafir kartı bulundu ; Kimlik Bilgilieri Üzerine "
                             "yazılacak ?"));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 501);
    // The transfer count goes up even when no value changed, unlike the log.
    EXPECT_EQ(transferCount(), 2);

    // One changed value: one row, naming that column alone.
    record.setText(u"EDIT_ADI", QStringLiteral("MARIE"));
    db->dialogs().answerConfirm(true);
    transfer(7001);
    EXPECT_EQ(logRows(), 2);
    // The highest LOGID belongs to the newest row, which is the one from the third transfer.
    QSqlQuery log = db->exec(
        QStringLiteral("SELECT ISLEM, DEGISIKLIK, ICERIK1 FROM LOG ORDER BY LOGID DESC LIMIT 1"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("YENILE"));
    // The summary names the changed column alone, while ICERIK1 below also carries the unchanged
    // surname.
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("BP : AD:MARY->MARIE / "));
    // In the detail text the column name is padded to 12 characters, so AD gets ten blanks before
    // the colon. A changed line then has the old value, a tab, the arrow and the new value, and
    // ends with a carriage return.
    EXPECT_TRUE(
        log.value(2).toString().contains(QStringLiteral("AD          : MARY\t--> MARIE\r")));
    EXPECT_TRUE(log.value(2).toString().contains(QStringLiteral("SOYAD       : O NEIL\r")));
    EXPECT_EQ(card(500, "AD").toString(), QStringLiteral("MARIE"));
}

// One transfer mode with the values expected on the card afterwards.
struct OverwriteCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool overwrite;
    const char* TEL1;    // kept or overwritten
    const char* BABAADI; // an empty record value never clears it
    const char* EMAIL;   // empty on the card: filled either way
};

// GoogleTest finds this function through the namespace of the struct, so the two must stay
// together. Without it, a failure would print the raw bytes of the case.
void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so the set-up and helpers above
// are shared.
class GuestCardOverwriteTest : public GuestCardTransferTest,
                               public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(GuestCardOverwriteTest, RuleFKeepsOrOverwritesGuestCardColumns) {
    const OverwriteCase& c = GetParam();
    // EMAIL is left out of the insert and so starts empty on the card, while TEL1 and BABAADI
    // already hold values.
    db->exec(QStringLiteral("INSERT INTO MISAFIR (MID, AD, SOYAD, TEL1, BABAADI) "
                            "VALUES (42, 'MARY', 'ONEIL', '111', 'PATRICK')"));
    // Links the guest to card 42, so the transfer updates that card instead of drawing number 500.
    db->exec(QStringLiteral("UPDATE REZKISI SET MID = 42 WHERE REZKISIID = 7001"));
    // The card has 111 and the record 222: without overwriting 111 stays, with overwriting 222
    // replaces it.
    record.setText(u"EDIT_TEL", QStringLiteral("222"));
    record.setText(u"EDIT_EMAIL", QStringLiteral("mary@example.ie"));
    // An empty record value against a filled card column: PATRICK has to survive in both modes.
    record.setText(u"EDIT_BABAADI", QString());

    db->dialogs().answerConfirm(true);
    const TransferOutcome outcome = transfer(7001, c.overwrite);
    EXPECT_EQ(outcome.cardNumber, 42);
    EXPECT_EQ(card(42, "TEL1").toString(), QLatin1String(c.TEL1));
    EXPECT_EQ(card(42, "BABAADI").toString(), QLatin1String(c.BABAADI));
    EXPECT_EQ(card(42, "EMAIL").toString(), QLatin1String(c.EMAIL));
    // The always-written columns change in both modes; the counter is not touched.
    EXPECT_EQ(card(42, "SOYAD").toString(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 500);
}

// The lambda makes the case name the suffix of the test, as in
// Modes/GuestCardOverwriteTest.RuleFKeepsOrOverwritesGuestCardColumns/Aktar.
INSTANTIATE_TEST_SUITE_P(
    Modes, GuestCardOverwriteTest,
    ::testing::Values(OverwriteCase{"Aktar", false, "111", "PATRICK", "mary@example.ie"},
                      OverwriteCase{"UzerineYazarak", true, "222", "PATRICK", "mary@example.ie"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuestCardTransferTest, NoSelectedReservationOrNoAnswerStopsTheGuestTransfer) {
    // Built directly because the helper above always passes a row, and this test needs a null one.
    GuestTransfer transfer(*db->hotel, record, &db->reg.db());
    try {
        transfer.SBAktarClick(nullptr, false);
        // Reached only if nothing was thrown; FAIL then ends the test at once.
        FAIL() << "no stop without a row";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Lütfen aktarılacak kaydı seçin."));
    }
    db->dialogs().answerConfirm(false);
    const QSqlRecord row = db->listedGuest(7001, kDay);
    try {
        transfer.SBAktarClick(&row, false);
        FAIL() << "no stop after No";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Aktarım İptal Edildi"));
    }
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")).toInt(), 0);
    // The counter is still at 500, so a number is drawn only after the question is answered with
    // yes.
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 500);
    EXPECT_EQ(transferCount(), 0);
}

TEST_F(GuestCardTransferTest, ShortImageColumnOfGuestCardIsWidenedOnRequest) {
    // The path has 7 + 120 + 4 = 131 characters, too long for the column as first created but
    // within the 250 it is widened to.
    record.setText(u"EDIT_ONYUZ",
                   QStringLiteral("/arsiv/") + QString(120, u'x') + QStringLiteral(".jpg"));
    // Answers are used in the order they are queued, so the one for the new card must come before
    // the one for the column.
    db->dialogs().answerConfirm(true); // create the card
    db->dialogs().answerConfirm(true); // widen the column
    try {
        transfer(7001);
        FAIL() << "the transfer must stop after widening";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(
            error.text(),
            QStringLiteral("Misafir Tablosu Update Edildi Aktarma İşlemini Tekrar Deneyiniz"));
    }
    EXPECT_EQ(
        db->dialogs().questions().last(),
        QStringLiteral("Misafir Tablosunda KIMLIKON alanı kısa geldi ;uzunluğu artırılsın mı  ? "));
    // PostgreSQL folds unquoted names to lower case, so the catalogue has to be asked for misafir
    // and kimlikon although the other statements write them in capitals.
    const QString width = QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM "
                                         "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'misafir' "
                                         "AND COLUMN_NAME = ?");
    EXPECT_EQ(db->value(width, {QStringLiteral("kimlikon")}).toInt(), 250);
    // The question names only KIMLIKON, but KIMLIKARKA is widened along with it.
    EXPECT_EQ(db->value(width, {QStringLiteral("kimlikarka")}).toInt(), 250);
    // The reserved number stays taken; no card was written.
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 501);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")).toInt(), 0);

    // Repeated, the transfer goes through with the next number.
    db->dialogs().answerConfirm(true);
    EXPECT_EQ(transfer(7001).cardNumber, 501);
    EXPECT_EQ(card(501, "KIMLIKON").toString(), record.text(u"EDIT_ONYUZ"));
}

TEST_F(GuestCardTransferTest, FailingLogInsertIsReportedAndTheGuestCardStillSaved) {
    // The constraint turns away any log row whose LOGID is not negative, which makes the insert
    // fail. It is added before the transfer because PostgreSQL also checks the rows already
    // present.
    db->exec(QStringLiteral("ALTER TABLE LOG ADD CONSTRAINT no_rows CHECK (LOGID < 0)"));
    db->dialogs().answerConfirm(true);
    transfer(7001);
    // Stops the test on a wrong count, since first() must not be called on an empty list. The log
    // error is reported before the other message.
    ASSERT_EQ(db->dialogs().messages().size(), 2);
    EXPECT_TRUE(db->dialogs().messages().first().startsWith(QStringLiteral("Log Kaydedilemedi; ")));
    // In PostgreSQL a failed statement spoils the transaction it runs in, so the failing log
    // insert must not take the card with it.
    EXPECT_EQ(card(500, "SOYAD").toString(), QStringLiteral("O'NEIL"));
}

// In this mode the transfer only calls the procedure. The test procedure's calls are read back
// from SPCALLS, and two different records and guests show that each call gets its own identifiers.
TEST_F(GuestCardTransferTest, StoredProcedureModeSendsEachGuestTransfersIdentifiers) {
    db->setSetting(QStringLiteral("Otel Veritabani"),
                   QStringLiteral("Otele Aktarimda Stored Procedure Kullan"), QStringLiteral("1"));
    db->addGuest(7003, 70, 3, QVariant(), QStringLiteral("ANN"), QStringLiteral("LEE"));
    // Kept for the checks at the end, because the record's identifier is replaced before the
    // second transfer.
    const int firstId = record.text(u"EDIT_KIMLIKID").toInt();

    db->dialogs().answerConfirm(true);
    EXPECT_TRUE(transfer(7001).procedure);
    record.setText(u"EDIT_KIMLIKID", QStringLiteral("9876"));
    db->dialogs().answerConfirm(true);
    transfer(7003);

    QSqlQuery calls =
        db->exec(QStringLiteral("SELECT KIMLIKID, REZKISIID FROM SPCALLS ORDER BY CALLID"));
    // Collects the pairs in call order, so a swapped, repeated or missing call shows up in one
    // comparison.
    QList<QPair<int, int>> seen;
    while (calls.next())
        seen.append({calls.value(0).toInt(), calls.value(1).toInt()});
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(seen, (QList<QPair<int, int>>{{firstId, 7001}, {9876, 7003}}));
    // Nothing else happens in this mode.
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")).toInt(), 0);
    EXPECT_TRUE(db->dialogs().messages().isEmpty());
    // Asks for the first record by its saved identifier; transferCount() would look up 9876 by
    // now.
    EXPECT_EQ(db->reg.stored(firstId, "AKTARILDI").toInt(), 0);
}

TEST_F(GuestCardTransferTest, StoredProcedureSettingCannotRunMoreThanOneGuestCall) {
    db->setSetting(QStringLiteral("Otel Veritabani"),
                   QStringLiteral("Otele Aktarimda Stored Procedure Kullan"), QStringLiteral("1"));
    // The texts try a second statement after a semicolon, the parameters in parentheses, and a
    // literal that closes the call early. Each must be refused with an error that names the
    // setting.
    for (const QString& text :
         {QStringLiteral("Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID; DROP TABLE LOG"),
          QStringLiteral("Sp_KIMLIKUPDATE(@KIMLIKID, @REZKISIID)"),
          QStringLiteral("Sp_KIMLIKUPDATE @KIMLIKID '1'); DELETE FROM SAYACLAR; --")}) {
        db->setSetting(QStringLiteral("Otel Veritabani"),
                       QStringLiteral("Misafir Update Stored Procedure"), text);
        db->dialogs().answerConfirm(true);
        try {
            transfer(7001);
            // Does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << text.toStdString();
        } catch (const VardeltoError& error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("Misafir Update Stored Procedure")))
                << error.text().toStdString();
        }
    }
    EXPECT_EQ(logRows(), 0);
    // The counter row is still there and LOG could still be counted, so none of the added
    // statements ran.
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM SAYACLAR")).toInt(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM SPCALLS")).toInt(), 0);
}

} // namespace
} // namespace vardelto::test
