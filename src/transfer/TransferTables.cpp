#include "transfer/TransferTables.h"

#include "core/IniDocument.h"
#include "core/IniStore.h"
#include "core/SettingKeys.h"

namespace vardelto {

TransferSubstitution transferSubstitution(IniStore& ini) {
    return [&ini](const QString& column, const QString& value) {
        const QString section =
            QStringLiteral("EDIT_") + column + QStringLiteral(" Aktariminda Degistir");
        // A text no INI line can hold as a key ("=", brackets) has no entry and is sent as it is.
        if (value.isEmpty() || !IniDocument::canStore(section, value, value))
            return value;
        return ini.ReadIniFile(kSettingsFile, section, value, value);
    };
}

int listPosition(IniStore& ini, const QString& box, const QString& value) {
    const QString key = value + QStringLiteral(" SiraNosu");
    const QString none = QStringLiteral("-1");
    if (!IniDocument::canStore(box, key, none))
        return -1;
    bool isNumber = false;
    const int n = ini.ReadIniFile(kSettingsFile, box, key, none).trimmed().toInt(&isNumber);
    return isNumber && n >= 0 ? n : -1;
}

} // namespace vardelto
