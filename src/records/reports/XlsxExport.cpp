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

void writeRow(lxw_worksheet* sheet, int row, const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                               texts.at(column).toUtf8().constData(), nullptr);
}

} // namespace

void writeXlsx(const QString& path, const QStringList& headers, const QList<QStringList>& rows) {
    const QFileInfo target(path);
    if (!target.dir().exists())
        cannotWrite(path, QStringLiteral("klasör yok"));
    // The workbook is written beside the target and renamed over it only when it is complete.
    const QString partial = target.absoluteFilePath() + QStringLiteral(".") +
                            QString::number(QCoreApplication::applicationPid()) +
                            QStringLiteral(".tmp");
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook* book = workbook_new(partialName.constData());
    if (!book)
        cannotWrite(path, QString());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    int row = 0;
    writeRow(sheet, row++, headers);
    for (const QStringList& texts : rows)
        writeRow(sheet, row++, texts);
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
