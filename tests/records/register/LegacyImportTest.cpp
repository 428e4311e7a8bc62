/*
 * Brings old Access registers into the new one and compares the result column by column, by direct
 * calls of importJetRegister and through DataModuleCreate, which takes in an old file lying in the
 * data folder at start. The expected rows are a table in code, and expectFixtureRows holds the
 * register against it. Rows keep their keys in an empty register and get new ones in a filled
 * register; a damaged file or one taken in before adds nothing. The tests of the start build their
 * own registers, because they need fresh data folders.
 */
#include "records/register/RegisterTestSupport.h"

#include "app/DataModuleCreate.h"
#include "records/register/LegacyImport.h"
#include "records/register/RegisterSchema.h"

#include <QDir>
#include <QFile>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

using Values = QList<QPair<const char*, QVariant>>;

// Date columns are compared as full date-times, so a date alone means midnight: at(2015, 3, 7) is
// 2015-03-07 00:00:00.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// One fixture row as pairs of column and value. A register column that is in neither list is
// expected to be null, so a value added to a fixture file needs its entry here as well.
struct ExpectedRow {
    int id;
    Values both;    // in both files
    Values current; // only in the file with every column
};

// The four rows of the fixtures; every other column is empty.
const QList<ExpectedRow>& expectedRows() {
    // Static, so that the returned reference stays valid. SAAT is a time of day on 1899-12-30, the
    // zero day of Access dates: 08:00 in row 3 is at(1899, 12, 30, 8).
    static const QList<ExpectedRow> rows = {
        {1,
         {{"BELGETIPI", u"NÜFUS CUZDANI"_s},
          {"SERI", u"A12"_s},
          {"SERINO", u"345678"_s},
          {"TCNO", u"10000000146"_s},
          {"SOYADI", u"ŞAHİN"_s},
          {"ADI", u"AYŞE MERVE"_s},
          {"BABAADI", u"RIZA"_s},
          {"ANAADI", u"GÜLŞEN"_s},
          {"DOGUMYERI", u"İZMİR"_s},
          {"DOGUMTARIHI", at(1981, 9, 5)},
          {"MEDENIHALI", u"E"_s},
          {"KANGRUBU", u"0 RH+"_s},
          {"NKO_IL", u"ÇANAKKALE"_s},
          {"NKO_ILCE", u"GELİBOLU"_s},
          {"NKO_MAHALLEKOY", u"ÖRNEK MAH."_s},
          {"NKO_CILTNO", u"12"_s},
          {"NKO_AILESIRANO", u"34"_s},
          {"NKO_SIRANO", u"56"_s},
          {"KAYITZAMANI", at(2015, 3, 7, 10, 30, 20)},
          {"ONYUZ",
           u"C:/Program Files/Vardelto/Archive/2015/3/7/RESEPSIYON1_KIMLIK1181176778.jpg"_s},
          {"PASS_UYRUK", u"TC"_s},
          {"PASS_CINSIYET", u"M"_s},
          {"ADRES", u"Atatürk Cad. No:5 'B' Blok"_s},
          {"ODANO", u"101"_s},
          {"CITARIHI", at(2015, 3, 7)},
          {"COUTTARIHI", at(2015, 3, 8)},
          {"TARIH", at(2015, 3, 7)},
          {"SAAT", at(1899, 12, 30, 10, 30, 20)},
          {"SILINDI", false},
          {"AKTARILDI", 1}},
         {{"HATASAYI", 0},
          {"KAYDEDEN", u"resepsiyon"_s},
          {"DEGISTIREN", u"resepsiyon"_s},
          {"SUBEADI", u"Merkez"_s}}},
        {2,
         {{"BELGETIPI", u"PASAPORT"_s},
          {"SOYADI", u"ERIKSSON"_s},
          {"ADI", u"ANNA MARIA"_s},
          {"DOGUMTARIHI", at(1974, 8, 12)},
          {"PASS_NO", u"L898902C3"_s},
          {"PASS_EXPIRE", at(2012, 4, 15)},
          {"PASS_UYRUK", u"UTO"_s},
          {"PASS_CINSIYET", u"F"_s},
          {"PASS_IDNO", u"ZE184226B"_s},
          {"DOGUMYERI", u"UTO"_s},
          {"ADRES", u"UTO"_s},
          {"ODANO", u"204"_s},
          {"TARIH", at(2015, 3, 8)},
          {"SAAT", at(1899, 12, 30, 23, 59, 58)},
          {"SILINDI", false},
          {"AKTARILDI", 0},
          {"TEL", u"+90 212 555 0101"_s},
          {"EMAIL", u"anna@example.org"_s}},
         {{"HATASAYI", 0}}},
        {3,
         {{"BELGETIPI", u"PASAPORT"_s},
          {"SOYADI", u"O'NEIL"_s},
          {"ADI", u"MARY"_s},
          {"PASS_NO", u"PA1234567"_s},
          {"PASS_UYRUK", u"IRL"_s},
          {"PASS_CINSIYET", u"F"_s},
          {"TARIH", at(2015, 3, 8)},
          {"SAAT", at(1899, 12, 30, 8)},
          {"SILINDI", true},
          {"AKTARILDI", 2},
          {"KAYITNOTU", u"silindi; çift kayıt"_s}},
         {{"HATASAYI", 3}}},
        {4,
         {{"BELGETIPI", u"Sadece Kaydet !"_s},
          {"TARIH", at(2016, 1, 2)},
          {"SILINDI", false},
          {"AKTARILDI", 0},
          {"ARKAYUZ", u"C:/Arsiv/PC1_KIMLIK1190000000.jpg"_s}},
         {{"GIRISTARIHI", at(2016, 1, 2)},
          {"GIRISSAATI", u"09:15"_s},
          {"CIKISTARIHI", at(2016, 1, 2)},
          {"CIKISSAATI", u"17:40"_s},
          {"GELDIGI_DEPT", u"Muhasebe Ahmet Yılmaz"_s},
          {"ARACPLAKA", u"34 ABC 123"_s},
          {"KKART", u"4111111111111111"_s},
          {"KKART2", u"=25/"_s},
          {"REZNO", u"R-1001"_s},
          {"ACENTA", u"ÖZTÜRK TUR"_s},
          {"VOUCHER", u"V/77"_s}}},
    };
    return rows;
}

