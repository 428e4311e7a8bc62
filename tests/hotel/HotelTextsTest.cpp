// The hotel link's logic that needs no database: the card's filling rules, the change-log texts,
// the stored-procedure template and each engine's statements.
#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/FieldSet.h"
#include "hotel/ChangeLog.h"
#include "hotel/GuestCard.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelDialect.h"
#include "hotel/HotelValues.h"
#include "hotel/ProcedureTemplate.h"

#include "support/RecordingDialogs.h"

#include <QSqlField>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Makes a card row in memory with the named columns, each a null text field of length 100, so the
// filling and change-log rules run without a database.
QSqlRecord guestCard(const QStringList& columns) {
    QSqlRecord card;
    for (const QString& column : columns) {
        QSqlField field(column, QMetaType(QMetaType::QString));
        field.setLength(100);
        card.append(field);
    }
    return card;
}

// The columns the filling tests read. ADRES9 is missing on purpose: one test names it as an
// address column the card does not have.
const QStringList kCardColumns = {QStringLiteral("MID"),       QStringLiteral("KIMLIKNO"),
                                  QStringLiteral("UYRUK"),     QStringLiteral("ULKE"),
                                  QStringLiteral("CINSIYETI"), QStringLiteral("KUNVAN"),
                                  QStringLiteral("ADRES1"),    QStringLiteral("ADRES2"),
                                  QStringLiteral("TEL1"),      QStringLiteral("NKOIL")};

struct SexCase {
    const char* PASS_CINSIYET;
    const char* CINSIYETI;
    const char* KUNVAN; // the card's title after the transfer ("Dr" was there before)
};

// GoogleTest finds this by argument lookup and prints the sex code in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const SexCase& c, std::ostream* os) {
    *os << '"' << c.PASS_CINSIYET << '"';
}

class GuestCardSexTest : public ::testing::TestWithParam<SexCase> {};

TEST_P(GuestCardSexTest, GuestSexAndTitleFollowTheDocument) {
    FieldSet record;
    record.setText(u"EDIT_PASS_CINSIYET", QString::fromLatin1(GetParam().PASS_CINSIYET));
    QSqlRecord card = guestCard(kCardColumns);
    // The title is preset so that a title that was kept can be told from one that was written: "M"
    // must replace "Dr" with "Mr", while "X" must leave it.
    card.setValue(QStringLiteral("KUNVAN"), QStringLiteral("Dr"));
    const QSqlRecord filled = fillGuestCard(card, record, GuestCardSettings(), false);
    EXPECT_EQ(filled.value(QStringLiteral("CINSIYETI")).toString(),
              QLatin1String(GetParam().CINSIYETI));
    EXPECT_EQ(filled.value(QStringLiteral("KUNVAN")).toString(), QLatin1String(GetParam().KUNVAN));
}

// M and F are translated to the hotel's E and K and set the title. X is passed on as it is, and
// neither X nor a blank sex touches the title.
INSTANTIATE_TEST_SUITE_P(Sexes, GuestCardSexTest,
                         ::testing::Values(SexCase{"M", "E", "Mr"}, SexCase{"F", "K", "Mrs"},
                                           SexCase{"X", "X", "Dr"}, SexCase{"", "", "Dr"}));

