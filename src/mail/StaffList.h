#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vardelto {

struct AppContext;
class DatabaseConnection;

// One row of the staff list, its columns as the query gives them.
struct StaffRow {
    QStringList columns;
    QVariantList values;

    // The column's text, the name compared without regard to case; empty when missing.
    QString text(const QString& column) const;
    // "ISIM SOYISIM": how the visited person is noted in the record.
    QString visitedName() const;
};

struct StaffList {
    QStringList columns;
    QList<StaffRow> rows;
};

// The statement and values that list the staff, narrowed by a search text: with a text t only
// rows whose ISIM, SOYISIM, SICILNO or EMAIL contains t stay (letter case as the database
// compares). The text goes in as a bound value, so an apostrophe (O'Brien) is just a letter.
struct StaffQuery {
    QString sql;
    QVariantList values;
};
StaffQuery staffQuery(const QString& SqlStr, const QString& searchText);

// Runs the query on an open connection; raises VardeltoError with the database's text.
StaffList readStaffList(DatabaseConnection& connection, const QString& SqlStr,
                        const QString& searchText);

// Opens the mail-list connection: its own text, or the register's when it has none.
void openMailList(AppContext& app, DatabaseConnection& connection);

} // namespace vardelto