// Every column of the four rows against the fixture's list; a register from before the fault
// count has HATASAYI 0 everywhere.
void expectFixtureRows(TestRegister& reg, bool currentFile) {
    // ASSERT_EQ ends only this function, not the test that called it, and it compiles here because
    // the function returns void.
    ASSERT_EQ(reg.count(), 4);
    for (const ExpectedRow& row : expectedRows()) {
        QHash<QString, QVariant> expected;
        // The rows are looked up by the keys 1 to 4 of the old file, so this check fits only an
        // import that kept its keys, that is, one into an empty register.
        expected.insert(u"KIMLIKID"_s, row.id);
        for (const auto& [column, value] : row.both)
            expected.insert(QString::fromLatin1(column), value);
        if (currentFile)
            for (const auto& [column, value] : row.current)
                expected.insert(QString::fromLatin1(column), value);
        else
            expected.insert(u"HATASAYI"_s, 0);
        // The loop follows the schema and not the expected values, so a value that landed in a
        // wrong column is found too: a name absent from the hash gives an invalid QVariant, which
        // counts as null.
        for (const RegisterColumn& column : registerColumns()) {
            const QByteArray name = column.columnName().toLatin1();
            const QVariant stored = reg.stored(row.id, name.constData());
            const QVariant wanted = expected.value(column.columnName());
            EXPECT_EQ(stored.isNull(), wanted.isNull())
                << "row " << row.id << " " << name.constData();
            // A null read from a database may carry a type while the missing wanted value has
            // none, so for nulls the check of isNull() above has to be enough.
            if (!wanted.isNull()) {
                EXPECT_EQ(stored, wanted) << "row " << row.id << " " << name.constData();
            }
        }
    }
}

