/*
 * Supplies SQL text and bound values that do not depend on one engine, reads a missing database's
 * name out of an error, and checks names for new databases. Nothing here runs a statement; callers
 * execute what they are given. The column list for creating the table takes its types from
 * columnType() and its key definition from the caller, which is where engines differ.
 */
#include "records/register/SqlDialect.h"

#include <QRegularExpression>
#include <QSqlError>

namespace vardelto {

// NULL is typed as a string because valid values are bound as text too. Fractions of a second are
// dropped: 14:07:09.120 is bound as 14:07:09.
QVariant SqlDialect::dateTimeValue(const QDateTime& value) const {
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    // A zone would make the drivers shift the time; the register keeps wall-clock times.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The name goes into this and the next two statements unquoted, so it must be a plain identifier
// and the same in all three.
QString SqlDialect::savepoint(const QString& name) const {
    return QStringLiteral("SAVEPOINT ") + name;
}

QString SqlDialect::releaseSavepoint(const QString& name) const {
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

// Rolling back undoes the work since the savepoint but keeps the savepoint itself, which can still
// be released afterwards.
QString SqlDialect::rollbackToSavepoint(const QString& name) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

std::optional<QString> SqlDialect::missingDatabase(const QSqlError& error) const {
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // SQL Server: Cannot open database "X" requested by the login.
    // PostgreSQL: database "X" does not exist.
    if (!text.contains(QLatin1String("Cannot open database")) &&
        !text.contains(QLatin1String("does not exist")))
        return std::nullopt;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    // The search for the quoted name starts at the message itself, because a driver may quote a
    // server name before it. An error such as relation "x" does not exist passes the first test
    // but has no database part, so it ends below without a name.
    const qsizetype from = text.contains(QLatin1String("Cannot open database"))
                               ? text.indexOf(QLatin1String("Cannot open database"))
                               : text.indexOf(QLatin1String("database \""));
    if (from < 0)
        return std::nullopt;
    const QRegularExpressionMatch match = quoted.match(text, from);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString SqlDialect::creationColumnList(const QString& keyDefinition) const {
    QStringList columns;
    for (const RegisterColumn& column : creationColumns()) {
        // The key takes the caller's definition in place of a type. The other columns are declared
        // NULL outright, so a row can be inserted without naming them.
        if (column.kind == ColumnKind::AutoIncrement)
            columns << column.columnName() + QLatin1Char(' ') + keyDefinition;
        else
            columns << column.columnName() + QLatin1Char(' ') +
                           columnType(column.kind, column.size) + QStringLiteral(" NULL");
    }
    return columns.join(QStringLiteral(", "));
}

bool isSafeDatabaseName(const QString& name) {
    // Allows 1 to 63 characters: ASCII letters, digits, underscores and, except in first place,
    // hyphens. So kayit-2 passes, while -kayit, an empty name and one with a space or a quote do
    // not.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,62}$"));
    return safe.match(name).hasMatch();
}

} // namespace vardelto
