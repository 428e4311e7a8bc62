/*
 * Checks how connection texts, column types, SQL statements, filters and field values are written
 * and read, by comparing results with literals; no database is opened here. Connection texts pass
 * through parseConnectionText into a ConnectionSpec, and the text composed from that has to parse
 * alike. The register's column list is tested for its size and order, and its entries then serve
 * the field value tests, which look columns up by name. List statements come from a ListState,
 * with dates and the shown row kept apart from the SQL as bound values. Many checks print the
 * input, so a failing table row can be found.
 */
#include "core/DataFolder.h"
#include "core/Errors.h"
#include "core/SettingValues.h"
#include "records/register/ConnectionText.h"
#include "records/register/ListQuery.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"
#include "records/register/SqlDialect.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vardelto {

using namespace Qt::StringLiterals;

namespace {

// Stands for the program's data folder. A relative source such as DB/KIMLIK.db is expected beneath
// it, so the literals below repeat this path and have to change with it.
const DataFolder kHome(u"/home/resepsiyon/Vardelto/"_s);

// One connection text with the parts expected from it. An empty string or port 0 means that the
// text yields no such part: file is filled for SQLite only, host, port and the rest for the server
// engines. The texts are UTF-8, as a file name may hold Turkish letters.
struct SpecCase {
    const char* text;
    DatabaseEngine engine;
    const char* file;
    const char* host;
    int port;
    const char* database;
    const char* user;
    const char* password;
};

// Only the program's own DB folder of a Windows path has a place here; any other Windows file is
// out of reach, and the default register is used with a notice instead of a file named
// "C:\…" in the working folder.
TEST(ConnectionTexts, WindowsFilesMapIntoTheDataFolderOrGiveTheDefaultRegister) {
    // A connection text, the register file it must lead to, and whether the user must be told that
    // the configured path was not used.
    struct Case {
        const char* text;
        const char* file;
        bool notice;
    };
    // In the first case the folder is recognised, so the name ESKI survives and only .mdb turns
    // into .db. In the second the folder is foreign and even the name is dropped in favour of
    // KIMLIK.db. The third already ends in KIMLIK.db but still needs the notice, because that file
    // is not the one the setting names. The last is relative and resolves without one.
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Vardelto\\DB\\ESKI.mdb",
         "/home/resepsiyon/Vardelto/DB/ESKI.db", false},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Otel\\ESKI.mdb",
         "/home/resepsiyon/Vardelto/DB/KIMLIK.db", true},
        {"Provider=SQLite;Data Source=D:\\Otel\\KIMLIK.db",
         "/home/resepsiyon/Vardelto/DB/KIMLIK.db", true},
        {"Provider=SQLite;Data Source=DB/KIMLIK.db", "/home/resepsiyon/Vardelto/DB/KIMLIK.db",
         false},
    };
    for (const Case& c : cases) {
        const ConnectionSpec parameters = parseConnectionText(QString::fromUtf8(c.text), kHome);
        EXPECT_EQ(parameters.file, QString::fromUtf8(c.file)) << c.text;
        EXPECT_EQ(parameters.notice.isEmpty(), !c.notice) << c.text;
        // Both cases with a notice lie in D:\Otel\, which is why one prefix serves them. A new
        // case from another folder would need its own expected text.
        if (c.notice) {
            EXPECT_TRUE(parameters.notice.startsWith(
                u"Ayardaki Windows yolu bu bilgisayarda kullanılamaz: [Kimlik Veritabani] "
                "Connection String = D:\\Otel\\"_s))
                << parameters.notice.toStdString();
        }
    }
    EXPECT_EQ(defaultRegisterFile(kHome), u"/home/resepsiyon/Vardelto/DB/KIMLIK.db"_s);
}

