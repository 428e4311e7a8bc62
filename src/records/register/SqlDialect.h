#pragma once

#include "records/register/ConnectionText.h"
#include "records/register/RegisterColumns.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlError;

namespace vardelto {

// Everything in which the register's statements differ between the engines. Identifiers come
// only from the program's own column table; values never enter a statement: they are bound.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    virtual DatabaseEngine engine() const = 0;
    // The Qt SQL driver ("QSQLITE", "QPSQL", "QODBC").
    virtual QString qtDriver() const = 0;

    // The type a column of this kind gets when it is created or added; empty when the engine
    // has none for it.
    virtual QString columnType(ColumnKind kind, int size) const = 0;
    // The table name as it stands in a statement.
    virtual QString table(const QString& name) const { return name; }

    // KIMLIK with the creation columns, created only when it is missing; the key is assigned
    // by the database, uniquely.
    virtual QString createTableStatement() const = 0;
    // The index that keeps a day's list quick in a register of years; made only when missing.
    virtual QString createDateIndexStatement() const = 0;
    // Upgrade 2: AKTARILDI as an integer column; empty when the engine needs no change.
    virtual QString aktarildiAsIntegerStatement() const = 0;

    // An INSERT of the named columns (one "?" each) that gives the new key back as its result,
    // or, when returnsInsertedKey() is false, through the query's last insert id.
    virtual QString insertStatement(const QStringList& columns) const = 0;
    virtual bool returnsInsertedKey() const { return true; }
    // Statements around inserts that bring their own KIMLIKID values.
    virtual QStringList beforeExplicitKeys() const { return {}; }
    virtual QStringList afterExplicitKeys() const { return {}; }

    // "the text is <begins>": SQL for "new prefix + the rest of column" and for "column begins
    // with a prefix of n characters", with "?" for prefix, start, length and prefix in order.
    virtual QString replacePrefixStatement(const QString& column) const = 0;

    // The boolean false as the engine compares it.
    virtual QString falseLiteral() const { return QStringLiteral("0"); }

    // A date-time as the engine takes it in a bound parameter (wall-clock time, no zone).
    virtual QVariant dateTimeValue(const QDateTime& value) const;

    // Savepoints, so that one failing row does not end a batch.
    virtual QString savepoint(const QString& name) const;
    virtual QString releaseSavepoint(const QString& name) const;
    virtual QString rollbackToSavepoint(const QString& name) const;

    // The database a connection failed to find, when the error says so.
    virtual std::optional<QString> missingDatabase(const QSqlError& error) const;
    // The same server without the database, where a database can be created.
    virtual ConnectionSpec serverSpec(const ConnectionSpec& parameters) const = 0;
    // CREATE DATABASE for a name that has passed isSafeDatabaseName.
    virtual QString createDatabaseStatement(const QString& name) const = 0;

protected:
    // The creation columns with their types, comma separated; the key as keyDefinition says.
    QString creationColumnList(const QString& keyDefinition) const;
};

// The dialect of an engine.
const SqlDialect& dialectFor(DatabaseEngine engine);

// A database name that may be written into CREATE DATABASE: letters, digits, "_" and "-",
// at most 63 characters. Names are identifiers and cannot be bound.
bool isSafeDatabaseName(const QString& name);

} // namespace vardelto
