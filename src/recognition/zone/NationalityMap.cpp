/*
 * Turns a nationality read from a document into the text its field shows. setZoneNationality
 * either blanks the field and marks it, or stores what mappedNationality finds in the INI;
 * icaoNationality stands apart and only widens the one-letter code.
 */
#include "recognition/zone/NationalityMap.h"

#include "core/IniDocument.h"
#include "core/IniStore.h"
#include "fields/FieldSet.h"

#include <algorithm>

namespace vardelto {

QString icaoNationality(const QString& zoneCode) {
    return zoneCode == QLatin1String("D") ? QStringLiteral("DEU") : zoneCode;
}

QString mappedNationality(IniStore& ini, const QString& nationality) {
    const QString section = QStringLiteral("EDIT_PASS_UYRUK Aktariminda Degistir");
    // Nothing read, or a text no INI line can hold as a key ("=", brackets): nothing to map.
    if (nationality.trimmed().isEmpty() ||
        !IniDocument::canStore(section, nationality, nationality))
        return nationality;
    // The nationality is passed as both key and fallback, so one without a replacement comes back
    // unchanged.
    return ini.ReadIniFile(QStringLiteral("Vardelto"), section, nationality, nationality);
}

void setZoneNationality(IniStore& ini, FieldSet& fields, const QString& nationality,
                        bool readByZoneReader) {
    const QString field = QStringLiteral("EDIT_PASS_UYRUK");
    const bool printedNumber = std::any_of(nationality.begin(), nationality.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Returning early keeps such a number from becoming a key of the map; the same digits taken
    // from the word list do go through it.
    if (readByZoneReader && printedNumber) {
        fields.setText(field, QString());
        fields.setReadFault(field, ReadFault::Unreadable);
        return;
    }
    fields.setText(field, mappedNationality(ini, nationality));
}

} // namespace vardelto
