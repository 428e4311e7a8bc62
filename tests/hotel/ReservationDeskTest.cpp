// The day's list, check-in, the card counter under two desks, the stay lookup and the hotel
// users' login, against a real PostgreSQL hotel database.
#include "hotel/HotelTestSupport.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "hotel/CheckIn.h"
#include "hotel/GuestTransfer.h"
#include "hotel/HotelLogin.h"
#include "hotel/StayLookup.h"
#include "records/register/ConnectionChoice.h"

#include <QSet>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace vardelto::test {
namespace {

// Serves as both the hotel's program date and the arrival day of most test reservations.
const QDate kDay(2024, 3, 5);

// Gives each test three reservations that differ in one respect from what the day's list wants: 70
// arrives today and is open, 71 arrives tomorrow, 72 is already checked in. Guest ids are built
// from the reservation number and the position, so guest 1 of reservation 70 is 7001.
class ReservationDeskTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        // A skip in the base SetUp only leaves that function. Without this return the lines below
        // would use a db that was never made.
        if (IsSkipped())
            return;
        // Check-in compares the arrival date with this row and not with the clock, so the tests
        // give the same result on any day they run.
        db->exec(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {kDay});
        db->addReservation(70, QStringLiteral("101"), QStringLiteral("R"), kDay, kDay.addDays(3));
        // The guest has no MID yet, so no guest card is tied to the stay. The apostrophe in the
        // name shows up any statement that pastes values into its text.
        db->addGuest(7001, 70, 1, QVariant(), QStringLiteral("MARY"), QStringLiteral("O'NEIL"));
        db->addReservation(71, QStringLiteral("102"), QStringLiteral("R"), kDay.addDays(1),
                           kDay.addDays(4));
        db->addGuest(7101, 71, 1, QVariant(), QStringLiteral("TOMORROW"), QStringLiteral("GUEST"));
        db->addReservation(72, QStringLiteral("103"), QStringLiteral("I"), kDay, kDay.addDays(2));
        db->addGuest(7201, 72, 1, QVariant(), QStringLiteral("ALREADY"), QStringLiteral("IN"));
    }
    // Each test has its own database, so the count covers only what that test logged.
    int logRows() { return db->value(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }
};

TEST_F(ReservationDeskTest, ReservationListsBindTheDayAndFindTheSurname) {
    const QList<QSqlRecord> reservations =
        listReservations(*db->hotel, kDay, ReservationState::Reservation);
    // One row proves both filters: 71 would slip in without the day, 72 without the state.
    ASSERT_EQ(reservations.size(), 1);
    EXPECT_EQ(reservations[0].value(QStringLiteral("REZKISIID")).toInt(), 7001);
    EXPECT_EQ(reservations[0].value(QStringLiteral("SOYAD")).toString(), QStringLiteral("O'NEIL"));
    // The search ignores letter case and accepts the beginning of a surname; -1 means no match.
    EXPECT_EQ(rowOfSurname(reservations, QStringLiteral("o'ne")), 0);
    EXPECT_EQ(rowOfSurname(reservations, QStringLiteral("SMITH")), -1);

    const QList<QSqlRecord> checkedIn =
        listReservations(*db->hotel, kDay, ReservationState::CheckedIn);
    ASSERT_EQ(checkedIn.size(), 1);
    EXPECT_EQ(checkedIn[0].value(QStringLiteral("REZKISIID")).toInt(), 7201);
    // Asking for the next day returns 71 while the program date is unchanged, so the list follows
    // the day it is given.
    EXPECT_EQ(listReservations(*db->hotel, kDay.addDays(1), ReservationState::Reservation)
                  .first()
                  .value(QStringLiteral("REZKISIID"))
                  .toInt(),
              7101);
}

