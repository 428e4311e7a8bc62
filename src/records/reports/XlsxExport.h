#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vardelto {

struct XlsxColumn {
    QString heading;
    QString dateFormat; // Excel's number format of its dates, e.g. "dd.mm.yyyy"; empty: with time
};

// Writes a sheet as an Excel workbook (.xlsx): the headings in the first row, then one row per
// entry. A QString is a text cell, an int or a double a number, a QDateTime a date with its
// column's format (a day before 1900, which Excel cannot hold, as its text; a value on
// 30.12.1899 as a time of day alone), a null value an empty cell. The file is replaced whole or
// left as it was; VardeltoError with a Turkish text when it cannot be written.
void writeXlsx(const QString& path, const QList<XlsxColumn>& columns,
               const QList<QVariantList>& rows);

} // namespace vardelto
