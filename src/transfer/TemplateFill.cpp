/*
 * Turns a template into key-sequence text by replacing the row's placeholders in a copy, one
 * column at a time, with each value already escaped by prepareTemplateValue.
 */
#include "transfer/TemplateFill.h"

namespace vardelto {

QString fillTemplate(const QString& tusDizini, const ColumnValues& row,
                     const TemplateValueSettings& settings,
                     const TransferSubstitution& substitute) {
    QString filled = tusDizini;
    for (const auto& [column, stored] : row) {
        const QString placeholder = templatePlaceholder(column);
        filled.replace(placeholder, prepareTemplateValue(column, stored, settings, substitute),
                       Qt::CaseSensitive);
    }
    return filled;
}

} // namespace vardelto