// Covers the provider names, the key spellings and the quoting that parseConnectionText has to
// understand, then sends each result through composeConnectionText and back.
TEST(ConnectionTexts, EachProviderIsReadIntoItsEngine) {
    const QList<SpecCase> cases = {
        {"Provider=SQLite;Data Source=/home/resepsiyon/Vardelto/DB/KIMLIK.db",
         DatabaseEngine::SQLite, "/home/resepsiyon/Vardelto/DB/KIMLIK.db", "", 0, "", "", ""},
        {"provider=sqlite;data source=DB/Başka.db", DatabaseEngine::SQLite,
         "/home/resepsiyon/Vardelto/DB/Başka.db", "", 0, "", "", ""},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Vardelto\\DB\\KIMLIK.mdb;"
         "Persist Security Info=False;",
         DatabaseEngine::SQLite, "/home/resepsiyon/Vardelto/DB/KIMLIK.db", "", 0, "", "", ""},
        {"PROVIDER=MICROSOFT.JET.OLEDB.4.0;DATA SOURCE=/srv/eski/KIMLIK.MDB",
         DatabaseEngine::SQLite, "/srv/eski/KIMLIK.db", "", 0, "", "", ""},
        {"Provider=PostgreSQL;Host=10.0.0.5;Port=5433;Database=otel;User ID=resepsiyon;"
         "Password=\"gi;zli\"\"\"",
         DatabaseEngine::PostgreSQL, "", "10.0.0.5", 5433, "otel", "resepsiyon", "gi;zli\""},
        {"Provider=SQLOLEDB.1;Password=x'y;Persist Security Info=True;User ID=sa;Initial "
         "Catalog=KIMLIK;"
         "Data Source=SUNUCU\\SQLEXPRESS",
         DatabaseEngine::SqlServer, "", "SUNUCU\\SQLEXPRESS", 0, "KIMLIK", "sa", "x'y"},
        {"Provider=SQLNCLI11;Data Source=10.0.0.7,1444;Initial Catalog=KIMLIK;User "
         "ID=sa;Password=p",
         DatabaseEngine::SqlServer, "", "10.0.0.7", 1444, "KIMLIK", "sa", "p"},
    };
    for (const SpecCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const ConnectionSpec parameters = parseConnectionText(text, kHome);
        EXPECT_EQ(parameters.engine, c.engine) << c.text;
        EXPECT_EQ(parameters.file, QString::fromUtf8(c.file)) << c.text;
        EXPECT_EQ(parameters.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(parameters.port, c.port) << c.text;
        EXPECT_EQ(parameters.database, QString::fromUtf8(c.database)) << c.text;
        EXPECT_EQ(parameters.user, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(parameters.password, QString::fromUtf8(c.password)) << c.text;
        // The settings record's server flag agrees with the engine.
        EXPECT_EQ(namesServerBackEnd(text), parameters.isServer()) << c.text;
        // What the dialog writes reads back the same.
        const ConnectionSpec again = parseConnectionText(composeConnectionText(parameters), kHome);
        // The password is the hard part of the way back: gi;zli" must be quoted again when
        // composed, or reading would stop at the semicolon and return gi. An Access text comes
        // back as SQLite with the .db file.
        EXPECT_EQ(again.engine, parameters.engine) << c.text;
        EXPECT_EQ(again.file, parameters.file) << c.text;
        EXPECT_EQ(again.host, parameters.host) << c.text;
        EXPECT_EQ(again.port, parameters.port) << c.text;
        EXPECT_EQ(again.password, parameters.password) << c.text;
    }
    // A provider that belongs to none of the three engines is an error, not a silent change to the
    // default register.
    EXPECT_THROW(parseConnectionText(u"Provider=MSDAORA;Data Source=x"_s, kHome), VardeltoError);
    EXPECT_EQ(parseConnectionText(defaultRegisterConnectionText(kHome), kHome).file,
              u"/home/resepsiyon/Vardelto/DB/KIMLIK.db"_s);
}

// Compares the ODBC text twice, straight from sqlServerOdbcText and as the odbcText that
// parseConnectionText stores, so the two ways cannot drift apart.
TEST(ConnectionTexts, SqlServerTextsBecomeFreeTdsOdbcTexts) {
    // The tcp: prefix goes away and a port after the comma moves to PORT; both (local) and a
    // single dot become localhost. Unquoted, the password a;b} ends at the semicolon, and the
    // rest, having no equals sign, is dropped. Quoted, p;w} stays whole and is wrapped in braces
    // with its own closing brace doubled, giving {p;w}}}. With integrated security,
    // Trusted_Connection=Yes takes the place of UID and PWD.
    const QList<QPair<QString, QString>> cases = {
        {u"Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=gizli;Initial "
         "Catalog=OTEL;Data Source=SUNUCU\\SQLEXPRESS"_s,
         u"DRIVER={FreeTDS};SERVER=SUNUCU\\SQLEXPRESS;DATABASE=OTEL;UID=sa;PWD=gizli;"
         "TDS_Version=7.4;ClientCharset=UTF-8"_s},
        {u"Provider=SQLOLEDB;Data Source=tcp:10.0.0.7,1444;Initial Catalog=KIMLIK;User "
         "ID=sa;Password=a;b}"_s,
         u"DRIVER={FreeTDS};SERVER=10.0.0.7;PORT=1444;DATABASE=KIMLIK;UID=sa;PWD=a;"
         "TDS_Version=7.4;ClientCharset=UTF-8"_s},
        {u"Provider=SQLOLEDB;Data Source=(local);Initial Catalog=K;User ID=sa;Password=\"p;w}\""_s,
         u"DRIVER={FreeTDS};SERVER=localhost;DATABASE=K;UID=sa;PWD={p;w}}};"
         "TDS_Version=7.4;ClientCharset=UTF-8"_s},
        {u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=K;Data Source=."_s,
         u"DRIVER={FreeTDS};SERVER=localhost;DATABASE=K;Trusted_Connection=Yes;"
         "TDS_Version=7.4;ClientCharset=UTF-8"_s},
    };
    for (const auto& [text, odbc] : cases) {
        EXPECT_EQ(sqlServerOdbcText(text), odbc) << text.toStdString();
        EXPECT_EQ(parseConnectionText(text, kHome).odbcText, odbc);
    }
}

// The splitting beneath the connection texts: blanks around keys and values go, quoted values keep
// their semicolons.
TEST(ConnectionTexts, PairsKeepQuotedValuesWhole) {
    // Of the five pieces only three are pairs. The empty one between the two semicolons and the
    // lone x, which has no equals sign, are skipped. Inside single quotes '' stands for one quote,
    // so 'a;''b' reads as a;'b.
    const auto pairs = connectionPairs(u" Provider = PostgreSQL ; Password='a;''b' ;; x ;Host=h"_s);
    // Stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[0], (QPair<QString, QString>{u"Provider"_s, u"PostgreSQL"_s}));
    EXPECT_EQ(pairs[1], (QPair<QString, QString>{u"Password"_s, u"a;'b"_s}));
    EXPECT_EQ(pairs[2], (QPair<QString, QString>{u"Host"_s, u"h"_s}));
}

// Pins the order of the column list: the 66 columns of a new table come first, at indexes 0 to 65
// with HATASAYI last, and the 13 flagged addedLater follow. A column put among the first 66 breaks
// these checks.
TEST(RegisterTable, SeventyNineColumnsOfWhichSixtySixAreCreated) {
    EXPECT_EQ(registerColumns().size(), 79u);
    EXPECT_EQ(creationColumns().size(), 66u);
    EXPECT_EQ(creationColumns().back().columnName(), u"HATASAYI"_s);
    for (const RegisterColumn& column : registerColumns())
        EXPECT_EQ(column.addedLater, registerColumnIndex(column.columnName()) >= 66) << column.name;
    // Lookup ignores letter case but wants the whole name: UYRUK is only the end of PASS_UYRUK and
    // gives -1.
    EXPECT_EQ(registerColumnIndex(u"pass_uyruk"), registerColumnIndex(u"PASS_UYRUK"));
    EXPECT_EQ(registerColumnIndex(u"UYRUK"), -1);
}

// The type name each engine must give for one column kind. Size is 0 for the kinds whose type name
// carries no length.
struct TypeCase {
    ColumnKind kind;
    int size;
    const char* sqlServer;
    const char* sqlite;
    const char* postgres;
};

// Compares type names exactly, down to the blank before the bracket that only the SQL Server names
// have, then looks at the CREATE TABLE text built for SQL Server.
TEST(RegisterTable, EachEngineHasATypeForEveryKind) {
    const QList<TypeCase> cases = {
        {ColumnKind::Text, 25, "NVarChar (25)", "VARCHAR(25)", "VARCHAR(25)"},
        {ColumnKind::AnsiText, 100, "NVarChar (100)", "VARCHAR(100)", "VARCHAR(100)"},
        {ColumnKind::LongText, 0, "NText", "TEXT", "TEXT"},
        {ColumnKind::Blob, 0, "IMAGE", "BLOB", "BYTEA"},
        {ColumnKind::AutoIncrement, 0, "INTEGER", "INTEGER", "INTEGER"},
        {ColumnKind::Integer, 0, "INTEGER", "INTEGER", "INTEGER"},
        {ColumnKind::SmallInteger, 0, "SMALLINT", "SMALLINT", "SMALLINT"},
        {ColumnKind::Float, 0, "FLOAT", "REAL", "DOUBLE PRECISION"},
        {ColumnKind::DateTime, 0, "DATETIME", "DATETIME", "TIMESTAMP"},
        {ColumnKind::Boolean, 0, "BIT", "BOOLEAN", "BOOLEAN"},
    };
    for (const TypeCase& c : cases) {
        EXPECT_EQ(dialectFor(DatabaseEngine::SqlServer).columnType(c.kind, c.size),
                  QString::fromLatin1(c.sqlServer));
        EXPECT_EQ(dialectFor(DatabaseEngine::SQLite).columnType(c.kind, c.size),
                  QString::fromLatin1(c.sqlite));
        EXPECT_EQ(dialectFor(DatabaseEngine::PostgreSQL).columnType(c.kind, c.size),
                  QString::fromLatin1(c.postgres));
    }
    const QString sqlServer = CreateTableSql(dialectFor(DatabaseEngine::SqlServer));
    // The query on sysobjects guards the creation, so the statement leaves an existing table
    // alone.
    EXPECT_TRUE(sqlServer.startsWith(u"if not exists (select * from dbo.sysobjects"_s));
    // The key column has its own wording with IDENTITY, unlike the plain INTEGER that columnType
    // gives for AutoIncrement above.
    EXPECT_TRUE(sqlServer.contains(
        u"CREATE TABLE [dbo].[KIMLIK] (KIMLIKID int IDENTITY(1,1) NOT NULL PRIMARY KEY, BELGETIPI NVarChar (30) NULL"_s));
    EXPECT_TRUE(sqlServer.endsWith(u"HATASAYI INTEGER NULL) ON [PRIMARY]"_s));
    EXPECT_FALSE(sqlServer.contains(u"GIRISTARIHI"_s));
}

// The statement must keep every value out of its text and return them in the order of the question
// marks: start, end, then the shown row.
TEST(ListStatements, RangeTogglesAndTheShownRowAreBound) {
    ListState state;
    state.dtp1 = QDate(2015, 3, 7);
    state.dtp2 = QDate(2015, 3, 8);
    state.bbSadeceAktarilacaklar = true;
    state.bbSadeceEksikler = true;
    state.tabcikis = ExitTab::Iceridekiler;
    const ListStatement postgres =
        listStatement(state, true, u"12"_s, dialectFor(DatabaseEngine::PostgreSQL));
    // The shown row is joined with OR outside the bracket, so it stays in the list even when the
    // filters would drop it. COALESCE makes a NULL count as not deleted, not transferred or
    // without errors; a bare comparison with NULL would lose such rows.
    EXPECT_TRUE(postgres.sql.endsWith(
        u" FROM KIMLIK WHERE (TARIH >= ? AND TARIH < ? AND (COALESCE(SILINDI, FALSE) = FALSE) AND "
        "COALESCE(AKTARILDI, 0) = 0 AND COALESCE(HATASAYI, 0) > 0 AND COUTTARIHI IS NULL) OR "
        "(KIMLIKID = ?) ORDER BY KIMLIKID"_s))
        << postgres.sql.toStdString();
    // The end is exclusive and lies one day after dtp2: for 7 to 8 March the bound is 9 March
    // 00:00, so a record from 8 March 23:59 still counts. The row text "12" is bound as the number
    // 12.
    EXPECT_EQ(postgres.values,
              (QVariantList{u"2015-03-07 00:00:00"_s, u"2015-03-09 00:00:00"_s, 12}));
    const ListStatement sqlServer = listStatement(ListState{}, false, u"'; DROP TABLE KIMLIK; --"_s,
                                                  dialectFor(DatabaseEngine::SqlServer));
    // A row text that is no number appears nowhere in the statement and adds no condition, which
    // leaves just the two dates as values.
    EXPECT_FALSE(sqlServer.sql.contains(u"DROP"_s));
    EXPECT_FALSE(sqlServer.sql.contains(u"KIMLIKID = ?"_s));
    EXPECT_TRUE(sqlServer.sql.contains(u"(COALESCE(SILINDI, 0) = 0)"_s));
    EXPECT_EQ(sqlServer.values.size(), 2);
    // SQL Server reads a date and time joined by T the same way under any language setting, unlike
    // the form with a blank.
    EXPECT_TRUE(sqlServer.values.first().toString().contains(u'T'));
}

// Each click works on the same state and overwrites the start set by the one before. From
// Wednesday 11 March 2015 the week begins on Monday the 9th, the month on the 1st and the year on
// 1 January.
TEST(ListStatements, TheDateMenuSetsTheRange) {
    const QDate wednesday(2015, 3, 11);
    ListState state;
    BuHafta1Click(state, wednesday);
    EXPECT_EQ(state.dtp1, QDate(2015, 3, 9));
    BuAy1Click(state, wednesday);
    EXPECT_EQ(state.dtp1, QDate(2015, 3, 1));
    BuYl1Click(state, wednesday);
    EXPECT_EQ(state.dtp1, QDate(2015, 1, 1));
    BuGn1Click(state, wednesday);
    EXPECT_EQ(state.dtp1, wednesday);
    EXPECT_EQ(state.dtp2, wednesday);
    // Showing deleted records adds no entry to the filter bar, but the toggle for incomplete
    // records does.
    state.bbSilinenler = true;
    EXPECT_TRUE(filterBarItems(state).isEmpty());
    state.bbSadeceEksikler = true;
    ASSERT_EQ(filterBarItems(state).size(), 1);
    EXPECT_EQ(filterBarItems(state).first().displayText, u"Hatalı"_s);
}

// A text typed for a column and the value it must become.
struct FieldValueCase {
    const char* column;
    const char* text;
    QVariant expected; // invalid: the column keeps its value
};

TEST(FieldValues, EachColumnKindTakesTheTextItsWay) {
    const ShortDateFormat format; // day.month.year with "."
    // SOYADI keeps 25 of the 40 characters and MEDENIHALI just one, so EVLİ becomes E. Number
    // columns turn empty text or 12a into 0 instead of refusing it. Dates have to exist and follow
    // the format, which rules out both 31.02.2001 and 1981-09-05. SILINDI and KIMLIKID take no
    // typed value, even a well-formed one.
    const QList<FieldValueCase> cases = {
        {"SOYADI", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s},
        {"MEDENIHALI", "EVLİ", u"E"_s},
        {"AKTARILDI", "12", 12},
        {"AKTARILDI", "12a", 0},
        {"HATASAYI", "", 0},
        {"DOGUMTARIHI", "05.09.1981", QDateTime(QDate(1981, 9, 5), QTime(0, 0))},
        {"DOGUMTARIHI", "31.02.2001", QVariant()},
        {"DOGUMTARIHI", "1981-09-05", QVariant()},
        {"SILINDI", "1", QVariant()},
        {"KIMLIKID", "5", QVariant()},
    };
    for (const FieldValueCase& c : cases) {
        // The name must be a real column, because registerColumnIndex gives -1 for an unknown one
        // and that would index outside the list.
        const RegisterColumn& column =
            registerColumns()[registerColumnIndex(QString::fromLatin1(c.column))];
        const auto value = valueFromFieldText(column, QString::fromUtf8(c.text), format);
        EXPECT_EQ(value.has_value(), c.expected.isValid()) << c.column << " " << c.text;
        // The optional is read only when it holds a value; the line before has already reported a
        // mismatch.
        if (value && c.expected.isValid()) {
            EXPECT_EQ(*value, c.expected) << c.column << " " << c.text;
        }
    }
}

// A time of midnight is left out, any other is shown with seconds. For COUTTARIHI, valueForDisplay
// stops at the minutes, so 11:05:09 reads 11:05.
TEST(FieldValues, ShownAsTheEditBoxesShowThem) {
    const ShortDateFormat format;
    EXPECT_EQ(valueAsText(QDateTime(QDate(1981, 9, 5), QTime(0, 0)), format), u"05.09.1981"_s);
    EXPECT_EQ(valueAsText(QDateTime(QDate(2015, 3, 7), QTime(10, 30, 20)), format),
              u"07.03.2015 10:30:20"_s);
    EXPECT_EQ(valueAsText(true, format), u"True"_s);
    EXPECT_EQ(valueAsText(QVariant(), format), QString());
    const RegisterColumn& out = registerColumns()[registerColumnIndex(u"COUTTARIHI")];
    EXPECT_EQ(valueForDisplay(out, QDateTime(QDate(2015, 3, 8), QTime(11, 5, 9)), format),
              u"08.03.2015 11:05"_s);
    EXPECT_TRUE(isSafeDatabaseName(u"vardelto_kimlik-2"_s));
    // A quote, an empty name and a blank are refused, and so are 64 letters, one more than the 63
    // bytes PostgreSQL keeps of a name by default.
    for (const QString& unsafe : {u"a\"; DROP"_s, u""_s, u"x y"_s, QString(64, u'a')})
        EXPECT_FALSE(isSafeDatabaseName(unsafe)) << unsafe.toStdString();
}

} // namespace

} // namespace vardelto