const QString kCurrent = u"legacy-registers/KIMLIK-current.mdb"_s;
const QString kOld = u"legacy-registers/KIMLIK-old.mdb"_s;

using LegacyImportTest = RegisterTest;
// Only a local register is made from an old file found at start.
using LocalLegacyImportTest = RegisterTest;

TEST_P(LegacyImportTest, BothOldRegistersArriveWithEveryColumnDateAndLetter) {
    for (const QString& file : {kCurrent, kOld}) {
        SCOPED_TRACE(file.toStdString());
        createKimlikTable(reg->db());
        // On the second round the table still holds the rows of the first. They have to go,
        // because the import keeps the old keys only when the register is empty.
        reg->db().exec(u"DELETE FROM KIMLIK"_s);
        const ImportResult result = importJetRegister(reg->db(), reg->dialogs, fixturePath(file));
        EXPECT_EQ(result.rows, 4);
        EXPECT_TRUE(result.keptKeys);
        // No column of the old files may be left without a place in the register.
        EXPECT_TRUE(result.skippedColumns.isEmpty());
        expectFixtureRows(*reg, file == kCurrent);
    }
    // The keys go on after the imported ones.
    EXPECT_EQ(reg->insert({{"ADI", u"NEXT"_s}}), 5);
    EXPECT_TRUE(reg->dialogs.messages().isEmpty());
}

TEST_P(LegacyImportTest, IntoARegisterWithRowsTheRowsGetNewKeys) {
    createKimlikTable(reg->db());
    // With a row already there an old key could be taken, so keptKeys must come back false and the
    // count goes from 1 to 5.
    const int existing = reg->insert({{"ADI", u"EXISTING"_s}});
    const ImportResult result = importJetRegister(reg->db(), reg->dialogs, fixturePath(kCurrent));
    EXPECT_FALSE(result.keptKeys);
    EXPECT_EQ(reg->count(), 5);
    // The doubled quote is how SQL writes O'NEIL inside a text. The key must also lie above that
    // of the row that was there first.
    EXPECT_EQ(reg->count(u"SOYADI = 'O''NEIL' AND KIMLIKID > %1"_s.arg(existing)), 1);
}

TEST_P(LegacyImportTest, AFileThatIsNoRegisterChangesNothing) {
    createKimlikTable(reg->db());
    QFile notJet(reg->folder.filePath(u"bos.mdb"_s));
    ASSERT_TRUE(notJet.open(QIODevice::WriteOnly));
    notJet.write("not an access file");
    // Closing writes the buffered text to disk; without it the import could meet an empty file
    // instead of a wrong one.
    notJet.close();
    // Two different failures, a file that is not an Access database and a path with no file, have
    // to end in the same exception type.
    for (const QString& file : {notJet.fileName(), reg->folder.filePath(u"yok.mdb"_s)})
        EXPECT_THROW(importJetRegister(reg->db(), reg->dialogs, file), VardeltoError);
    EXPECT_EQ(reg->count(), 0);
}

// One situation at start: the old register under one of its two names, or a connection string that
// still names the Jet provider.
struct StartCase {
    const char* name;
    const char* oldFile;        // where the old register lies in the data folder
    const char* connectionText; // empty: the test's SQLite text
};

