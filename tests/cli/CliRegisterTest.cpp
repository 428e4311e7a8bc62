/*
 * Runs the command-line program against a register on each engine and checks its exit codes, its
 * JSON and text output and the rows that remain. SetUp fills the register through the CLI's own
 * import, so each test begins with rows 1 to 4, of which row 3 is marked deleted. The tests reach
 * the program mostly through cli(), which puts the fixture's folder in front of the words; json()
 * builds on it and parses the output. Direct access to the register serves to plant or count rows
 * behind the program's back.
 */
#include "records/register/RegisterTestSupport.h"
#include "support/CliRun.h"

#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// The CLI on a register of either engine, filled from the old register with every column.
class CliRegisterTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // import would still run for a skipped engine.
        if (IsSkipped())
            return;
        home = reg->folder.path();
        const CliRun imported =
            cli({u"import-mdb"_s, fixturePath(u"legacy-registers/KIMLIK-current.mdb"_s)});
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-filled register.
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        // The four include the deleted row 3.
        EXPECT_EQ(imported.out, "4 kayıt aktarıldı (kayıt numaraları korundu).\n");
    }
    // The two prepends run in reverse: the folder goes in first, then the option before it, giving
    // "--home <folder> list ...". The list is taken by value, so the caller's words stay as they
    // were.
    CliRun cli(QStringList arguments) {
        arguments.prepend(home);
        arguments.prepend(u"--home"_s);
        return runCli(arguments);
    }
    // Only EXPECT can be used here, as ASSERT needs a function returning void. After a failure the
    // caller goes on with whatever was parsed, at worst an empty document, but the test is already
    // marked failed.
    QJsonDocument json(const QStringList& arguments) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        return document;
    }
    QString home;
};

// Keeps the order of the output, so comparisons also check the sorting. A row without the key
// would appear as 0.
QList<int> ids(const QJsonDocument& document) {
    QList<int> result;
    for (const QJsonValue& row : document.array())
        result << row.toObject().value(u"KIMLIKID"_s).toInt();
    return result;
}

// Both ends of the range count: row 1 is of 7 March, rows 2 and 3 are of 8 March, and row 4 lies
// outside those days but within 2015 and 2016. The third case also covers the "--from=" spelling.
TEST_P(CliRegisterTest, ListTakesTheRangeAndTheDeletedRows) {
    const struct {
        QStringList arguments;
        QList<int> expected;
    } cases[] = {
        {{u"list"_s, u"--json"_s}, {}},
        {{u"list"_s, u"--from"_s, u"2015-03-07"_s, u"--to"_s, u"2015-03-08"_s, u"--json"_s},
         {1, 2}},
        {{u"list"_s, u"--from=2015-03-07"_s, u"--to=2015-03-08"_s, u"--deleted"_s, u"--json"_s},
         {1, 2, 3}},
        {{u"list"_s, u"--from"_s, u"2015-01-01"_s, u"--to"_s, u"2016-12-31"_s, u"--json"_s},
         {1, 2, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(json(c.arguments)), c.expected) << c.arguments.join(u' ').toStdString();

    const QJsonArray rows =
        json({u"list"_s, u"--from"_s, u"2015-03-07"_s, u"--to"_s, u"2015-03-07"_s, u"--json"_s})
            .array();
    // The same day at both ends selects that whole day, here row 1 alone.
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject first = rows.first().toObject();
    EXPECT_EQ(first.size(), 81) << "the 79 columns, the sources and the faulty fields";
    // A row of the old register claims no evidence.
    EXPECT_EQ(first.value(u"sources"_s), QJsonValue(QJsonObject()));
    // Compared as a QJsonValue because toArray() would turn a missing key into an empty array too,
    // and the check would pass without the key.
    EXPECT_EQ(first.value(u"faulty"_s), QJsonValue(QJsonArray()));
    EXPECT_EQ(first.value(u"SOYADI"_s).toString(), u"ŞAHİN"_s);
    // A time without a date carries 1899-12-30, day zero of Access date values.
    EXPECT_EQ(first.value(u"SAAT"_s).toString(), u"1899-12-30T10:30:20"_s);
    EXPECT_EQ(first.value(u"SILINDI"_s), QJsonValue(false));
    EXPECT_EQ(first.value(u"AKTARILDI"_s), QJsonValue(1));
    // isNull() is false for a missing key, so the column must be there and hold a JSON null.
    EXPECT_TRUE(first.value(u"TEL"_s).isNull());

    const CliRun text =
        cli({u"list"_s, u"--from"_s, u"2015-03-08"_s, u"--to"_s, u"2015-03-08"_s, u"--deleted"_s});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(u"O'NEIL"_s));
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(u"(silindi)"_s));
}

