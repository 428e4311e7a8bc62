#pragma once

#include "core/SettingKeys.h"
#include "records/register/ConnectionText.h"

#include <QString>
#include <QStringList>

namespace vardelto {

// Everything in which the hotel system's statements differ between SQL Server (the front-office
// product's own engine, whose T-SQL the settings' defaults are written in) and PostgreSQL.
// Identifiers come only from this program or from names checked against the database; values
// are always bound.
class HotelDialect {
public:
    explicit HotelDialect(DatabaseEngine engine)
        : m_engine(engine) {}

    DatabaseEngine engine() const { return m_engine; }
    bool isSqlServer() const { return m_engine == DatabaseEngine::SqlServer; }

    // A table or column name that is a reserved word ("USER", "TABLE"): [USER] or "USER".
    QString quoted(const QString& name) const;

    // Put in front of a statement that must run with the server's ANSI warnings on; empty
    // where the engine has no such switch.
    QString ansiWarningsOn() const;

    // The query a setting holds as this engine runs it: the stored text, or the engine's own
    // default while the text is still the key table's T-SQL default.
    QString query(SettingId id, const QString& storedText) const;

    // Reserves the next guest card number in one UPDATE, under the counter row's lock: gives the
    // number read (an empty one counts as 0) as its only column, after raising it by one; no
    // row when the counter row is missing.
    QString reserveCardNumberStatement() const;

    // The declared length of MISAFIR's column; no row for a column of unlimited length.
    QString columnLengthStatement() const;
    // Widens a column of MISAFIR to 250 characters.
    QString widenCardColumnStatement(const QString& column) const;

    // A call of a stored procedure with this many "?" arguments (on PostgreSQL a function
    // called by SELECT); name has passed isSafeProcedureName.
    QString procedureCall(const QString& name, int argumentCount) const;

private:
    DatabaseEngine m_engine;
};

// A procedure name that may be written into a call: an identifier, optionally qualified by
// a schema ("dbo.Sp_KIMLIKUPDATE"), letters, digits and "_" only.
bool isSafeProcedureName(const QString& name);

} // namespace vardelto
