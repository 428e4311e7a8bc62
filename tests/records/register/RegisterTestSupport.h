#pragma once

#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterModule.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardelto::test {

enum class Backend { SQLite, PostgreSQL };

std::string backendName(const ::testing::TestParamInfo<Backend>& info);
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}

// The test server's connection text (VARDELTO_TEST_PG), empty when the test command started
// no PostgreSQL server.
QString postgresServerText();

// A PostgreSQL database of its own for one test on the test server, dropped at the end.
class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    const QString& name() const { return m_name; }
    // The server's text with this database.
    QString connectionText() const;
    // The same server with a database name that does not exist yet (dropped at the end too).
    QString missingDatabaseText();

private:
    void drop(const QString& name);
    QString m_name;
    QStringList m_extraNames;
};

// Status messages kept for the test.
class RecordingStatus final : public StatusSink {
public:
    void Bilgiver(const QString& text) override { messages.append(text); }
    QStringList messages;
};

// A data folder whose register is on the chosen engine, with its context and register module.
// Nothing of the real user's folders is touched.
class TestRegister {
public:
    explicit TestRegister(Backend backend);
    ~TestRegister();

    Backend backend;
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    RecordingStatus status;
    std::unique_ptr<ScratchDatabase> scratch; // PostgreSQL only
    std::unique_ptr<AppContext> app;
    std::unique_ptr<RegisterModule> module;
    QString connectionText;

    DatabaseConnection& db() { return module->DB(); }
    // A value of a stored row, read afresh from the database.
    QVariant stored(int kimlikId, const char* column);
    // The evidence a stored row keeps (ALANKAYNAKLARI), read afresh from the database.
    QString storedEvidence(int kimlikId);
    int count(const QString& where = QString());
    // Stores a row with these column values directly; returns its key.
    int insert(const QList<QPair<const char*, QVariant>>& values);
    QStringList tableColumns();
    // Makes KIMLIK with only the first columnCount register columns (an older register).
    void createOlderTable(int columnCount);
    // Writes a setting of Vardelto.Ini.
    void setSetting(const QString& section, const QString& key, const QString& value);
    QString setting(const QString& section, const QString& key);
};

// A parameterised test over both engines; PostgreSQL cases skip only when no server was given.
class RegisterTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override { reg.reset(); }
    std::unique_ptr<TestRegister> reg;
};

// Where the test data lives.
QString fixturePath(const QString& relative);

} // namespace vardelto::test
