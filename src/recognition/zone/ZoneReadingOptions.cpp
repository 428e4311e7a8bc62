#include "recognition/zone/ZoneReadingOptions.h"

#include "core/AppContext.h"

namespace vardelto {

ZoneReadingOptions zoneReadingOptions(AppContext& app) {
    auto read = [&](const char* section, const char* key, const char* defaultValue) {
        return app.ini.ReadIniFile(QStringLiteral("Vardelto"), QString::fromUtf8(section),
                                   QString::fromUtf8(key), QString::fromUtf8(defaultValue));
    };
    auto flag = [&](const char* section, const char* key, const char* defaultValue) {
        return read(section, key, defaultValue) == QLatin1String("1");
    };
    ZoneReadingOptions options;
    options.dates.separator = read("Common", "Tarih Ayiraci", ".");
    options.dates.monthDayYear =
        flag("Aktarim", "Okurken GunAyYil Tarih Formatini AyGunYila Cevir", "0");
    options.dates.yearMonthDay =
        flag("Aktarim", "Okurken GunAyYil Tarih Formatini YilAyGune Cevir", "0");
    options.nationalityToBirthplace = flag("Aktarim", "Pasaportta Uyrugu Dogum Yerine de Yaz", "1");
    options.nationalityToAddress = flag("Aktarim", "Pasaportta Uyrugu Adrese de Yaz", "1");
    return options;
}

} // namespace vardelto
