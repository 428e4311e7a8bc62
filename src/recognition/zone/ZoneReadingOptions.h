#pragma once

#include "recognition/zone/ZoneText.h"

namespace vardelto {

struct AppContext;

// The settings the zone readers follow, from the settings record.
struct ZoneReadingOptions {
    ZoneDateFormat dates;
    bool nationalityToBirthplace = true; // "Pasaportta Uyrugu Dogum Yerine de Yaz"
    bool nationalityToAddress = true;    // "Pasaportta Uyrugu Adrese de Yaz"
};

ZoneReadingOptions zoneReadingOptions(AppContext& app);

} // namespace vardelto
