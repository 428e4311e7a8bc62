#pragma once

#include <QList>
#include <QString>

namespace vardelto {

class RegisterTable;

// A column of the list as the grid shows it: its position among the register's columns and its
// heading there.
struct ShownColumn {
    int column;
    QString heading;
};

// Writes the listed rows as an Excel workbook (.xlsx): the shown columns in their order, less the
// program's own bookkeeping and file paths; a heading that is only the column's name becomes its
// caption. Dates go in as Excel dates shown as the list shows them, numbers as numbers, the rest
// as the list's texts. VardeltoError when it cannot be written.
void exportRegisterList(const QString& path, const RegisterTable& t,
                        const QList<ShownColumn>& shown);

} // namespace vardelto
