/*
 * Copies the date separator, date order and nationality switches from the loaded settings into a
 * fresh value, so a later change of settings does not reach options already handed out.
 */
#include "recognition/zone/ZoneReadingOptions.h"

#include "core/AppContext.h"

namespace vardelto {

ZoneReadingOptions zoneReadingOptions(AppContext& app) {
    const Settings& settings = app.settings;
    ZoneReadingOptions options;
    options.dates.separator = settings.TARIHAYIRACI;
    options.dates.monthDayYear = settings.OkurkenAYGunYilKullan;
    options.dates.yearMonthDay = settings.OkurkenYilAyGunKullan;
    options.nationalityToBirthplace = settings.PasaporttaUyruguDogumYerinedeYaz;
    options.nationalityToAddress = settings.PasaporttaUyruguAdresedeYaz;
    return options;
}

} // namespace vardelto
