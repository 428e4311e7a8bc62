/*
 * Translates between mapping files on disk and the MappingLine list in memory, and between a
 * line's value and a control's class and path. readMappingFile and writeMappingFile keep the line
 * order; parseMappingValue and mappingValue are the two directions of the value format. Nothing
 * here keeps state between calls.
 */
#include "transfer/TargetMapping.h"

#include "core/AtomicFile.h"
#include "core/IniCodec.h"
#include "core/Settings.h"
#include "fields/FieldCatalogue.h"
#include "transfer/WindowPath.h"

#include <QFile>

namespace vardelto {

QString mappingFilePath(const Settings& settings, int formNo) {
    return formNo == 2 ? settings.KimlikAktar2Ini : settings.KimlikAktarIni;
}

QString fieldShortName(const QString& editName) {
    // Only the first "_" counts; a name without one comes back whole.
    const qsizetype underscore = editName.indexOf(u'_');
    return underscore < 0 ? editName : editName.mid(underscore + 1);
}

QStringList fieldShortNames() {
    QStringList names;
    for (const FieldInfo& field : fieldCatalogue())
        names << fieldShortName(field.name);
    return names;
}

MappingList readMappingFile(const QString& path) {
    QFile file(path);
    MappingList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QString text = decodeIniBytes(file.readAll()).text;
    QStringList rows = text.split(u'\n');
    // The break after the last line starts no line of its own.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    // Each row is a copy, so the CR can be cut off. The rows "A=1" and "B" give A with "1" and B
    // with an empty value.
    for (QString row : rows) {
        if (row.endsWith(u'\r'))
            row.chop(1);
        // The first "=" splits the row, so a value may itself hold "=".
        const qsizetype equals = row.indexOf(u'=');
        lines << (equals < 0 ? MappingLine{row, {}}
                             : MappingLine{row.left(equals), row.mid(equals + 1)});
    }
    return lines;
}

bool writeMappingFile(const QString& path, const MappingList& lines, QString* errorText) {
    QString text;
    for (const MappingLine& line : lines)
        text += line.name + u'=' + line.value + QStringLiteral("\r\n");
    return writeFileAtomically(path, encodeWindows1254(text), errorText);
}

void appendMissingFields(MappingList& lines, const QStringList& shortNames) {
    for (const QString& name : shortNames) {
        // The search covers lines added by this loop too, so a name repeated in shortNames is
        // added once.
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const MappingLine& line) {
            return line.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            lines << MappingLine{name, {}};
    }
}

std::optional<MappedControl> parseMappingValue(const QString& value) {
    if (value.isEmpty())
        return std::nullopt;
    // "push button 2;1" gives the class "push button" and the path text "2;1".
    const qsizetype blank = value.lastIndexOf(u' ');
    if (blank < 0)
        return MappedControl{value, pathPositions(ParseStringToList(QString()))};
    return MappedControl{value.left(blank), pathPositions(ParseStringToList(value.mid(blank + 1)))};
}

QString mappingValue(const QString& className, const QList<int>& path) {
    return className + u' ' + pathText(path);
}

} // namespace vardelto
