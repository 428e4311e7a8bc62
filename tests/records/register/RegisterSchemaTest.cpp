/*
 * Checks that the KIMLIK table gets the right columns when it is created, repaired or upgraded, on
 * SQLite and on PostgreSQL. A test usually shapes the table first, with createOlderTable or
 * createKimlikTable, then runs the opening step or the upgrades and reads the columns back from
 * the database. Failures are judged by the recorded dialog messages, and finished upgrades by
 * their flags in the settings file. The fixture builds a new register for each case, so rows,
 * flags and messages do not carry over from one to the next.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
#include "fields/FieldEvidence.h"
#include "fields/ShownRecord.h"
#include "records/SettingsLoad.h"
#include "records/register/ConnectionChoice.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterUpgradeSteps.h"

#include <QFileInfo>

namespace vardelto::test {

namespace {

// Keeps the order of the span, so comparing the result with tableColumns() checks the order of the
// columns as well as their names.
QStringList columnNames(std::span<const RegisterColumn> columns) {
    QStringList names;
    for (const RegisterColumn& column : columns)
        names << column.columnName();
    return names;
}

const QString kReserved = QStringLiteral("Reserved");
// The settings key that records whether an upgrade is done: flagKey(2) gives "Veritabani
// Guncellemeleri Yapildi 2". The tests expect "1" for done and "0" for still due.
QString flagKey(int upgrade) {
    return QStringLiteral("Veritabani Guncellemeleri Yapildi %1").arg(upgrade);
}

// Hands back a fixed connection text, or the one it was given (cancel).
class FixedChooser final : public ConnectionChooser {
public:
    explicit FixedChooser(QString answer)
        : m_answer(std::move(answer)) {}
    // Cancelling is told by a null answer, not an empty one: with QString() the offered text comes
    // back unchanged. The offered text is kept so that a test can check what the user would have
    // seen.
    QString DbSec(const QString& ConStr) override {
        offered = ConStr;
        return m_answer.isNull() ? ConStr : m_answer;
    }
    QString offered;

private:
    QString m_answer;
};

using RegisterSchemaTest = RegisterTest;

TEST_P(RegisterSchemaTest, FirstUseOfTheLocalRegisterMakesTheTableAndTheOpenAddsTheRest) {
    if (GetParam() == Backend::PostgreSQL) {
        // A server database gets its table when it is chosen.
        createKimlikTable(reg->db());
    }
    // On SQLite nothing in the test asked for the table: it is already there when its columns are
    // read. It has only the creation columns at this point, and the open below adds the others.
    EXPECT_EQ(reg->tableColumns(), columnNames(creationColumns()));
    reg->module->KimlikTableAcDuzelt();
    EXPECT_TRUE(reg->module->TKIMLIK().isOpen());
    EXPECT_EQ(reg->tableColumns(), columnNames(kimlikTableColumns()));
    EXPECT_TRUE(reg->dialogs.messages().isEmpty())
        << reg->dialogs.messages().join(u'\n').toStdString();
}

TEST_P(RegisterSchemaTest, RepairAddsTheMissingColumnsAndKeepsTheRows) {
    // The first 52 columns stop just before EKKART1IMG, the 53rd, so this table lacks all the card
    // images and HATASAYI.
    reg->createOlderTable(52);
    reg->db().exec(QStringLiteral("INSERT INTO KIMLIK (ADI, SOYADI) VALUES (?, ?)"),
                   {QStringLiteral("MARY"), QStringLiteral("O'NEIL")});
    // The list statement names every register column, so it can succeed on this table only after
    // the missing ones have been added.
    reg->module->TKIMLIK().BeforeOpen = [] {
        return ListStatement{
            QStringLiteral("SELECT ") + registerColumnList() + QStringLiteral(" FROM KIMLIK"), {}};
    };
    reg->module->KimlikTableAcDuzelt();
    EXPECT_EQ(reg->tableColumns(), columnNames(kimlikTableColumns()));
    ASSERT_EQ(reg->module->TKIMLIK().rowCount(), 1);
    EXPECT_EQ(reg->module->TKIMLIK().value(u"SOYADI").toString(), QStringLiteral("O'NEIL"));
    // The repair adds the column without filling it, so the old row reads as null. The upgrades
    // differ here: after them the old rows hold 0.
    EXPECT_TRUE(reg->module->TKIMLIK().value(u"HATASAYI").isNull());
}

// Runs the repair directly on a table of 66 columns, then stores values in two columns it added,
// to show that their types accept a date and a short text.
TEST_P(RegisterSchemaTest, AlterTableGivesEachKindItsTypeAndFailsOnABrokenStatement) {
    reg->createOlderTable(66);
    reg->db().exec(QStringLiteral("INSERT INTO KIMLIK (ADI) VALUES ('A')"));
    reg->module->AlterTable(reg->module->TKIMLIK(), kKimlikTable);
    // The added columns take their values: a date, a text of its width.
    reg->db().exec(QStringLiteral("UPDATE KIMLIK SET GIRISTARIHI = ?, GIRISSAATI = ?"),
                   {reg->db().dialect().dateTimeValue(QDateTime(QDate(2016, 1, 2), QTime(0, 0))),
                    QStringLiteral("09:15")});
    // Row 1 is the only row: the table was just made, so its keys start at 1.
    EXPECT_EQ(reg->stored(1, "GIRISTARIHI").toDateTime(),
              QDateTime(QDate(2016, 1, 2), QTime(0, 0)));
    EXPECT_EQ(reg->stored(1, "GIRISSAATI").toString(), QStringLiteral("09:15"));
    // A table that does not exist: the probe fails, then the first statement.
    EXPECT_THROW(addMissingColumns(reg->db(), reg->dialogs, QStringLiteral("YOKTABLO")),
                 VardeltoError);
    EXPECT_EQ(reg->dialogs.messages(), QStringList{QStringLiteral("Alter table yapılamadı !")});
}

// Inserts five rows without naming a key and expects five different keys from the engine, none of
// them 0, which is what toInt() gives when no key could be read.
TEST_P(RegisterSchemaTest, KeysAreAssignedUniquelyAndTheDayIndexExists) {
    createKimlikTable(reg->db());
    QSet<int> keys;
    for (int i = 0; i < 5; ++i) {
        QSqlQuery insert =
            reg->db().exec(reg->db().dialect().insertStatement({QStringLiteral("ADI")}),
                           {QStringLiteral("A%1").arg(i)});
        // An engine whose insert statement returns the key delivers it as a result row. For the
        // others it comes from lastInsertId().
        keys.insert(reg->db().dialect().returnsInsertedKey() && insert.next()
                        ? insert.value(0).toInt()
                        : insert.lastInsertId().toInt());
    }
    EXPECT_EQ(keys.size(), 5);
    EXPECT_FALSE(keys.contains(0));
    // Each engine lists its indexes in its own catalogue. PostgreSQL folds unquoted names to lower
    // case, hence 'kimlik' in the query and toUpper() on the names found.
    const QString indexQuery =
        GetParam() == Backend::SQLite
            ? QStringLiteral(
                  "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'KIMLIK'")
            : QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'kimlik'");
    QSqlQuery indexes = reg->db().exec(indexQuery);
    QStringList names;
    while (indexes.next())
        names << indexes.value(0).toString().toUpper();
    EXPECT_TRUE(names.contains(QStringLiteral("KIMLIK_TARIH"))) << names.join(u',').toStdString();
}

TEST_P(RegisterSchemaTest, UpgradesBringAnOlderRegisterUpToDate) {
    reg->createOlderTable(52);
    for (const char* name : {"AYŞE", "O'BRIEN"})
        reg->db().exec(QStringLiteral("INSERT INTO KIMLIK (ADI, AKTARILDI) VALUES (?, 1)"),
                       {QString::fromUtf8(name)});
    InidenAyarlariOku(*reg->app, registerUpgrades(*reg->module));
    EXPECT_TRUE(reg->dialogs.messages().isEmpty())
        << reg->dialogs.messages().join(u'\n').toStdString();
    const QStringList columns = reg->tableColumns();
    for (const char* added : {"EKKART1IMG", "EKKART5IMG", "EKKART1", "EKKART5", "HATASAYI"})
        EXPECT_TRUE(columns.contains(QLatin1String(added))) << added;
    // Both old rows must hold 0, not null: a null would fail this condition and the count would
    // drop below 2.
    EXPECT_EQ(reg->count(QStringLiteral("HATASAYI = 0")), 2);
    for (int upgrade : {2, 3, 4})
        EXPECT_EQ(reg->setting(kReserved, flagKey(upgrade)), QStringLiteral("1")) << upgrade;
}

// With 53 columns the first card image is already there, so upgrade 3 fails on its first addition
// and gives the one message expected. EKKART2IMG stays out because the upgrade goes no further,
// yet HATASAYI is added, so the failure does not hold up the other work.
TEST_P(RegisterSchemaTest, UpgradeThreeStopsAtItsFirstFailureAndIsStillMarkedDone) {
    reg->createOlderTable(53); // already has EKKART1IMG
    InidenAyarlariOku(*reg->app, registerUpgrades(*reg->module));
    ASSERT_EQ(reg->dialogs.messages().size(), 1)
        << reg->dialogs.messages().join(u'\n').toStdString();
    const QStringList columns = reg->tableColumns();
    EXPECT_FALSE(columns.contains(QStringLiteral("EKKART2IMG")));
    EXPECT_TRUE(columns.contains(QStringLiteral("HATASAYI")));
    EXPECT_EQ(reg->setting(kReserved, flagKey(3)), QStringLiteral("1"));
    // The repair step adds what the upgrade left out.
    reg->module->KimlikTableAcDuzelt();
    QStringList repaired = reg->tableColumns();
    QStringList all = columnNames(kimlikTableColumns());
    // Sorted because the order differs by now: HATASAYI was added before the card images that the
    // repair put in later.
    repaired.sort();
    all.sort();
    EXPECT_EQ(repaired, all);
}

// A register of the version before the evidence: every list column, rows of its own. Opening
// it adds the evidence column and keeps every row, which shows with no evidence claimed; a row
// saved from then on keeps its evidence.
TEST_P(RegisterSchemaTest, AnOlderRegisterGetsTheEvidenceColumnAndKeepsItsRows) {
    // All the list columns are made, but not the evidence column, which is kept outside
    // registerColumns(). The assertion below confirms it is missing before the open.
    reg->createOlderTable(int(registerColumns().size()));
    const QDateTime today(Clock::today(), QTime(0, 0));
    const int old = reg->insert({{"ADI", QStringLiteral("MARY")},
                                 {"SOYADI", QStringLiteral("O'NEIL")},
                                 {"TARIH", today},
                                 {"HATASAYI", 2}});
    reg->insert({{"ADI", QStringLiteral("AYŞE")}, {"TARIH", today}, {"HATASAYI", 0}});
    ASSERT_FALSE(reg->tableColumns().contains(evidenceColumn().columnName()));

    ShownRecord record;
    RecordKeeping keeping(*reg->app, *reg->module, record);
    reg->module->KimlikTableAcDuzelt();
    EXPECT_TRUE(reg->tableColumns().contains(evidenceColumn().columnName()));
    EXPECT_EQ(reg->tableColumns().size(), int(kimlikTableColumns().size()));
    RegisterTable& t = reg->module->TKIMLIK();
    ASSERT_EQ(t.rowCount(), 2);
    ASSERT_TRUE(t.locate(old));
    EXPECT_EQ(t.value(u"SOYADI").toString(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(t.value(u"HATASAYI").toInt(), 2);
    EXPECT_TRUE(t.evidence().isEmpty());
    keeping.KaydiGoster();
    EXPECT_EQ(record.fields().text(u"EDIT_SOYADI"), QStringLiteral("O'NEIL"));
    // Even a field that shows text, such as the surname, must have no source, because nothing is
    // known about where an old row's values came from.
    for (const QString& name : record.fields().allFields())
        EXPECT_EQ(record.fields().source(name), FieldSource::None) << name.toStdString();

    {
        // What is set while this writer lives counts as typed by a person. Its scope ends before
        // the save, so only EDIT_TEL gets that source.
        const FieldSet::Writer person(record.fields(), FieldSource::Typed);
        record.fields().setText(u"EDIT_TEL", QStringLiteral("0532"));
    }
    ASSERT_TRUE(keeping.SBKaydetClick());
    // The same key, with the count still 2 at the end, shows that the save updated the old row and
    // did not add another.
    EXPECT_EQ(record.fields().text(u"EDIT_KIMLIKID").toInt(), old);
    const StoredEvidence kept = decodeEvidence(reg->storedEvidence(old));
    // Only the field typed after loading has a source. The values that came from the old row are
    // saved without one.
    EXPECT_EQ(kept.sources.size(), 1);
    EXPECT_EQ(kept.sources.value(QStringLiteral("EDIT_TEL")), FieldSource::Typed);
    EXPECT_TRUE(kept.faulty.contains(QStringLiteral("EDIT_DOGUMTARIHI"))) << "empty, as stored";
    EXPECT_EQ(reg->count(), 2);
}

TEST_P(RegisterSchemaTest, ANewTableNeedsNoUpgrades) {
    createKimlikTable(reg->db());
    // Tells the module that the table is new. The upgrades are then marked done without any
    // message.
    reg->module->noteTableCreated();
    InidenAyarlariOku(*reg->app, registerUpgrades(*reg->module));
    EXPECT_TRUE(reg->dialogs.messages().isEmpty())
        << reg->dialogs.messages().join(u'\n').toStdString();
    for (int upgrade : {2, 3, 4})
        EXPECT_EQ(reg->setting(kReserved, flagKey(upgrade)), QStringLiteral("1"));
}

// The local register always gets its table on first use: these cases concern a server.
using ServerRegisterSchemaTest = RegisterTest;

// The three messages match upgrades 2, 3 and 4, each failing once on the missing table. Upgrades 3
// and 4 are still marked done, so only the "0" of upgrade 2 lets it run at a later start.
TEST_P(ServerRegisterSchemaTest, UpgradeTwoStaysDueWhileItFails) {
    // No table at all: every upgrade fails; only upgrade 2 stays to be tried again.
    InidenAyarlariOku(*reg->app, registerUpgrades(*reg->module));
    EXPECT_EQ(reg->dialogs.messages().size(), 3);
    EXPECT_EQ(reg->setting(kReserved, flagKey(2)), QStringLiteral("0"));
    EXPECT_EQ(reg->setting(kReserved, flagKey(3)), QStringLiteral("1"));
    EXPECT_EQ(reg->setting(kReserved, flagKey(4)), QStringLiteral("1"));
}

TEST_P(ServerRegisterSchemaTest, ChoosingTheRegisterWritesTheTextAndMakesTheServerTable) {
    ScratchDatabase other;
    FixedChooser chooser(other.connectionText());
    VeriTabaniTanimla(*reg->module, chooser);
    // The chooser must be offered the text in use, since a cancelled choice hands that same text
    // back to be kept.
    EXPECT_EQ(chooser.offered, reg->connectionText);
    EXPECT_EQ(
        reg->setting(QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String")),
        other.connectionText());
    EXPECT_TRUE(reg->app->settings.UseSQLServer);
    // The module has to move to the chosen database at once, not only write the setting, because
    // the columns read next come through its connection.
    EXPECT_EQ(reg->db().parameters().database, other.name());
    EXPECT_EQ(reg->tableColumns(), columnNames(creationColumns()));
    // Choosing it again changes nothing; cancelling keeps the text.
    VeriTabaniTanimla(*reg->module, chooser);
    FixedChooser cancel{QString()};
    VeriTabaniTanimla(*reg->module, cancel);
    EXPECT_EQ(
        reg->setting(QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String")),
        other.connectionText());
    reg->module.reset(); // its connection closes before the database is dropped
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterSchemaTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);
// Only PostgreSQL here, because both cases start from a database without the table.
INSTANTIATE_TEST_SUITE_P(Engines, ServerRegisterSchemaTest, ::testing::Values(Backend::PostgreSQL),
                         backendName);

} // namespace

} // namespace vardelto::test
