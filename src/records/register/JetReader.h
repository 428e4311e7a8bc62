#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vardelto {

// A table of an old Jet (Access) file as it was stored.
struct JetTable {
    QStringList columns;      // in the file's order
    QList<QVariantList> rows; // text as QString, whole numbers as int, other numbers as double,
                              // date-times as QDateTime, yes/no as bool, empty as null
};

// Reads one table of a Jet 3 or 4 file with libmdb, every Turkish letter intact. Raises
// VardeltoError when the file or the table cannot be read.
JetTable readJetTable(const QString& file, const QString& table);

} // namespace vardelto
