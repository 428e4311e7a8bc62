#pragma once

#include "records/register/RegisterColumns.h"

#include <QSet>
#include <QString>

#include <optional>

#include <span>

namespace vardelto {

class DatabaseConnection;
class Dialogs;
class SqlDialect;

// The creation statement of KIMLIK for an engine: the first 66 columns, made only when the
// table is missing, the key assigned by the database.
QString CreateTableSql(const SqlDialect& dialect);

// Creates KIMLIK when it is missing, with its index on TARIH; true when it was made now.
// A failing statement raises VardeltoError.
bool createKimlikTable(DatabaseConnection& db);

// Adds the index on TARIH when it is missing; a register whose table cannot take it (not yet
// created, no rights) goes on without it.
void ensureDateIndex(DatabaseConnection& db);

// The table's column names, upper-cased; none when the table cannot be read.
std::optional<QSet<QString>> tableColumnNames(DatabaseConnection& db, const QString& tableName);

// Whether the connected database has a table of that name.
bool hasTable(DatabaseConnection& db, const QString& tableName);

// Adds to the table every column of the list that it lacks, in the list's order, with the type
// of the engine for the column's kind. When even the probe of the table fails, "Alter table
// yapılamadı !" is shown and every column counts as missing; a kind without a type shows "Bu
// Alan Tipi Bulunamadı; Field Name :" and the column's name. A failing statement raises
// VardeltoError with the database's text.
void addMissingColumns(DatabaseConnection& db, Dialogs& dialogs, const QString& tableName,
                       std::span<const RegisterColumn> columns = kimlikTableColumns());

} // namespace vardelto
