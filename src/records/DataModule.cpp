/*
 * Loads the settings first, because the card definitions are then read using a value those
 * settings hold.
 */
#include "records/DataModule.h"

#include "core/AppContext.h"
#include "recognition/zone/ZoneCardDefinitions.h"

namespace vardelto {

void createDataModule(AppContext& app, const RegisterUpgrades& upgrades) {
    InidenAyarlariOku(app, upgrades);
    BarkodluKimlikTanimOku(app.ini, app.settings.BarkodluKimlikTanimIni);
}

} // namespace vardelto