// Follows one guest through the filling rules, first with the default settings and then with
// settings switched one after another on the same record.
TEST(GuestCardFillTest, GuestNationalityDocumentNumberAndAddressFill) {
    FieldSet record;
    record.setText(u"EDIT_PASS_UYRUK", QStringLiteral("TUR"));
    record.setText(u"EDIT_SERINO", QStringLiteral("A12B34567"));
    record.setText(u"EDIT_NKO_IL", QStringLiteral("IZMIR"));
    record.setText(u"EDIT_NKO_ILCE", QStringLiteral("KONAK"));
    record.setText(u"EDIT_DOGUMYERI", QStringLiteral("BURSA"));
    GuestCardSettings settings;
    QSqlRecord card = guestCard(kCardColumns);
    // An old value in ADRES2 shows that the default fill leaves it alone, although EDIT_NKO_ILCE
    // holds KONAK.
    card.setValue(QStringLiteral("ADRES2"), QStringLiteral("ESKI"));
    QSqlRecord filled = fillGuestCard(card, record, settings, false);
    // The same code ends up in two forms: TUR becomes TC in UYRUK but stays TUR in ULKE.
    EXPECT_EQ(filled.value(QStringLiteral("UYRUK")).toString(), QStringLiteral("TC"));
    EXPECT_EQ(filled.value(QStringLiteral("ULKE")).toString(), QStringLiteral("TUR"));
    EXPECT_EQ(filled.value(QStringLiteral("KIMLIKNO")).toString(), QStringLiteral("A12B34567"));
    // The register's province wins over the birth place: BURSA is in the record too but must not
    // appear here.
    EXPECT_EQ(filled.value(QStringLiteral("ADRES1")).toString(), QStringLiteral("IZMIR"));
    EXPECT_EQ(filled.value(QStringLiteral("ADRES2")).toString(), QStringLiteral("ESKI"));
    EXPECT_EQ(filled.value(QStringLiteral("NKOIL")).toString(), QStringLiteral("IZMIR"));

    // A passport number wins over the series; ULKE and the address fill follow their settings;
    // an address column the card lacks is left alone.
    record.setText(u"EDIT_PASS_NO", QStringLiteral("U9876543"));
    settings.ulkeyeUyrukYaz = false;
    // The two settings name the target columns of EDIT_NKO_IL and EDIT_NKO_ILCE. IZMIR is aimed at
    // the missing ADRES9 and is dropped, while KONAK now lands in ADRES1.
    settings.adres1Alani = QStringLiteral("ADRES9");
    settings.adres2Alani = QStringLiteral("ADRES1");
    filled = fillGuestCard(guestCard(kCardColumns), record, settings, false);
    EXPECT_EQ(filled.value(QStringLiteral("KIMLIKNO")).toString(), QStringLiteral("U9876543"));
    EXPECT_TRUE(filled.value(QStringLiteral("ULKE")).isNull());
    EXPECT_EQ(filled.value(QStringLiteral("ADRES1")).toString(), QStringLiteral("KONAK"));
    // With the registry address switched off, KONAK is no longer written. ADRES1 stays null
    // although the record has a birth place, while adres1Alani still names ADRES9.
    settings.adresNufusKaydindan = false;
    filled = fillGuestCard(guestCard(kCardColumns), record, settings, false);
    EXPECT_TRUE(filled.value(QStringLiteral("ADRES1")).isNull());
}

TEST(GuestCardFillTest, BlankFirstAddressGetsTheBirthPlace) {
    FieldSet record;
    record.setText(u"EDIT_DOGUMYERI", QStringLiteral("BURSA"));
    QSqlRecord card = guestCard(kCardColumns);
    // Three spaces count as blank, so a card padded by the hotel system still gets the birth
    // place, here with no registry address in the record.
    card.setValue(QStringLiteral("ADRES1"), QStringLiteral("   "));
    const QSqlRecord filled = fillGuestCard(card, record, GuestCardSettings(), false);
    EXPECT_EQ(filled.value(QStringLiteral("ADRES1")).toString(), QStringLiteral("BURSA"));
}

// Checks both texts to the character. SIFRESI holds a value in both records but is absent from the
// expected content, so a password column must never reach the log.
TEST(GuestChangeLogTest, ChangeTextsOfAnEditedGuestCard) {
    QSqlRecord before = guestCard({QStringLiteral("MID"), QStringLiteral("AD"),
                                   QStringLiteral("SOYAD"), QStringLiteral("SIFRESI")});
    before.setValue(0, 5);
    before.setValue(1, QStringLiteral("MARY"));
    before.setValue(2, QStringLiteral("O'NEIL"));
    before.setValue(3, QStringLiteral("x"));
    QSqlRecord after = before;
    const ShortDateFormat dates;
    // Two equal records must report no change; callers can go by the flag instead of comparing
    // texts.
    EXPECT_FALSE(cardChangeTexts(before, after, true, dates).changed);

    // Both kinds of quote turn into a space in the texts: O'NEIL is logged as "O NEIL" and O"NEILL
    // as "O NEILL".
    after.setValue(2, QStringLiteral("O\"NEILL"));
    const CardChangeTexts texts = cardChangeTexts(before, after, true, dates);
    EXPECT_TRUE(texts.changed);
    EXPECT_EQ(texts.change, QStringLiteral("BP : SOYAD:O NEIL->O NEILL / "));
    // Column names are padded to 12 characters and each line ends in a carriage return. Unchanged
    // columns show one value, the changed one shows old and new around a tab and an arrow.
    EXPECT_EQ(texts.content, QStringLiteral("MID         : 5\r"
                                            "AD          : MARY\r"
                                            "SOYAD       : O NEIL\t--> O NEILL\r"));

    // A long change text is cut to 100 characters; a line of 1000 or more is left out.
    after.setValue(1, QString(1200, u'A'));
    // The AD value alone has 1200 characters, so its line passes the limit whatever the label
    // adds. The MID line must survive, which shows that the long line is dropped by itself and not
    // the whole content.
    const CardChangeTexts cut = cardChangeTexts(before, after, true, dates);
    EXPECT_EQ(cut.change.size(), 100);
    EXPECT_FALSE(cut.content.contains(QStringLiteral("AD          :")));
    EXPECT_TRUE(cut.content.contains(QStringLiteral("MID         : 5\r")));
}

