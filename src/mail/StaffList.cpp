/*
 * Reads the staff list through an SQL statement kept as text, optionally narrowed by a search.
 * staffQuery builds the statement and its bound values, and readStaffList runs them on a
 * connection that must already be open, for example through openMailList. The columns are whatever
 * the statement gives, so a StaffRow finds its values by name.
 */
#include "mail/StaffList.h"

#include "core/AppContext.h"
#include "records/register/ConnectionChoice.h"
#include "records/register/ConnectionText.h"
#include "records/register/DatabaseConnection.h"

#include <QSqlRecord>

namespace vardelto {

QString StaffRow::text(const QString& column) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The first matching name wins; a row with fewer values than columns gives an empty text,
        // not an error.
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return values.value(i).toString();
    }
    return {};
}

QString StaffRow::visitedName() const {
    return text(QStringLiteral("ISIM")) + QLatin1Char(' ') + text(QStringLiteral("SOYISIM"));
}

StaffQuery staffQuery(const QString& SqlStr, const QString& searchText) {
    // The stored statement is used as a derived table, so the filter works whatever it selects;
    // a trailing ";" would end it early.
    QString base = SqlStr.trimmed();
    // Loops because several may follow: "SELECT 1; ;" is cut to "SELECT 1;" and then to "SELECT
    // 1".
    while (base.endsWith(QLatin1Char(';')))
        base = base.chopped(1).trimmed();
    if (searchText.isEmpty())
        return {base, {}};
    // "ali" becomes "%ali%", bound once for each of the four "?".
    const QString pattern = QLatin1Char('%') + searchText + QLatin1Char('%');
    // A staff number may be stored as a number, which PostgreSQL does not compare with LIKE.
    return {QStringLiteral("SELECT * FROM (%1) AS L WHERE L.ISIM LIKE ? OR L.SOYISIM LIKE ? OR "
                           "CAST(L.SICILNO AS VARCHAR(50)) LIKE ? OR L.EMAIL LIKE ?")
                .arg(base),
            {pattern, pattern, pattern, pattern}};
}

StaffList readStaffList(DatabaseConnection& connection, const QString& SqlStr,
                        const QString& searchText) {
    const StaffQuery query = staffQuery(SqlStr, searchText);
    QSqlQuery result = connection.exec(query.sql, query.values);
    StaffList list;
    // Taken before the first next(), so the columns are known even when no row matches.
    const QSqlRecord record = result.record();
    for (int i = 0; i < record.count(); ++i)
        list.columns.append(record.fieldName(i));
    while (result.next()) {
        StaffRow row;
        row.columns = list.columns;
        for (int i = 0; i < record.count(); ++i)
            row.values.append(result.value(i));
        list.rows.append(row);
    }
    return list;
}

void openMailList(AppContext& app, DatabaseConnection& connection) {
    connection.open(parseConnectionText(mailListConnectionText(app), app.home));
}

} // namespace vardelto
