#include "records/reports/RegisterExport.h"

#include "records/register/RegisterColumns.h"
#include "records/register/RegisterTable.h"
#include "records/register/RegisterValues.h"
#include "records/reports/ReportCaptions.h"
#include "records/reports/XlsxExport.h"

namespace vardelto {

namespace {

bool isNumber(const RegisterColumn& column) {
    switch (column.kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::SmallInteger:
    case ColumnKind::Float:
        return true;
    default:
        return false;
    }
}

// Excel's format for the column's dates, as the list shows them: with the time when the column
// shows it or any listed value has one.
QString dateFormat(const RegisterTable& t, int index) {
    const RegisterColumn& column = registerColumns()[index];
    if (column.display == DisplayFormat::Minutes)
        return QStringLiteral("hh:mm");
    bool withTime = column.display == DisplayFormat::DateAndMinutes;
    for (int row = 0; !withTime && row < t.rowCount(); ++row)
        withTime = t.row(row).value(index).toDateTime().time() != QTime(0, 0);
    return withTime ? QStringLiteral("dd.mm.yyyy hh:mm") : QStringLiteral("dd.mm.yyyy");
}

// Numbers and dates keep their kind; everything else goes as the list shows it.
QVariant cellValue(const RegisterColumn& column, const QVariant& value,
                   const ShortDateFormat& format) {
    if (value.isNull())
        return {};
    if (isNumber(column))
        return value.toDouble();
    // Excel counts days from 1900; the times of SAAT sit on 30.12.1899 and go in as times.
    if (column.kind == ColumnKind::DateTime &&
        (column.display == DisplayFormat::Minutes || value.toDateTime().date().year() >= 1900))
        return value;
    return valueForDisplay(column, value, format);
}

} // namespace

void exportRegisterList(const QString& path, const RegisterTable& t,
                        const QList<ShownColumn>& shown) {
    QList<int> indexes;
    QList<XlsxColumn> columns;
    for (const ShownColumn& column : shown) {
        const QString name = registerColumns()[column.column].columnName();
        if (isInternalColumn(name))
            continue;
        indexes.append(column.column);
        const bool bareName = column.heading.isEmpty() || column.heading == name;
        const bool dates = registerColumns()[column.column].kind == ColumnKind::DateTime;
        columns.append({bareName ? columnListCaption(name) : column.heading,
                        dates ? dateFormat(t, column.column) : QString()});
    }
    const ShortDateFormat format = systemShortDateFormat();
    QList<QVariantList> rows;
    for (int row = 0; t.isOpen() && row < t.rowCount(); ++row) {
        QVariantList values;
        for (int index : indexes)
            values.append(cellValue(registerColumns()[index], t.row(row).value(index), format));
        rows.append(values);
    }
    writeXlsx(path, columns, rows);
}

} // namespace vardelto