TEST_P(LocalLegacyImportTest, AtStartAnOldRegisterBecomesTheLocalRegisterOnce) {
    const QList<StartCase> cases = {
        {"beside", "DB/KIMLIK.mdb", ""},
        {"older product", "DB/MORVAKIMLIK.mdb", ""},
        {"old Jet text", "DB/KIMLIK.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Vardelto\\DB\\KIMLIK.mdb;"
         "Persist Security Info=False;"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The import happens once per register, so each case gets its own data folder instead of
        // sharing the fixture's reg.
        TestRegister fresh(Backend::SQLite);
        if (*c.connectionText)
            fresh.setSetting(u"Kimlik Veritabani"_s, u"Connection String"_s,
                             QString::fromLatin1(c.connectionText));
        // QFile::copy makes no folders, so DB has to exist before the old file is put there.
        QDir(fresh.folder.path()).mkpath(u"DB"_s);
        ASSERT_TRUE(
            QFile::copy(fixturePath(kOld), fresh.folder.filePath(QString::fromLatin1(c.oldFile))));
        // The table is not made beforehand: the start itself has to create the register and fill
        // it.
        DataModuleCreate(*fresh.app, fresh.module.get());
        EXPECT_TRUE(fresh.dialogs.messages().isEmpty())
            << fresh.dialogs.messages().join(u'\n').toStdString();
        // In the third case too, where the connection string names an .mdb file, the rows end up
        // in the local DB/KIMLIK.db.
        EXPECT_TRUE(QFile::exists(fresh.folder.filePath(u"DB/KIMLIK.db"_s)));
        expectFixtureRows(fresh, false);
        // A further call after the start returns false and the count stays at 4, so the rows are
        // not doubled.
        EXPECT_FALSE(importLegacyRegisterAtStart(*fresh.app)) << "only once";
        EXPECT_EQ(fresh.count(), 4);
    }
}

// A copy of the current fixture spoilt as a disk or a copy spoils files.
QString damagedCopy(const QTemporaryDir& folder, const char* how) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a QString.
    QFile good(fixturePath(kCurrent));
    EXPECT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    // Jet 4 files are built of pages of 4096 bytes. "cut" keeps pages 0 to 25, which is 26 * 4096
    // = 106496 bytes. The other case keeps the length and the first 100 bytes of page 27, and
    // overwrites its remaining 3996 bytes with zeros from offset 110692 on.
    constexpr int kPage = 4096;
    if (qstrcmp(how, "cut") == 0)
        bytes.truncate(26 * kPage); // the last data pages are gone
    else
        bytes.replace(27 * kPage + 100, kPage - 100, QByteArray(kPage - 100, '\0'));
    const QString path = folder.filePath(QString::fromLatin1(how) + u".mdb"_s);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // The destructor of out closes the file on return, so the bytes are written before the caller
    // opens the path.
    out.write(bytes);
    return path;
}

TEST_P(LegacyImportTest, ADamagedFileFailsWholeAndLeavesTheRegisterAsItWas) {
    createKimlikTable(reg->db());
    addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    // This row is the witness: it must outlive both failed imports unchanged.
    const int existing = reg->insert({{"ADI", u"EXISTING"_s}});
    for (const char* how : {"cut", "zeroed"}) {
        SCOPED_TRACE(how);
        // A try block instead of EXPECT_THROW, since the text of the error is examined too.
        // Getting past the import without an exception is itself a failure.
        try {
            importJetRegister(reg->db(), reg->dialogs, damagedCopy(reg->folder, how));
            ADD_FAILURE() << "a damaged file was imported";
        } catch (const VardeltoError& error) {
            // Only the beginning is compared, as the rest of the message may differ between the
            // two kinds of damage.
            EXPECT_TRUE(error.text().startsWith(u"Access veritabanı bozuk, aktarılmadı: "_s))
                << error.text().toStdString();
        }
        // Rows may have been read before the damaged page was reached; a count of 1 shows that
        // none of them stayed.
        EXPECT_EQ(reg->count(), 1);
        EXPECT_EQ(reg->stored(existing, "ADI"), QVariant(u"EXISTING"_s));
    }
    // The sound file still goes in afterwards.
    EXPECT_EQ(importJetRegister(reg->db(), reg->dialogs, fixturePath(kCurrent)).added, 4);
}

