#pragma once

#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterTable.h"

#include <QString>

namespace vardelto {

struct AppContext;

// The register part of the data module: the register connection DB, whose connection text is
// read from the settings whenever it (re)connects; the listed rows TKIMLIK; and the open-and-
// repair step. A SQLite register gets its empty KIMLIK table on first use; a server database
// gets it when it is chosen (VeriTabaniTanimla). Use on one thread.
class RegisterModule {
public:
    explicit RegisterModule(AppContext& app);

    AppContext& app() { return m_app; }

    // What connect does with a SQLite register file that does not exist.
    enum class MissingRegister {
        Report, // VardeltoError, unless it is the default register, which is made
        Create, // made: the person has just chosen it
    };

    // Reads "Connection String" (writing the default when it is missing), sets UseSQLServer
    // and connects when the text changed since the last connect. VardeltoError with the
    // database's text when it cannot connect. A Windows path the text names that this
    // computer cannot use is shown and the default register used.
    void connect(MissingRegister missing = MissingRegister::Report);
    // The register connection, connected first when it is not.
    DatabaseConnection& DB();
    RegisterTable& TKIMLIK() { return m_table; }

    // Opens TKIMLIK; when that fails for any reason, adds the missing columns and opens again.
    // An error of the second attempt reaches the caller.
    void KimlikTableAcDuzelt();
    // Adds to TableName every register column it lacks, then opens t.
    void AlterTable(RegisterTable& t, const QString& TableName);

    // Closes TKIMLIK and the connection; the next use connects with the text then in force.
    void disconnect();

    // True when this program made the KIMLIK table in this run: it has the current columns,
    // so the one-time upgrades have nothing to do there.
    bool tableCreatedInThisRun() const { return m_tableCreated; }
    void noteTableCreated() { m_tableCreated = true; }

private:
    AppContext& m_app;
    DatabaseConnection m_db;
    RegisterTable m_table;
    QString m_connectedText;
    bool m_tableCreated = false;
};

} // namespace vardelto