// The dates start out null, so the change text has nothing to the left of its arrow. The picture
// changes as well, but binary columns are left out of both texts.
TEST(GuestChangeLogTest, DatesAndBlobsOfTheGuestCard) {
    QSqlRecord before;
    before.append(QSqlField(QStringLiteral("DOGUMTARIHI"), QMetaType(QMetaType::QDate)));
    before.append(QSqlField(QStringLiteral("FOTO"), QMetaType(QMetaType::QByteArray)));
    QSqlRecord after = before;
    after.setValue(0, QDate(1980, 3, 5));
    after.setValue(1, QByteArray("new picture"));
    const CardChangeTexts texts = cardChangeTexts(before, after, false, ShortDateFormat());
    EXPECT_EQ(texts.change, QStringLiteral("BP : DOGUMTARIHI:->05.03.1980 / "));
    EXPECT_EQ(texts.content, QStringLiteral("DOGUMTARIHI : 05.03.1980\r"));
}

// A birthday counts from the day itself: born 5 March 1980, the guest is 44 on 5 March 2024, while
// one born a day later is still 43. An unknown date gives 0, and so does an age above 120: 1904
// gives 120, 1903 would give 121 and falls back to 0.
TEST(GuestAgeTest, WholeYearsAndUnknownBirthDates) {
    const QDate today(2024, 3, 5);
    EXPECT_EQ(ageInYears(QDate(1980, 3, 5), today), 44);
    EXPECT_EQ(ageInYears(QDate(1980, 3, 6), today), 43);
    EXPECT_EQ(ageInYears(zeroDate(), today), 0);
    EXPECT_EQ(ageInYears(QDate(1904, 3, 5), today), 120);
    EXPECT_EQ(ageInYears(QDate(1903, 3, 5), today), 0);
}

// The template is split into a name and an argument list. EXEC, a schema prefix and commas are
// optional, and the parameter names match in any letter case.
TEST(HotelProcedureTemplateTest, ReadsTheNameAndBindsTheGuestIdentifiers) {
    const ProcedureCall call =
        parseProcedureTemplate(QStringLiteral("Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID"));
    EXPECT_EQ(call.name, QStringLiteral("Sp_KIMLIKUPDATE"));
    EXPECT_EQ(procedureValues(call, 12, 7001), (QVariantList{12, 7001}));
    const ProcedureCall other =
        parseProcedureTemplate(QStringLiteral("EXEC dbo.Sp_Misafir @rezkisiid, 3, @KimlikId"));
    EXPECT_EQ(other.name, QStringLiteral("dbo.Sp_Misafir"));
    // Values follow the template's order, not the order of the arguments given here: 12 is the
    // KIMLIKID and 7001 the REZKISIID, and the literal 3 keeps its place between them.
    EXPECT_EQ(procedureValues(other, 12, 7001), (QVariantList{7001, 3, 12}));
    // The name becomes part of the statement text while the values are bound to question marks,
    // one for each argument. SQL Server executes a procedure, PostgreSQL selects from a function.
    EXPECT_EQ(HotelDialect(DatabaseEngine::SqlServer).procedureCall(other.name, 3),
              QStringLiteral("EXEC dbo.Sp_Misafir ?, ?, ?"));
    EXPECT_EQ(HotelDialect(DatabaseEngine::PostgreSQL).procedureCall(call.name, 2),
              QStringLiteral("SELECT Sp_KIMLIKUPDATE(?, ?)"));
}

