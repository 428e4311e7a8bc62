/*
 * Tests Aktar, which copies a SQLite register row by row into a PostgreSQL one, and
 * switchRegisterAfterCopy, which then moves the program to the new register. The fixture prepares
 * a SQLite source with its full set of columns, and the tests supply a PostgreSQL target or
 * scratch database, so a server has to be configured. Values are compared by key on both sides,
 * with dates expected to lose their time of day. The rest covers a target database that does not
 * exist yet, unusable choices of source and target, and the question asked before the setting is
 * rewritten.
 */
#include "records/register/RegisterTestSupport.h"

#include "records/register/RegisterCopy.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"
#include "support/Environment.h"

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// A value for every column of a row, different per row.
QList<QPair<const char*, QVariant>> fullRow(int n) {
    QList<QPair<const char*, QVariant>> values;
    for (const RegisterColumn& column : registerColumns()) {
        QVariant value;
        switch (column.kind) {
        case ColumnKind::AutoIncrement:
            // The key is left out, so the database assigns it and insert() returns it; n need not
            // equal the key.
            continue;
        case ColumnKind::Text:
        case ColumnKind::AnsiText:
            // The number stands before the column name, so cutting to the column size takes the
            // end of the name first. Row 7 of ADI gives Ş'7-ADI, with a non-ASCII letter and a
            // quote to carry across.
            value = (u"Ş'%1-"_s.arg(n) + column.columnName()).left(column.size);
            break;
        case ColumnKind::Integer:
            value = n * 10 + 1;
            break;
        case ColumnKind::DateTime:
            // Row 1 gives 8 March 2015, 10:30:20. The time is not midnight, so its loss in the
            // copy can be seen.
            value = QDateTime(QDate(2015, 3, 7).addDays(n), QTime(10, 30, 20));
            break;
        case ColumnKind::Boolean:
            value = n % 2 == 1;
            break;
        // Other kinds keep an invalid QVariant, so the column is still named in the row but
        // without a value.
        default:
            break;
        }
        values.append({column.name, value});
    }
    return values;
}

class RegisterCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (postgresServerText().isEmpty())
            MISSING_ENVIRONMENT()
                << "VARDELTO_TEST_PG is not set: no PostgreSQL server for this run";
        source = std::make_unique<TestRegister>(Backend::SQLite);
        createKimlikTable(source->db());
        // fullRow names every column except the key, so the table needs them all before the first
        // insert.
        addMissingColumns(source->db(), source->dialogs, kKimlikTable);
    }
    std::unique_ptr<TestRegister> source;
};

