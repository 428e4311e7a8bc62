#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vardelto {

// Writes a sheet of texts as an Excel workbook (.xlsx): the header row, then one row per entry.
// The file is replaced whole or left as it was; VardeltoError with a Turkish text when it cannot
// be written.
void writeXlsx(const QString& path, const QStringList& headers, const QList<QStringList>& rows);

} // namespace vardelto
