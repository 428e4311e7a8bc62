/*
 * Turns a record's sources, read faults and faulty fields into one line of text and back.
 * encodeEvidence walks the catalogue and writes an entry where there is something to keep;
 * decodeEvidence parses entries independently, so a bad one costs no other. restoreEvidence puts
 * the decoded sources and read faults back into a field set whose texts are already in place.
 */
#include "fields/FieldEvidence.h"

#include "fields/FieldCatalogue.h"
#include "fields/FieldSet.h"

namespace vardelto {

namespace {

constexpr QChar kEntrySeparator = u';';
constexpr QChar kFaultyMark = u'!';

// These words are part of the stored text, so changing one alters how rows already saved are read.
// CheckDigit has no word and is written as a bare source.
QLatin1StringView readFaultKey(ReadFault reason) {
    switch (reason) {
    case ReadFault::MalformedLine:
        return QLatin1StringView("line");
    case ReadFault::Unreadable:
        return QLatin1StringView("value");
    case ReadFault::Doubtful:
        return QLatin1StringView("doubt");
    case ReadFault::CheckDigit:
        break;
    }
    return {};
}

// A missing or unknown word means CheckDigit, the counterpart of the suffix readFaultKey leaves
// out.
ReadFault readFaultFromKey(QStringView key) {
    if (key == readFaultKey(ReadFault::MalformedLine))
        return ReadFault::MalformedLine;
    if (key == readFaultKey(ReadFault::Unreadable))
        return ReadFault::Unreadable;
    if (key == readFaultKey(ReadFault::Doubtful))
        return ReadFault::Doubtful;
    return ReadFault::CheckDigit;
}

} // namespace

QString encodeEvidence(const FieldSet& fields, const QStringList& faulty) {
    QStringList entries;
    for (const FieldInfo& field : fieldCatalogue()) {
        const FieldSource source = fields.source(field.name);
        const bool isFaulty = faulty.contains(field.name, Qt::CaseInsensitive);
        // A field without a source is still written when faulty: an empty EDIT_ADI becomes
        // "EDIT_ADI=none!".
        if (source == FieldSource::None && !isFaulty)
            continue;
        QString entry = field.name;
        entry += u'=';
        entry +=
            source == FieldSource::None ? QStringLiteral("none") : QString(fieldSourceKey(source));
        if (const std::optional<ReadFault> fault = fields.readFault(field.name)) {
            if (const QLatin1StringView key = readFaultKey(*fault); !key.isEmpty()) {
                entry += u'/';
                entry += key;
            }
        }
        // The mark must come last, since the decoder strips it before it looks for the slash.
        if (isFaulty)
            entry += kFaultyMark;
        entries << entry;
    }
    return entries.join(kEntrySeparator);
}

StoredEvidence decodeEvidence(const QString& text) {
    StoredEvidence evidence;
    QHash<QString, bool> faulty;
    for (QStringView entry : QStringView(text).split(kEntrySeparator, Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        const qsizetype equals = entry.indexOf(u'=');
        if (equals <= 0)
            continue;
        const FieldInfo* field = findField(entry.first(equals));
        if (!field)
            continue;
        // "zone-failed/line!" loses its "!" first, then splits at the slash into the source
        // "zone-failed" and the reason "line". An unknown source drops the whole entry, its faulty
        // mark included.
        QStringView value = entry.sliced(equals + 1);
        const bool isFaulty = value.endsWith(kFaultyMark);
        if (isFaulty)
            value.chop(1);
        const qsizetype slash = value.indexOf(u'/');
        const QStringView reason = slash < 0 ? QStringView() : value.sliced(slash + 1);
        const std::optional<FieldSource> source =
            fieldSourceFromKey(slash < 0 ? value : value.first(slash));
        if (!source)
            continue;
        if (*source != FieldSource::None)
            evidence.sources.insert(field->name, *source);
        if (*source == FieldSource::ZoneFailed)
            evidence.readFaults.insert(field->name, readFaultFromKey(reason));
        if (isFaulty)
            faulty.insert(field->name, true);
    }
    // A second walk over the catalogue restores screen order, whatever order the entries had, and
    // lists a repeated field once.
    for (const FieldInfo& field : fieldCatalogue()) {
        if (faulty.contains(field.name))
            evidence.faulty << field.name;
    }
    return evidence;
}

void restoreEvidence(FieldSet& fields, const QString& text) {
    const StoredEvidence evidence = decodeEvidence(text);
    // Fields without an entry are visited too, which clears evidence left from the record shown
    // before. Texts must be set first, because restoreSource gives an empty field no source and a
    // later setText would drop the read fault.
    for (const FieldInfo& field : fieldCatalogue()) {
        fields.restoreSource(field.name, evidence.sources.value(field.name, FieldSource::None),
                             evidence.readFaults.value(field.name, ReadFault::CheckDigit));
    }
}

} // namespace vardelto