// Two desks reserve card numbers at the same moment, each on its own connection and thread.
TEST_F(ReservationDeskTest, TwoDesksReservingGuestCardNumbersGetDistinctNumbers) {
    // The counter row exists but its value is NULL, the state in which the first number has to be
    // worked out from nothing.
    db->exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('MISAFIR', NULL)"));
    constexpr int kEach = 60;
    const ConnectionSpec server = parseConnectionText(db->scratch.connectionText(), db->app().home);
    // Start gate: each desk counts itself in once its connection is open, and the loops begin when
    // both are there. Without it the first desk could finish its 60 numbers before the second had
    // connected, and nothing would overlap.
    std::atomic<int> ready{0};
    // Each thread writes only the slot of its own desk, and the main thread reads them after
    // wait(), so the lists need no lock.
    QList<int> numbers[2];
    QString failures[2];
    QList<QThread*> threads;
    for (int desk = 0; desk < 2; ++desk) {
        threads << QThread::create([&, desk] {
            try {
                // A Qt SQL connection may be used only in the thread that created it, so each desk
                // opens its own here and cannot share the fixture's link.
                DatabaseConnection connection(QStringLiteral("desk"));
                connection.open(server);
                const HotelDialect dialect(server.engine);
                ++ready;
                while (ready.load() < 2)
                    QThread::yieldCurrentThread();
                for (int i = 0; i < kEach; ++i)
                    numbers[desk] << reserveCardNumber(connection, dialect);
            } catch (const VardeltoError& error) {
                // A desk that fails before the gate must still count itself in, or the other would
                // spin there for good. After the gate the extra count does no harm, as the loop
                // only tests for less than 2.
                ++ready;
                failures[desk] = error.text();
            }
        });
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        ASSERT_TRUE(thread->wait(QDeadlineTimer(120000)));
        delete thread;
    }
    // The errors are checked before the numbers, so a database failure shows its own text and not
    // just a short count.
    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();
    // The set drops duplicates, so it reaches 120 entries only if no number was handed out twice.
    QSet<int> all;
    for (const QList<int>& desk : numbers)
        for (int number : desk)
            all.insert(number);
    EXPECT_EQ(all.size(), 2 * kEach);
    // An empty counter counts as 0: the numbers are exactly 0 .. 2n-1.
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 0);
    // 120 distinct numbers between 0 and 119 leave no gap. The counter row itself holds the next
    // free number, 120.
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 2 * kEach - 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT SIRANO FROM SAYACLAR")).toInt(), 2 * kEach);
}

// The fixture adds no MISAFIR counter row, so the reservation must stop with its message and not
// start a numbering of its own.
TEST_F(ReservationDeskTest, GuestCardNumberWithoutItsCounterRowStops) {
    try {
        reserveCardNumber(db->hotel->db(), db->hotel->dialect());
        FAIL() << "a number without a counter row";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("SAYACLAR tablosunda MISAFIR sayacı bulunamadı."));
    }
}

// One check-in attempt. The room and the date offset are written to the database, but DURUM is set
// only on the listed row that is handed to the check-in.
struct CheckInCase {
    const char* name;
    const char* ODANO; // of the listed row and the reservation
    const char* DURUM; // of the listed row
    int dayOffset;     // check-in date against the program date
    const char* stop;  // the message that stops it, or empty
};

void PrintTo(const CheckInCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class ReservationCheckInTest : public ReservationDeskTest,
                               public ::testing::WithParamInterface<CheckInCase> {};

TEST_P(ReservationCheckInTest, ReservationCheckInRulesStopWithTheirMessages) {
    const CheckInCase& c = GetParam();
    db->exec(QStringLiteral("UPDATE RES SET ODANO = ?, CITARIHI = ? WHERE KNO = 70"),
             {QString::fromLatin1(c.ODANO), kDay.addDays(c.dayOffset)});
    // The list is asked for the shifted day, because with an offset of 1 the reservation is no
    // longer in the list of kDay.
    QSqlRecord row = db->listedGuest(7001, kDay.addDays(c.dayOffset));
    ASSERT_FALSE(row.isEmpty());
    // Only the copy in memory changes; the database keeps R. That is why a stopped check-in can be
    // recognised below by a state still at R, also in the NotReserved case.
    row.setValue(QStringLiteral("DURUM"), QString::fromLatin1(c.DURUM));
    try {
        EXPECT_TRUE(SBCInClick(*db->hotel, &row));
        // Reached only when no rule stopped the check-in, so a case that expects a message fails
        // here. An unexpected stop fails in the handler instead, where its text is compared with
        // the empty one.
        EXPECT_STREQ(c.stop, "");
        EXPECT_EQ(db->dialogs().messages(), QStringList{QStringLiteral("Oda CheckIn Yapıldı")});
        EXPECT_EQ(db->value(QStringLiteral("SELECT DURUM FROM RES WHERE KNO = 70")).toString(),
                  QStringLiteral("I"));
        EXPECT_EQ(logRows(), 1);
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8(c.stop));
        EXPECT_EQ(db->value(QStringLiteral("SELECT DURUM FROM RES WHERE KNO = 70")).toString(),
                  QStringLiteral("R"));
        // A refused check-in leaves no trace: neither the state nor the log may have been written
        // before the rules were checked.
        EXPECT_EQ(logRows(), 0);
    }
}

