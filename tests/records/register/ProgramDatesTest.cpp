// Built twice, once under an English and once under a Turkish system locale (VARDELTO_TEST_LOCALE
// is put into LC_ALL before Qt first reads it): dates in the edit boxes must mean the same on
// every desk.
#include "records/register/RegisterTestSupport.h"

#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ShownRecord.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"

#include <QLocale>

#include <cstdlib>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Initialised at namespace scope, so it runs before the tests do; setting the variable in SetUp
// could come too late. The result is kept for SetUp to check.
const bool kSystemLocaleSet = ::setenv("LC_ALL", VARDELTO_TEST_LOCALE, 1) == 0;

// Whatever default locale the program runs with.
const char* const kDefaultLocales[] = {"en_US", "tr_TR"};

// Puts a RecordKeeping on the fixture's register. The tests change the default locale of the whole
// process, so TearDown has to set it back.
class ProgramDatesTest : public RegisterTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kSystemLocaleSet);
        // Only language and country are compared: a value such as tr_TR.UTF-8 is cut to tr_TR, the
        // form that name() returns.
        ASSERT_EQ(QLocale::system().name(), QString::fromLatin1(VARDELTO_TEST_LOCALE).left(5));
        RegisterTest::SetUp();
        // A skip in the base SetUp returns only from there. Without this check the lines below
        // would still run for a skipped test.
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        reg->app->settings.TARIHAYIRACI = u"."_s;
        keeping = std::make_unique<RecordKeeping>(*reg->app, *reg->module, record);
    }
    void TearDown() override {
        // Built on the app and module of reg, so it goes before the base class clears up.
        keeping.reset();
        RegisterTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    FieldSet& fields() { return record.fields(); }
    // Returns the number shown after the save. An empty number field gives 0, which is why the
    // caller checks for more than 0 before reading the row.
    int saveNew(const QList<QPair<QString, QString>>& values) {
        record.EkraniBosalt();
        for (const auto& [name, text] : values)
            fields().setText(name, text);
        keeping->SBKaydetClick();
        return fields().text(u"EDIT_KIMLIKID").toInt();
    }

    ShownRecord record;
    std::unique_ptr<RecordKeeping> keeping;
};

TEST_P(ProgramDatesTest, BirthDatesAreCheckedInTheProgramsOwnForm) {
    struct Case {
        const char* separator;
        const char* text;
        int faults;
    };
    // The separator must be the one that is set, and the day comes first: 03/15/1980 fails even
    // with the slash, because there is no month 15.
    const Case cases[] = {
        {".", "15.03.1980", 0}, {".", "03/15/1980", 1}, {".", "1980-03-15", 1},
        {"/", "15/03/1980", 0}, {"/", "15.03.1980", 1}, {"/", "03/15/1980", 1},
    };
    for (const char* locale : kDefaultLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.separator + " " + c.text);
            reg->app->settings.TARIHAYIRACI = QString::fromLatin1(c.separator);
            // The other fields get values without faults, so the birth date alone decides whether
            // the count is 0 or 1.
            FieldSet passport;
            passport.setText(u"EDIT_BELGETIPI", u"PASAPORT"_s);
            passport.setText(u"EDIT_SOYADI", u"SMITH"_s);
            passport.setText(u"EDIT_ADI", u"JOHN"_s);
            passport.setText(u"EDIT_PASS_NO", u"C01X00T47"_s);
            passport.setText(u"EDIT_PASS_UYRUK", u"USA"_s);
            passport.setText(u"EDIT_PASS_CINSIYET", u"ERKEK"_s);
            passport.setText(u"EDIT_DOGUMTARIHI", QString::fromLatin1(c.text));
            EXPECT_EQ(HataKontrol(passport, fieldRuleSettings(reg->app->settings)), c.faults);
        }
    }
}

TEST_P(ProgramDatesTest, BirthAndExpiryDatesAreStoredAndShownAgain) {
    for (const char* locale : kDefaultLocales) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // The previous round ended with the slash, so the dot has to be set again.
        reg->app->settings.TARIHAYIRACI = u"."_s;
        const int id = saveNew({{u"EDIT_ADI"_s, u"JOHN"_s},
                                {u"EDIT_DOGUMTARIHI"_s, u"15.03.1980"_s},
                                {u"EDIT_PASS_EXPIRE"_s, u"01.02.2030"_s}});
        ASSERT_GT(id, 0);
        EXPECT_EQ(reg->stored(id, "DOGUMTARIHI").toDateTime(),
                  QDateTime(QDate(1980, 3, 15), QTime(0, 0)));
        // Day and month could be swapped unnoticed here: 01.02.2030 must become 1 February, not 2
        // January.
        EXPECT_EQ(reg->stored(id, "PASS_EXPIRE").toDateTime(),
                  QDateTime(QDate(2030, 2, 1), QTime(0, 0)));

        // The separator setting decides, also when the record is shown again.
        reg->app->settings.TARIHAYIRACI = u"/"_s;
        const int other =
            saveNew({{u"EDIT_ADI"_s, u"JANE"_s}, {u"EDIT_DOGUMTARIHI"_s, u"04/07/1976"_s}});
        // The same trap with the slash, which English dates use with the month first: 04/07/1976
        // is 4 July, not 7 April.
        EXPECT_EQ(reg->stored(other, "DOGUMTARIHI").toDateTime(),
                  QDateTime(QDate(1976, 7, 4), QTime(0, 0)));
        // Fills the fields from the stored row, so the text compared next is made from the date in
        // the database and not left over from typing.
        keeping->KaydiGoster();
        EXPECT_EQ(fields().text(u"EDIT_DOGUMTARIHI"), u"04/07/1976"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramDatesTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace
} // namespace vardelto::test
