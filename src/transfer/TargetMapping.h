#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto {

struct Settings;

// One line of a target window's mapping file: a field's short name and the control that
// receives it, "text 2;1;4", or empty when the field is not mapped.
struct MappingLine {
    QString name;
    QString value;
    bool operator==(const MappingLine&) const = default;
};
using MappingList = QList<MappingLine>;

// The mapping file of target window 1 or 2 in the Config folder.
QString mappingFilePath(const Settings& settings, int formNo);

// "ADI" for EDIT_ADI, "PASS_UYRUK" for EDIT_PASS_UYRUK: everything up to the first "_" goes.
QString fieldShortName(const QString& editName);
// The short names of the window's field boxes, in screen order.
QStringList fieldShortNames();

// The lines in file order; none when the file is missing. A byte-order mark is honoured.
MappingList readMappingFile(const QString& path);
// The whole file replaced at once: CRLF lines in the Turkish code page, without a mark, as the
// front-office side's tools read it. False (file untouched) when it cannot be written.
bool writeMappingFile(const QString& path, const MappingList& lines, QString* errorText);
// A line with an empty value for every name not listed yet (names compare ignoring case).
void appendMissingFields(MappingList& lines, const QStringList& shortNames);

struct MappedControl {
    QString className;
    QList<int> path;
};
// "text 2;1;4" → class and positions; none for an empty value. Role names may hold blanks
// ("push button"); the path never does, so the last blank splits them.
std::optional<MappedControl> parseMappingValue(const QString& value);
QString mappingValue(const QString& className, const QList<int>& path);

} // namespace vardelto