TEST_P(CliRegisterTest, TheDefaultRangeIsTheDayOfTheClockItInherits) {
    // The rows of the old register are of 2015 and 2016; the run's own day has none.
    EXPECT_EQ(ids(json({u"list"_s, u"--json"_s})), QList<int>{});
    // The first two moments are one second apart across midnight: 23:59:59 still lists row 1,
    // 00:00:00 already lists row 2.
    const struct {
        const char* moment;
        QList<int> expected;
    } cases[] = {
        {"2015-03-07T23:59:59", {1}},
        {"2015-03-08T00:00:00", {2}},
        {"2015-03-09T10:00:00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // The child keeps the rest of the environment; insert() replaces the moment the test main
        // exported.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(Clock::kEnvironmentVariable),
                           QString::fromLatin1(c.moment));
        // cli() takes no environment, so "--home" is written out here.
        const CliRun run = runCli({u"--home"_s, home, u"list"_s, u"--json"_s}, {}, environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ids(QJsonDocument::fromJson(run.out)), c.expected) << run.out.toStdString();
    }
}

TEST_P(CliRegisterTest, ShowPrintsOneRowOrFails) {
    // Row 3 is marked deleted, yet show finds it by number without being asked for deleted rows.
    const QJsonObject row = json({u"show"_s, u"3"_s, u"--json"_s}).object();
    EXPECT_EQ(row.value(u"SOYADI"_s).toString(), u"O'NEIL"_s);
    EXPECT_EQ(row.value(u"KAYITNOTU"_s).toString(), u"silindi; çift kayıt"_s);
    EXPECT_EQ(row.value(u"HATASAYI"_s), QJsonValue(3));

    const CliRun text = cli({u"show"_s, u"4"_s});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(u"GELDIGI_DEPT: Muhasebe Ahmet Yılmaz\n"_s));

    const CliRun missing = cli({u"show"_s, u"99"_s});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(u"Kayıt bulunamadı: 99"_s));
}

// A row saved with its evidence shows it as `read --json` does: each field's source and the
// fields that were faulty, in list and show alike; the column itself is no field of the row.
TEST_P(CliRegisterTest, ShowAndListGiveTheSourcesAndTheFaultyFieldsOfARow) {
    // Each entry is field=source, and a closing "!" marks the field faulty.
    // "EDIT_PASS_NO=zone-failed!" therefore gives the source "zone-failed" and a faulty field,
    // while "EDIT_ADI=none!" gives a faulty field and no source at all.
    reg->db().exec(u"UPDATE KIMLIK SET ALANKAYNAKLARI = ? WHERE KIMLIKID = 3"_s,
                   {u"EDIT_SOYADI=zone;EDIT_PASS_NO=zone-failed!;EDIT_DOGUMYERI=page;"
                    "EDIT_TEL=typed;EDIT_ADI=none!"_s});
    const QJsonObject expectedSources{{u"EDIT_SOYADI"_s, u"zone"_s},
                                      {u"EDIT_PASS_NO"_s, u"zone-failed"_s},
                                      {u"EDIT_DOGUMYERI"_s, u"page"_s},
                                      {u"EDIT_TEL"_s, u"typed"_s}};
    // Array comparison heeds order: EDIT_ADI comes first here although it is stored last.
    const QJsonArray expectedFaulty{u"EDIT_ADI"_s, u"EDIT_PASS_NO"_s};

    const QJsonObject shown = json({u"show"_s, u"3"_s, u"--json"_s}).object();
    EXPECT_EQ(shown.value(u"sources"_s).toObject(), expectedSources);
    EXPECT_EQ(shown.value(u"faulty"_s).toArray(), expectedFaulty);
    EXPECT_FALSE(shown.contains(u"ALANKAYNAKLARI"_s));

    const QJsonArray rows = json({u"list"_s, u"--from"_s, u"2015-03-07"_s, u"--to"_s,
                                  u"2015-03-08"_s, u"--deleted"_s, u"--json"_s})
                                .array();
    // Without this flag a list lacking row 3 would skip every check in the loop and pass.
    bool listed = false;
    for (const QJsonValue& row : rows) {
        if (row.toObject().value(u"KIMLIKID"_s).toInt() != 3)
            continue;
        listed = true;
        EXPECT_EQ(row.toObject().value(u"sources"_s).toObject(), expectedSources);
        EXPECT_EQ(row.toObject().value(u"faulty"_s).toArray(), expectedFaulty);
    }
    EXPECT_TRUE(listed);
    // The text form stays the 79 columns a person reads.
    EXPECT_FALSE(QString::fromUtf8(cli({u"show"_s, u"3"_s}).out).contains(u"ALANKAYNAKLARI"_s));
}

