#pragma once

#include "transfer/TemplateValue.h"

#include <QList>
#include <utility>

namespace vardelto {

// One register row: its columns in the table's order with their stored values.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// The placeholder a template names a column by: "[ADI]".
inline QString templatePlaceholder(const QString& column) {
    return u'[' + column + u']';
}

// The template with every "[COLUMN]" of the row's columns replaced by the prepared value, column
// by column in the row's order (exact, case-sensitive). Other brackets stay and are typed.
QString fillTemplate(const QString& tusDizini, const ColumnValues& row,
                     const TemplateValueSettings& settings, const TransferSubstitution& substitute);

} // namespace vardelto
