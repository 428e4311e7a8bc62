#include "recognition/zone/NationalityMap.h"

#include "core/IniDocument.h"
#include "core/IniStore.h"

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
    return ini.ReadIniFile(QStringLiteral("Vardelto"), section, nationality, nationality);
}

} // namespace vardelto
