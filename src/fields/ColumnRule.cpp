/*
 * Finds the register column for a field name. Both constructors reduce to m_column, which turns a
 * candidate into the register's spelling or an empty string. showingColumn feeds it the shortened
 * names, and storingColumn adds the conditions for writing.
 */
#include "fields/ColumnRule.h"

#include "fields/FieldCatalogue.h"

#include <QHash>

namespace vardelto {

namespace {

// The text after the first "_"; null when there is none, so a name without "_" has no column.
QStringView afterFirstUnderscore(QStringView name) {
    const qsizetype underscore = name.indexOf(u'_');
    return underscore < 0 ? QStringView() : name.mid(underscore + 1);
}

} // namespace

ColumnRule::ColumnRule(HasColumn hasColumn)
    : m_column([hasColumn = std::move(hasColumn)](const QString& candidate) {
        return hasColumn(candidate) ? candidate : QString();
    }) {}

ColumnRule::ColumnRule(const QStringList& columns) {
    QHash<QString, QString> byKey;
    for (const QString& column : columns)
        byKey.insert(fieldNameKey(column), column);
    // The lambda keeps its own copy of the map, so the caller's list may go.
    m_column = [byKey](const QString& candidate) { return byKey.value(fieldNameKey(candidate)); };
}

bool ColumnRule::isStoredName(QStringView fieldName) {
    const qsizetype underscore = fieldName.indexOf(u'_');
    // "Edit_ACIKLAMA" passes; "E_ODANO" does not, so it can show a column but is never stored.
    return underscore >= 0 && fieldNameKey(fieldName.left(underscore + 1)) == u"EDIT_";
}

QString ColumnRule::showingColumn(QStringView fieldName) const {
    const QStringView first = afterFirstUnderscore(fieldName);
    if (first.isEmpty())
        return {};
    // "EDIT_PASS_NO" tries PASS_NO first and NO only if that is missing.
    if (QString column = m_column(first.toString()); !column.isEmpty())
        return column;
    const QStringView second = afterFirstUnderscore(first);
    return second.isEmpty() ? QString() : m_column(second.toString());
}

QString ColumnRule::storingColumn(QStringView fieldName, QStringView text) const {
    if (text.isEmpty() || !isStoredName(fieldName))
        return {};
    const QString column = showingColumn(fieldName);
    return fieldNameKey(column) == keyColumn ? QString() : column;
}

} // namespace vardelto
