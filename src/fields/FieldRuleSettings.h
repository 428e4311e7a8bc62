#pragma once

#include "fields/ShortDateFormat.h"

#include <QString>

namespace vardelto {

// The setting values the field rules depend on. The caller fills it from the settings record
// (and refills it after every reload); the initial values are the settings' defaults.
struct FieldRuleSettings {
    QString TARIHAYIRACI = QStringLiteral(".");      // date separator written and required
    bool OkurkenAYGunYilKullan = false;              // dates read as month, day, year
    bool OkurkenYilAyGunKullan = false;              // dates read as year, month, day
    bool TurkceDegistir = false;                     // Turkish letters to Latin ones
    QString DegisecekEskiHarf;                       // replaced before transfer ...
    QString DegisecekYeniHarf;                       // ... by this
    bool IlkHarfBuyukDigerleriKucukDegistir = false; // re-case texts for transfer
    bool ArkaYuzIcinHataSayma = false;               // count only the front's faults

    // The form dates are checked in: the program's own (programDateFormat of TARIHAYIRACI),
    // never the locale's, so that an English desktop does not mark every birth date.
    ShortDateFormat shortDate = programDateFormat(TARIHAYIRACI);
};

} // namespace vardelto