TEST_P(LegacyImportTest, TheSameFileTwiceAddsNothing) {
    // Both ways are tried because they number the rows differently: the empty register keeps the
    // old keys, the filled one gives new ones. A file has to be recognised again in either.
    for (const bool emptyFirst : {true, false}) {
        SCOPED_TRACE(emptyFirst ? "into an empty register" : "into a register with rows");
        TestRegister fresh(GetParam());
        createKimlikTable(fresh.db());
        if (!emptyFirst)
            fresh.insert({{"ADI", u"EXISTING"_s}});
        // 0 or 1 depending on the round, so the register must end with 4 or 5 rows.
        const int before = fresh.count();
        const ImportResult first = importJetRegister(fresh.db(), fresh.dialogs, fixturePath(kOld));
        EXPECT_EQ(first.added, 4);
        // A copy under another name is the same file.
        const QString copy = fresh.folder.filePath(u"kopya.mdb"_s);
        ASSERT_TRUE(QFile::copy(fixturePath(kOld), copy));
        const ImportResult second = importJetRegister(fresh.db(), fresh.dialogs, copy);
        // The flag tells this zero apart from that of a file which simply had no rows.
        EXPECT_TRUE(second.alreadyImported);
        EXPECT_EQ(second.added, 0);
        EXPECT_EQ(fresh.count(), before + 4);
    }
}

// Rows that were in the register before keep their HATASAYI, even an empty one.
TEST_P(LegacyImportTest, TheFaultCountOfAnOldRegisterGoesOnlyIntoItsOwnRows) {
    createKimlikTable(reg->db());
    addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    const int existing = reg->insert({{"ADI", u"EXISTING"_s}});
    // Secures the premise: if the insert had already given HATASAYI a value, the same check after
    // the import would prove nothing.
    ASSERT_TRUE(reg->stored(existing, "HATASAYI").isNull());
    importJetRegister(reg->db(), reg->dialogs, fixturePath(kOld));
    EXPECT_TRUE(reg->stored(existing, "HATASAYI").isNull());
    // In SQL a null is not equal to 0, so the existing row is not counted and the 4 are exactly
    // the imported rows.
    EXPECT_EQ(reg->count(u"HATASAYI = 0"_s), 4);
}

// A failed import at start is not given up: the run goes on with an empty register, and the next
// start takes the old register in; nothing of the failed attempt stays behind.
TEST_P(LocalLegacyImportTest, AFailedImportAtStartIsTriedAgainAtTheNextStart) {
    TestRegister first(Backend::SQLite);
    QDir(first.folder.path()).mkpath(u"DB"_s);
    const QString oldFile = first.folder.filePath(u"DB/KIMLIK.mdb"_s);
    // The damaged copy is first written as cut.mdb at the top of the data folder and then copied
    // to the place where the start finds it.
    ASSERT_TRUE(QFile::copy(damagedCopy(first.folder, "cut"), oldFile));
    DataModuleCreate(*first.app, first.module.get());
    // One message and no exception: the failure is reported to the user, and DataModuleCreate
    // still returns.
    ASSERT_EQ(first.dialogs.messages().size(), 1);
    EXPECT_TRUE(first.dialogs.messages().first().startsWith(u"Access veritabanı bozuk"_s));
    // The star at the end also catches files that SQLite puts beside a database, such as a
    // journal.
    QStringList leftovers = QDir(first.folder.filePath(u"DB"_s)).entryList({u"*.aktariliyor*"_s});
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();
    // The run works on: the register is made empty.
    EXPECT_EQ(first.count(), 0);
    first.module->disconnect();

    // The old file is sound again (copied anew from the old desk).
    ASSERT_TRUE(QFile::remove(oldFile));
    ASSERT_TRUE(QFile::copy(fixturePath(kOld), oldFile));
    // A new context and module over the same folder stand for a new start. Start 2 brings in the
    // four rows and start 3 must add none, so the count is 4 both times. The message count stays
    // at 1, the one from the first start.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        AppContext app(DataFolder(first.folder.path() + u'/'), first.dialogs, first.status);
        RegisterModule module(app);
        DataModuleCreate(app, &module);
        EXPECT_EQ(first.dialogs.messages().size(), 1);
        EXPECT_EQ(first.count(), 4);
    }
    expectFixtureRows(first, false);
}

INSTANTIATE_TEST_SUITE_P(Engines, LegacyImportTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);
// The tests of this suite build SQLite registers themselves, whatever the parameter says, so a
// second engine would only repeat them.
INSTANTIATE_TEST_SUITE_P(Engines, LocalLegacyImportTest, ::testing::Values(Backend::SQLite),
                         backendName);

} // namespace

} // namespace vardelto::test