TEST_F(RegisterCopyTest, EveryRowAndColumnReachesPostgresWithDatesAsDays) {
    QList<int> keys;
    for (int n = 1; n <= 30; ++n)
        keys << source->insert(fullRow(n));
    // A row with most columns empty and two edge dates: 30 December 1899 is the day zero that goes
    // with a bare time of day, and the year 1700 lies before the earliest date that is copied.
    const int sparse = source->insert({{"ADI", u"O'BRIEN"_s},
                                       {"SAAT", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
                                       {"PASS_EXPIRE", QDateTime(QDate(1700, 1, 1), QTime(0, 0))}});
    TestRegister target(Backend::PostgreSQL);
    int progressCalls = 0;
    const CopyResult result = Aktar(*source->app, source->connectionText, target.connectionText,
                                    [&](int done, int total) {
                                        // The callback runs once per row, with done counting 1 to
                                        // 31 and total fixed at 31: thirty full rows and the
                                        // sparse one.
                                        ++progressCalls;
                                        EXPECT_EQ(total, 31);
                                        EXPECT_EQ(done, progressCalls);
                                    });
    ASSERT_EQ(result.outcome, CopyOutcome::Copied)
        << source->dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(result.copied, 31);
    EXPECT_EQ(progressCalls, 31);
    EXPECT_EQ(target.count(), 31);

    for (int key : keys) {
        for (const RegisterColumn& column : registerColumns()) {
            // Holds the bytes that constData() points to, so it has to outlive both lookups.
            const QByteArray name = column.columnName().toLatin1();
            QVariant expected = source->stored(key, name.constData());
            // The source keeps 10:30:20 while the target holds only the day, so the expected value
            // is cut to midnight before comparing.
            if (column.kind == ColumnKind::DateTime)
                expected = QDateTime(expected.toDateTime().date(), QTime(0, 0));
            EXPECT_EQ(target.stored(key, name.constData()), expected)
                << key << " " << name.constData();
        }
    }
    EXPECT_EQ(target.stored(sparse, "ADI").toString(), u"O'BRIEN"_s);
    // The time 10:30 is dropped even here, where the date carries no meaning of its own.
    EXPECT_EQ(target.stored(sparse, "SAAT").toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_TRUE(target.stored(sparse, "PASS_EXPIRE").isNull()) << "before 1800: not copied";
    EXPECT_TRUE(target.stored(sparse, "TEL").isNull());
    // New rows of the target come after the copied keys.
    EXPECT_EQ(target.insert({{"ADI", u"NEW"_s}}), sparse + 1);

    // Copying again adds nothing: every key is there already.
    const CopyResult again = Aktar(*source->app, source->connectionText, target.connectionText);
    // A repeat is still Copied, with zero rows. The target stays at 32: the 31 copied rows and
    // NEW.
    EXPECT_EQ(again.outcome, CopyOutcome::Copied);
    EXPECT_EQ(again.copied, 0);
    EXPECT_EQ(target.count(), 32);
}

TEST_F(RegisterCopyTest, AMissingTargetDatabaseIsMadeAfterAsking) {
    source->insert({{"ADI", u"A"_s}});
    ScratchDatabase server;
    const QString missing = server.missingDatabaseText();

    source->dialogs.answerConfirm(false);
    EXPECT_EQ(Aktar(*source->app, source->connectionText, missing).outcome,
              CopyOutcome::CreationDeclined);
    source->dialogs.answerConfirm(true);
    // This call only makes the database and reports that; the rows need another call.
    const CopyResult created = Aktar(*source->app, source->connectionText, missing);
    EXPECT_EQ(created.outcome, CopyOutcome::DatabaseCreated);
    EXPECT_TRUE(created.closesWindow());
    // Asked once for the refused call and once for the accepted one.
    EXPECT_EQ(source->dialogs.questions(),
              QStringList(2, u"Veritabanı bulunamadı. Oluşturulsun mu ?"_s));
    // The database now exists, so this call goes straight to copying the single row.
    const CopyResult copied = Aktar(*source->app, source->connectionText, missing);
    EXPECT_EQ(copied.outcome, CopyOutcome::Copied);
    EXPECT_EQ(copied.copied, 1);
}

TEST_F(RegisterCopyTest, AWrongChoiceKeepsTheWindowOpenAndASwitchRewritesTheSetting) {
    // An empty target, an empty source, and the same register on both sides. Each is refused with
    // a message and leaves the window open for another choice.
    for (const auto& [from, to] :
         QList<QPair<QString, QString>>{{source->connectionText, QString()},
                                        {QString(), source->connectionText},
                                        {source->connectionText, source->connectionText}}) {
        const CopyResult result = Aktar(*source->app, from, to);
        EXPECT_EQ(result.outcome, CopyOutcome::InvalidChoice);
        EXPECT_FALSE(result.closesWindow());
    }
    EXPECT_EQ(
        source->dialogs.messages(),
        QStringList(3, u"Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."_s));

    ScratchDatabase server;
    source->dialogs.answerConfirm(false);
    // Refusing leaves the connection string as it was.
    switchRegisterAfterCopy(*source->module, server.connectionText());
    EXPECT_EQ(source->setting(u"Kimlik Veritabani"_s, u"Connection String"_s),
              source->connectionText);
    source->dialogs.answerConfirm(true);
    switchRegisterAfterCopy(*source->module, server.connectionText());
    EXPECT_EQ(source->setting(u"Kimlik Veritabani"_s, u"Connection String"_s),
              server.connectionText());
    // Besides the setting, the open connection has moved to the new database.
    EXPECT_EQ(source->db().parameters().database, server.name());
    // The module is now connected to the scratch database. server is destroyed at the end of this
    // body, before the fixture's source, so the module is let go first.
    source->module.reset();
}

} // namespace

} // namespace vardelto::test
