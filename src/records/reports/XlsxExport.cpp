/*
 * Writes a table of values as a workbook of one sheet with libxlsxwriter. writeXlsx puts the
 * headings in the first row, makes a date format for each column and hands the values to
 * writeCell, which chooses number, date or text by the value's type. The library assembles the
 * file in workbook_close, so that is where write errors show and why the rename follows it.
 */
#include "records/reports/XlsxExport.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vardelto {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
    Durdur(QStringLiteral("Excel dosyası yazılamadı : ") + path +
           (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QStringLiteral(")")));
}

// Day zero of the old date-times: a value on it is a time of day alone (SAAT holds such).
const QDate kDayZero(1899, 12, 30);

// Excel counts days from 1900 on; an earlier day is written as its text.
bool fitsExcel(const QDateTime& value) {
    // 30.12.1899 17:45 passes as a time and 01.01.1900 as a date, while 31.12.1899 goes in as
    // text.
    return value.isValid() && (value.date() == kDayZero || value.date().year() >= 1900);
}

lxw_datetime excelDateTime(const QDateTime& value) {
    const QTime time = value.time();
    // With year, month and day 0 the library stores the time alone, as a fraction of a day: 18:00
    // becomes 0.75.
    if (value.date() == kDayZero)
        return {0, 0, 0, time.hour(), time.minute(), double(time.second())};
    const QDate date = value.date();
    return {date.year(), date.month(),  date.day(),
            time.hour(), time.minute(), double(time.second())};
}

void writeCell(lxw_worksheet* sheet, int row, int column, const QVariant& value,
               lxw_format* dateFormat) {
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    // An empty value leaves its cell unwritten, so it is blank and not 0.
    if (value.isNull() || !value.isValid())
        return;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        worksheet_write_number(sheet, r, c, value.toDouble(), nullptr);
        return;
    case QMetaType::QDateTime:
        if (fitsExcel(value.toDateTime())) {
            lxw_datetime excel = excelDateTime(value.toDateTime());
            worksheet_write_datetime(sheet, r, c, &excel, dateFormat);
            return;
        }
        // A date Excel cannot hold leaves the switch and is written as text below, as are values
        // of the types not listed here.
        break;
    default:
        break;
    }
    worksheet_write_string(sheet, r, c, value.toString().toUtf8().constData(), nullptr);
}

} // namespace

void writeXlsx(const QString& path, const QList<XlsxColumn>& columns,
               const QList<QVariantList>& rows) {
    const QFileInfo target(path);
    if (!target.dir().exists())
        cannotWrite(path, QStringLiteral("klasör yok"));
    // The workbook is written beside the target and renamed over it only when it is complete.
    const QString partial = target.absoluteFilePath() + QStringLiteral(".") +
                            QString::number(QCoreApplication::applicationPid()) +
                            QStringLiteral(".tmp");
    // The process id keeps two running instances off the same side file: process 4711 writing
    // liste.xlsx uses liste.xlsx.4711.tmp. Being in the target's own folder, it can be renamed
    // without crossing file systems.
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook* book = workbook_new(partialName.constData());
    if (!book)
        cannotWrite(path, QString());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    QList<lxw_format*> dateFormats;
    for (int column = 0; column < columns.size(); ++column) {
        worksheet_write_string(sheet, 0, lxw_col_t(column),
                               columns[column].heading.toUtf8().constData(), nullptr);
        // Without a format of its own a date would show as a bare day number.
        const QString numberFormat = columns[column].dateFormat.isEmpty()
                                         ? QStringLiteral("dd.mm.yyyy hh:mm")
                                         : columns[column].dateFormat;
        // Sheet and formats belong to the workbook and are freed by workbook_close, so these
        // pointers must not be used after it. The list gets one format per column, whether or not
        // it holds dates, so that it can be indexed by column.
        lxw_format* format = workbook_add_format(book);
        format_set_num_format(format, numberFormat.toUtf8().constData());
        dateFormats.append(format);
    }
    for (int row = 0; row < rows.size(); ++row) {
        const QVariantList& values = rows[row];
        // Row 0 holds the headings, so values start at row 1. Values beyond the last heading are
        // dropped, as they have no format either; a short row leaves blank cells.
        for (int column = 0; column < values.size() && column < columns.size(); ++column)
            writeCell(sheet, row + 1, column, values[column], dateFormats[column]);
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        cannotWrite(path, QString::fromUtf8(lxw_strerror(closed)));
    }
    if (std::rename(partialName.constData(), QFile::encodeName(target.absoluteFilePath())) != 0) {
        QFile::remove(partial);
        cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

} // namespace vardelto
