/*
 * Gives each register test a temporary data folder and a register on the engine it asks for. For
 * PostgreSQL a database is created first on the test server, through a short-lived admin
 * connection, and dropped again at the end. The connection text goes into the settings before the
 * module is built, so the module finds its register the way the program does. The helpers then
 * read and write KIMLIK directly through the module's connection and the engine's dialect, so that
 * tests can compare the stored data with what the module shows.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/SettingKeys.h"
#include "records/register/ListQuery.h"
#include "records/register/RegisterValues.h"
#include "support/Environment.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QSqlRecord>

namespace vardelto::test {

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

QString postgresServerText() {
    return qEnvironmentVariable("VARDELTO_TEST_PG");
}

QString fixturePath(const QString& relative) {
    return test::testFixturesFolder() + QLatin1Char('/') + relative;
}

namespace {

// The process id keeps test programs running side by side apart, and the counter keeps the names
// within one program apart: process 4711 gets vardelto_test_4711_1, then vardelto_test_4711_2.
// Lower-case letters, digits and underscores let the name stand unquoted in SQL without PostgreSQL
// changing it.
QString uniqueDatabaseName() {
    static int counter = 0;
    return QStringLiteral("vardelto_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

ConnectionSpec serverSpec() {
    return parseConnectionText(postgresServerText(), DataFolder(QStringLiteral("/")));
}

} // namespace

ScratchDatabase::ScratchDatabase()
    : m_name(uniqueDatabaseName()) {
    DatabaseConnection admin(QStringLiteral("test-admin"));
    // Connects to the database named in the server's own text, because the new one does not exist
    // yet.
    admin.open(serverSpec());
    admin.exec(QStringLiteral("CREATE DATABASE ") + m_name);
}

ScratchDatabase::~ScratchDatabase() {
    drop(m_name);
    for (const QString& name : m_extraNames)
        drop(name);
}

void ScratchDatabase::drop(const QString& name) {
    DatabaseConnection admin(QStringLiteral("test-admin"));
    admin.open(serverSpec());
    // IF EXISTS covers a name that was handed out but never created, and FORCE ends sessions still
    // connected, which would otherwise block the drop. This runs from the destructor, where the
    // error thrown by a failing exec would end the program.
    admin.tryExec(QStringLiteral("DROP DATABASE IF EXISTS ") + name +
                  QStringLiteral(" WITH (FORCE)"));
}

QString ScratchDatabase::connectionText() const {
    ConnectionSpec parameters = serverSpec();
    parameters.database = m_name;
    return composeConnectionText(parameters);
}

// Each call gives a new name and notes it for the destructor, in case the test causes that
// database to be created.
QString ScratchDatabase::missingDatabaseText() {
    ConnectionSpec parameters = serverSpec();
    parameters.database = uniqueDatabaseName();
    m_extraNames << parameters.database;
    return composeConnectionText(parameters);
}

TestRegister::TestRegister(Backend backendIn)
    : backend(backendIn) {
    const DataFolder home(folder.path() + QLatin1Char('/'));
    if (backend == Backend::PostgreSQL) {
        scratch = std::make_unique<ScratchDatabase>();
        connectionText = scratch->connectionText();
    } else {
        connectionText = QStringLiteral("Provider=SQLite;Data Source=") +
                         home.path(QStringLiteral("DB/KIMLIK.db"));
    }
    app = std::make_unique<AppContext>(home, dialogs, status);
    // Has to come after the context, which owns the settings file access, and before the module,
    // which is to find this text.
    setSetting(QStringLiteral("Kimlik Veritabani"), QStringLiteral("Connection String"),
               connectionText);
    module = std::make_unique<RegisterModule>(*app);
}

TestRegister::~TestRegister() {
    // Closes the register's connection before the scratch database is dropped and the folder
    // removed.
    module.reset();
}

void TestRegister::setSetting(const QString& section, const QString& key, const QString& value) {
    app->ini.WriteIniFile(kSettingsFile, section, key, value);
}

QString TestRegister::setting(const QString& section, const QString& key) {
    // The default text sets a key that was not written apart from one that was written empty.
    return app->ini.ReadIniFile(kSettingsFile, section, key, QStringLiteral("<yok>"));
}

// Uses the column's place in registerColumns() as its place in the result, so rowStatement() must
// select the columns in that same order. A database null comes back as an invalid QVariant.
QVariant TestRegister::stored(int kimlikId, const char* column) {
    const int index = registerColumnIndex(QString::fromLatin1(column));
    EXPECT_GE(index, 0) << column;
    const ListStatement statement = rowStatement(kimlikId);
    QSqlQuery query = db().exec(statement.sql, statement.values);
    if (!query.next()) {
        ADD_FAILURE() << "no row " << kimlikId;
        return {};
    }
    return query.isNull(index) ? QVariant()
                               : valueFromDatabase(registerColumns()[index], query.value(index));
}

int TestRegister::count(const QString& where) {
    QSqlQuery query = db().exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK") +
                                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    // Returns -1 when no count could be read, so that it is not taken for an empty table.
    return query.next() ? query.value(0).toInt() : -1;
}

// The evidence column is not among registerColumns(), so stored() cannot read it and it needs a
// query of its own.
QString TestRegister::storedEvidence(int kimlikId) {
    QSqlQuery query = db().exec(QStringLiteral("SELECT ") + evidenceColumn().columnName() +
                                    QStringLiteral(" FROM KIMLIK WHERE KIMLIKID = ?"),
                                {kimlikId});
    if (!query.next()) {
        ADD_FAILURE() << "no row " << kimlikId;
        return {};
    }
    return query.value(0).toString();
}

int TestRegister::insert(const QList<QPair<const char*, QVariant>>& values) {
    const SqlDialect& dialect = db().dialect();
    QStringList names;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        const int index = registerColumnIndex(QString::fromLatin1(column));
        names << QString::fromLatin1(column);
        // Converted to the form the engine stores, and added in the same order as the names, since
        // values are bound by position.
        bound << valueToDatabase(registerColumns()[index], value, dialect);
    }
    QSqlQuery query = db().exec(dialect.insertStatement(names), bound);
    if (dialect.returnsInsertedKey())
        return query.next() ? query.value(0).toInt() : -1;
    return query.lastInsertId().toInt();
}

QStringList TestRegister::tableColumns() {
    // The condition is false for every row, so the result is empty but still describes the
    // columns. The names are upper-cased below because PostgreSQL reports unquoted names in lower
    // case.
    const QSqlRecord record = db().exec(QStringLiteral("SELECT * FROM KIMLIK WHERE 1=0")).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toUpper();
    return names;
}

void TestRegister::createOlderTable(int columnCount) {
    // Made on a connection of its own, so the register module finds an existing table.
    DatabaseConnection own(QStringLiteral("test-older"));
    own.open(parseConnectionText(connectionText, app->home));
    const SqlDialect& dialect = own.dialect();
    QStringList definitions;
    // columnCount must not exceed the size of registerColumns(). Even the full count leaves out
    // the evidence column.
    for (const RegisterColumn& column : registerColumns().first(columnCount)) {
        if (column.kind == ColumnKind::AutoIncrement)
            definitions << column.columnName() +
                               (backend == Backend::SQLite
                                    ? QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")
                                    : QStringLiteral(
                                          " INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        else
            definitions << column.columnName() + QLatin1Char(' ') +
                               dialect.columnType(column.kind, column.size);
    }
    own.exec(QStringLiteral("DROP TABLE IF EXISTS KIMLIK"));
    own.exec(QStringLiteral("CREATE TABLE KIMLIK (") + definitions.join(QStringLiteral(", ")) +
             QLatin1Char(')'));
}

void RegisterTest::SetUp() {
    // Checked before the register is built, because making the scratch database would already try
    // to reach the server.
    if (GetParam() == Backend::PostgreSQL && postgresServerText().isEmpty())
        MISSING_ENVIRONMENT() << "VARDELTO_TEST_PG is not set: no PostgreSQL server for this run";
    reg = std::make_unique<TestRegister>(GetParam());
}

} // namespace vardelto::test