// Exit code 2 means the words themselves were wrong: a date not in ISO form, a missing or
// non-numeric argument, or an option the command does not take. Well-formed words whose work
// fails, such as a file that does not exist, give 1.
TEST_P(CliRegisterTest, WrongWordsAreRefused) {
    for (const QStringList& words : QList<QStringList>{{u"list"_s, u"--from"_s, u"07.03.2015"_s},
                                                       {u"show"_s},
                                                       {u"show"_s, u"abc"_s},
                                                       {u"import-mdb"_s},
                                                       {u"show"_s, u"1"_s, u"--deleted"_s}})
        EXPECT_EQ(cli(words).exitCode, 2) << words.join(u' ').toStdString();
    const CliRun broken = cli({u"import-mdb"_s, reg->folder.filePath(u"yok.mdb"_s)});
    EXPECT_EQ(broken.exitCode, 1);
}

// A damaged old register fails the command and adds nothing, not even the rows it could read.
TEST_P(CliRegisterTest, ADamagedOldRegisterFailsAndChangesNothing) {
    QFile good(fixturePath(u"legacy-registers/KIMLIK-old.mdb"_s));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    const QString damaged = reg->folder.filePath(u"kesik.mdb"_s);
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() - 3 * 4096)); // the last pages are gone
    // Closed before the run, so that buffered bytes are on disk when the program reads the file.
    out.close();
    const CliRun run = cli({u"import-mdb"_s, damaged});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(u"Access veritabanı bozuk, aktarılmadı: "_s))
        << run.err.toStdString();
    EXPECT_EQ(reg->count(), 4);
    if (GetParam() == Backend::SQLite) {
        // The register is the owner's only.
        const QFileInfo file(reg->folder.filePath(u"DB/KIMLIK.db"_s));
        // An exact comparison, so any group or other bit fails it. Qt reports the owner and the
        // user bits together when the owner asks.
        EXPECT_EQ(file.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
}

// A file whose name begins with "--" is reached after "--", the end of the options.
TEST_P(CliRegisterTest, AfterTheEndOfOptionsAFileMayBeginWithDashes) {
    const QString dashed = reg->folder.filePath(u"--eski.mdb"_s);
    ASSERT_TRUE(QFile::copy(fixturePath(u"legacy-registers/KIMLIK-current.mdb"_s), dashed));
    const QString before = QDir::currentPath();
    // From inside the folder the file can be given by its bare name, which begins with dashes; a
    // full path would not. Until the old directory is restored only EXPECT is used, since an
    // ASSERT would return early and leave later tests in this folder.
    QDir::setCurrent(reg->folder.path());
    const struct {
        QStringList words;
        int exitCode;
    } cases[] = {
        {{u"import-mdb"_s, u"--eski.mdb"_s}, 2}, // without "--" it is an unknown option
        {{u"import-mdb"_s, u"--"_s, u"--eski.mdb"_s}, 0},
        {{u"--"_s, u"import-mdb"_s, u"--eski.mdb"_s}, 0},
        {{u"--json"_s, u"--"_s, u"list"_s, u"--json"_s}, 2}, // "--json" is a file here
    };
    // The two accepted cases import the same register SetUp did, so importing rows that are
    // already there is no error.
    for (const auto& c : cases) {
        const CliRun run = cli(c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.words.join(u' ').toStdString() << "\n"
                                            << run.err.toStdString();
    }
    EXPECT_EQ(cli({u"--"_s, u"show"_s, u"1"_s}).exitCode, 0);
    QDir::setCurrent(before);
}

// Every TEST_P above runs once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, CliRegisterTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
