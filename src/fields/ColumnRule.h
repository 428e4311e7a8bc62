#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace vardelto {

// Ties field names to register columns: a name loses everything up to and including its first
// "_", and, when the register has no such column, up to and including the next "_" as well.
// Only names are mapped here; converting values by column kind is the register's job.
class ColumnRule {
public:
    using HasColumn = std::function<bool(const QString& column)>;

    // The auto-increment key column, which a field never writes.
    static inline const QString keyColumn = QStringLiteral("KIMLIKID");

    // A rule over the register's columns as told by hasColumn.
    explicit ColumnRule(HasColumn hasColumn);

    // A rule over a list of column names, compared without regard to case; the columns it
    // returns are spelt as in the list.
    explicit ColumnRule(const QStringList& columns);

    // The column a field with this text is stored in; empty when it is not stored.
    QString storingColumn(QStringView fieldName, QStringView text) const;

    // The column whose value a field shows; empty when there is none and the field keeps its text.
    QString showingColumn(QStringView fieldName) const;

    // True when the name's prefix up to its first "_" is "EDIT_" in any letter case.
    static bool isStoredName(QStringView fieldName);

private:
    // The register's spelling of a candidate column, or empty when there is no such column.
    std::function<QString(const QString& candidate)> m_column;
};

} // namespace vardelto
