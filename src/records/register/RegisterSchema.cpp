/*
 * Brings a register database up to the columns the program expects: it makes KIMLIK with its date
 * index and adds columns that an existing table lacks. The engine's wording comes from the
 * connection's dialect, so the steps here do not branch on the engine. Column repair first probes
 * the table for its names and then alters only what is absent.
 */
#include "records/register/RegisterSchema.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "records/register/DatabaseConnection.h"

#include <QSet>
#include <QSqlRecord>

namespace vardelto {

std::optional<QSet<QString>> tableColumnNames(DatabaseConnection& db, const QString& tableName) {
    try {
        // The condition is false for every row, so no data is fetched, yet the result still
        // describes the columns.
        QSqlQuery probe = db.exec(QStringLiteral("SELECT * FROM ") + db.dialect().table(tableName) +
                                  QStringLiteral(" WHERE 1=0"));
        const QSqlRecord record = probe.record();
        QSet<QString> names;
        // Engines report names in different cases. QString::toUpper ignores the locale, so
        // kimlikid becomes KIMLIKID on a Turkish system too.
        for (int i = 0; i < record.count(); ++i)
            names.insert(record.fieldName(i).toUpper());
        return names;
    } catch (const VardeltoError&) {
        return std::nullopt;
    }
}

QString CreateTableSql(const SqlDialect& dialect) {
    return dialect.createTableStatement();
}

bool hasTable(DatabaseConnection& db, const QString& tableName) {
    const QStringList tables = db.database().tables(QSql::Tables);
    for (const QString& table : tables)
        if (table.compare(tableName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool createKimlikTable(DatabaseConnection& db) {
    // Asked before the statement runs, because afterwards the answer would no longer tell a new
    // table from an old one.
    const bool existed = hasTable(db, kKimlikTable);
    db.exec(CreateTableSql(db.dialect()));
    ensureDateIndex(db);
    return !existed;
}

void ensureDateIndex(DatabaseConnection& db) {
    db.tryExec(db.dialect().createDateIndexStatement());
}

void addMissingColumns(DatabaseConnection& db, Dialogs& dialogs, const QString& tableName,
                       std::span<const RegisterColumn> columns) {
    const std::optional<QSet<QString>> present = tableColumnNames(db, tableName);
    if (!present)
        dialogs.ShowMessage(QStringLiteral("Alter table yapılamadı !"));
    // Each column has its own statement: with A, B and C listed and B present, A and C are added.
    // A run after a failure probes again and skips what is already there.
    for (const RegisterColumn& column : columns) {
        if (present && present->contains(column.columnName()))
            continue;
        const QString type = db.dialect().columnType(column.kind, column.size);
        if (type.isEmpty()) {
            dialogs.ShowMessage(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") +
                                column.columnName());
            continue;
        }
        db.exec(QStringLiteral("ALTER TABLE ") + db.dialect().table(tableName) +
                QStringLiteral(" ADD ") + column.columnName() + QLatin1Char(' ') + type);
    }
}

} // namespace vardelto