// Because the name goes into the statement as text, the parser accepts a narrow form and throws on
// the rest: a second statement, a string literal, an unknown parameter, parentheses, a comment, a
// bracketed or three-part name, or a number that is not a plain integer.
TEST(HotelProcedureTemplateTest, RefusesAnythingButOneCall) {
    for (const char* text :
         {"", "Sp_X @KIMLIKID; DROP TABLE LOG", "Sp_X 'a'", "Sp_X @OTHER", "Sp_X(@KIMLIKID)",
          "Sp_X @KIMLIKID --", "[Sp_X] @KIMLIKID", "a.b.c @KIMLIKID", "Sp_X 1e9"}) {
        EXPECT_THROW(parseProcedureTemplate(QString::fromUtf8(text)), VardeltoError) << text;
    }
}

TEST(HotelDialectTest, EachEngineGetsItsOwnDefaultsAndQuoting) {
    const HotelDialect server(DatabaseEngine::SqlServer);
    const HotelDialect postgres(DatabaseEngine::PostgreSQL);
    // The setting's default is written for SQL Server. A text equal to it is taken as "not
    // customised" and exchanged for PostgreSQL's own version; SQL Server gets it back unchanged.
    const QString lookup = QString::fromUtf8(settingKey(SettingId::KonaklamaSql).defaultText);
    EXPECT_EQ(server.query(SettingId::KonaklamaSql, lookup), lookup);
    const QString own = postgres.query(SettingId::KonaklamaSql, lookup);
    // TOP is SQL Server syntax; PostgreSQL limits the rows at the end of the statement instead.
    EXPECT_FALSE(own.contains(QStringLiteral("TOP")));
    EXPECT_TRUE(own.endsWith(QStringLiteral("ORDER BY R.COUTTARIHI DESC LIMIT 1")));
    // A query the hotel wrote itself is run as it stands.
    EXPECT_EQ(postgres.query(SettingId::KonaklamaSql, QStringLiteral("SELECT TOP 1 X FROM Y")),
              QStringLiteral("SELECT TOP 1 X FROM Y"));
    // The default list query is the same for both engines, so nothing is exchanged.
    const QString list = QString::fromUtf8(settingKey(SettingId::ResSQL).defaultText);
    EXPECT_EQ(postgres.query(SettingId::ResSQL, list), list);

    // USER is a reserved word in both engines, so the hotel's table and column of that name work
    // only when quoted.
    EXPECT_EQ(server.quoted(QStringLiteral("USER")), QStringLiteral("[USER]"));
    EXPECT_EQ(postgres.quoted(QStringLiteral("USER")), QStringLiteral("\"USER\""));
    // The text ends in a separator so that it can stand directly before a statement. PostgreSQL
    // has no such option and gets an empty prefix.
    EXPECT_EQ(server.ansiWarningsOn(), QStringLiteral("SET ANSI_WARNINGS ON; "));
    EXPECT_TRUE(postgres.ansiWarningsOn().isEmpty());
    EXPECT_TRUE(server.reserveCardNumberStatement().contains(QStringLiteral("ISNULL")));
    EXPECT_TRUE(postgres.reserveCardNumberStatement().contains(QStringLiteral("RETURNING")));
}

// Statements are built before the first statement opens the connection: the engine must come
// from the connection text then, or a SQL Server hotel would get PostgreSQL's statements.
TEST(HotelDialectTest, HotelConnectionKnowsItsEngineBeforeItOpens) {
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    NullStatusSink status;
    AppContext app(DataFolder(folder.path()), dialogs, status);
    // Writes the text to the settings file in the temporary folder, the place the link reads it
    // from.
    const auto connectTo = [&](const QString& text) {
        app.ini.WriteIniFile(kSettingsFile, QStringLiteral("Otel Veritabani"),
                             QStringLiteral("ConnectionStr"), text);
    };
    // The link is built before any connection text exists, and the text changes again below. The
    // dialect must therefore be worked out from the current setting when asked, not remembered
    // from construction.
    HotelConnection hotel(app);
    connectTo(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;"
                             "Password=x;Initial Catalog=KORVESTA;Data Source=otel-sunucu"));
    EXPECT_TRUE(hotel.dialect().isSqlServer());
    const QString lookup = QString::fromUtf8(settingKey(SettingId::KonaklamaSql).defaultText);
    EXPECT_EQ(hotel.dialect().query(SettingId::KonaklamaSql, lookup), lookup);
    connectTo(QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Database=otel;User ID=otel"));
    EXPECT_FALSE(hotel.dialect().isSqlServer());
    // The same default query now comes back changed, so the switch of engine reached the
    // statements and not just the flag.
    EXPECT_NE(hotel.dialect().query(SettingId::KonaklamaSql, lookup), lookup);
}

} // namespace
} // namespace vardelto