// Each refused case breaks a single rule and keeps the rest valid, so its message can come from
// that rule alone. GoogleTest accepts only letters, digits and underscores in the names taken from
// the cases.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReservationCheckInTest,
    ::testing::Values(
        CheckInCase{"Allowed", "101", "R", 0, ""},
        CheckInCase{"NoRoom", "", "R", 0, "Oda Tanımlı Olmadığı İçin CheckIn Yapılamaz !"},
        CheckInCase{"NotReserved", "101", "I", 0,
                    "Rezervasyon Durumu R Olmadan CheckIn Yapılamaz  !"},
        CheckInCase{"OtherDay", "101", "R", 1, "Program Tarihi CheckIn Tarihinden Farklıdır !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReservationDeskTest, ReservationCheckInWritesItsLogRow) {
    // The user's name is written to the log as well, so it gets an apostrophe too.
    db->app().UserName = QStringLiteral("O'NEIL");
    const QSqlRecord row = db->listedGuest(7001, kDay);
    ASSERT_TRUE(SBCInClick(*db->hotel, &row));
    QSqlQuery log = db->exec(QStringLiteral("SELECT TARIH, SAAT, \"USER\", ISLEM, \"TABLE\", "
                                            "KAYITNO, DEGISIKLIK, ICERIK1 FROM LOG"));
    ASSERT_TRUE(log.next());
    // The log carries the real date of the clock, while the check-in rule works with the program
    // date of 2024.
    EXPECT_EQ(log.value(0).toDate(), Clock::today());
    EXPECT_TRUE(QTime::fromString(log.value(1).toString(), QStringLiteral("HH:mm:ss")).isValid());
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(log.value(3).toString(), QStringLiteral("YENILE"));
    EXPECT_EQ(log.value(4).toString(), QStringLiteral("RES"));
    // The log names the reservation by its KNO, 70, and not the guest row 7001 that was selected.
    EXPECT_EQ(log.value(5).toString(), QStringLiteral("70"));
    EXPECT_EQ(log.value(6).toString(), QStringLiteral("DURUM: R => I"));
    EXPECT_EQ(log.value(7).toString(), QStringLiteral("DURUM: R => I"));
}

// The row is read while the reservation is still open, then the state changes behind it. The stale
// row passes the rules, but the result is false and no confirmation appears, although one log row
// is written.
TEST_F(ReservationDeskTest, ReservationCheckedInMeanwhileLogsButDoesNotConfirm) {
    const QSqlRecord row = db->listedGuest(7001, kDay);
    db->exec(QStringLiteral("UPDATE RES SET DURUM = 'I' WHERE KNO = 70"));
    EXPECT_FALSE(SBCInClick(*db->hotel, &row));
    EXPECT_EQ(logRows(), 1);
    EXPECT_TRUE(db->dialogs().messages().isEmpty());
    // With no row selected the call returns false and adds nothing to the log.
    EXPECT_FALSE(SBCInClick(*db->hotel, nullptr));
    EXPECT_EQ(logRows(), 1);
}

// The connection dialog, which the lookup must not need while a hotel text is set.
class NoChooser final : public ConnectionChooser {
public:
    // Returns the text unchanged and counts the call, so a lookup that did ask would carry on and
    // be caught by the count.
    QString DbSec(const QString& ConStr) override {
        ++asked;
        return ConStr;
    }
    int asked = 0;
};

TEST_F(ReservationDeskTest, GuestStayLookupFillsTheStayFields) {
    db->exec(QStringLiteral("INSERT INTO MISAFIR (MID, KIMLIKNO, AD, SOYAD) "
                            "VALUES (9, '12345678901', 'MARY', 'O''NEIL')"));
    // Ties guest 7001 to card 9, which holds the identity number. The number in the record thus
    // leads through the card to reservation 70.
    db->exec(QStringLiteral("UPDATE REZKISI SET MID = 9 WHERE REZKISIID = 7001"));
    FieldSet record;
    record.setText(u"EDIT_TCNO", QStringLiteral("12345678901"));
    NoChooser chooser;
    ASSERT_TRUE(btnOtelBilgiClick(*db->hotel, record, chooser));
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(record.text(u"EDIT_REZNO"), QStringLiteral("70"));
    EXPECT_EQ(record.text(u"EDIT_CITARIHI"), QStringLiteral("05.03.2024"));
    // The departure is three days after kDay, so 5 March gives 08.03.2024 in the short date format
    // of the fields.
    EXPECT_EQ(record.text(u"EDIT_COUTTARIHI"), QStringLiteral("08.03.2024"));
    EXPECT_EQ(record.text(u"EDIT_ODANO"), QStringLiteral("101"));
    // The room number goes into two fields, the record's own and the one of the stay box.
    EXPECT_EQ(record.text(u"E_ODANO"), QStringLiteral("101"));
    EXPECT_EQ(record.text(u"EDIT_ACENTA"), QStringLiteral("ACN"));
    EXPECT_EQ(record.text(u"EDIT_VOUCHER"), QStringLiteral("V-70"));
    EXPECT_TRUE(db->dialogs().messages().isEmpty());

    // An identity number without a stay gives false and a message, and the fields stay empty. The
    // messages were still empty before this call, so the list holds just this one.
    FieldSet stranger;
    stranger.setText(u"EDIT_TCNO", QStringLiteral("99999999999"));
    EXPECT_FALSE(btnOtelBilgiClick(*db->hotel, stranger, chooser));
    EXPECT_EQ(db->dialogs().messages(), QStringList{QStringLiteral("Konaklama kaydı bulunamadı!")});
    EXPECT_TRUE(stranger.text(u"EDIT_REZNO").isEmpty());
}

TEST_F(ReservationDeskTest, GuestStayLookupBindsByFieldNamesAndReportsUnknownOnes) {
    // A hotel can supply its own query. Its parameters take their values from the record fields of
    // the same name, and its column aliases name the fields that receive the result.
    db->setSetting(QStringLiteral("Konaklama"), QStringLiteral("Konaklama Bilgi Sql"),
                   QStringLiteral("SELECT K.KNO AS EDIT_REZNO, R.ODANO AS E_ODANO, "
                                  "K.SOYAD AS EDIT_SOYADI FROM REZKISI K JOIN RES R ON "
                                  "R.KNO = K.KNO WHERE K.SOYAD = :EDIT_SOYADI AND "
                                  "(CAST(:EDIT_YOK AS VARCHAR) IS NULL)"));
    FieldSet record;
    record.setText(u"EDIT_SOYADI", QStringLiteral("O'NEIL"));
    NoChooser chooser;
    ASSERT_TRUE(btnOtelBilgiClick(*db->hotel, record, chooser));
    // EDIT_YOK matches no field, so it is reported and left NULL. The condition on it is then
    // true, and the row is still found: an unknown name is announced but does not stop the lookup.
    EXPECT_EQ(db->dialogs().messages(),
              QStringList{QStringLiteral("EDIT_YOK için değer atanamadı!")});
    EXPECT_EQ(record.text(u"EDIT_REZNO"), QStringLiteral("70"));
    // The stay box fills its mirror in the record's fields.
    EXPECT_EQ(record.text(u"EDIT_ODANO"), QStringLiteral("101"));
    EXPECT_EQ(record.text(u"EDIT_SOYADI"), QStringLiteral("O'NEIL"));
}

struct LoginCase {
    const char* name;
    const char* code;
    const char* password;
    bool passes;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class HotelLoginTest : public ReservationDeskTest,
                       public ::testing::WithParamInterface<LoginCase> {};

TEST_P(HotelLoginTest, HotelUserLoginChecksCodeAndPassword) {
    // The rows are bound as values, so the apostrophes in code and password are stored as typed.
    db->exec(
        QStringLiteral("INSERT INTO \"USER\" (KODU, SIFRESI) VALUES (?, ?), (?, ?)"),
        {QStringLiteral("O'Neil"), QStringLiteral("Gizli'1"), QStringLiteral("BOS"), QString("")});
    const LoginCase& c = GetParam();
    EXPECT_EQ(hotelUserPasses(*db->hotel, QString::fromUtf8(c.code), QString::fromUtf8(c.password)),
              c.passes);
}

// The password must match in letter case as well. The code containing quotes and OR is compared as
// one plain text, matches no user and is refused, although the password belongs to a real one.
INSTANTIATE_TEST_SUITE_P(Users, HotelLoginTest,
                         ::testing::Values(LoginCase{"ApostropheInCode", "O'Neil", "Gizli'1", true},
                                           LoginCase{"WrongCase", "O'Neil", "gizli'1", false},
                                           LoginCase{"UnknownCode", "O'Neil' OR '1'='1", "Gizli'1",
                                                     false},
                                           LoginCase{"EmptyPassword", "BOS", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vardelto::test
