#include "app/DataModuleCreate.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "records/SettingsLoad.h"
#include "records/register/LegacyImport.h"
#include "records/register/RegisterBackup.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterUpgradeSteps.h"

#include <QFile>

namespace vardelto {

void DataModuleCreate(AppContext& app, RegisterModule* module) {
    RegisterUpgrades upgrades;
    if (module) {
        // The imported register has every column: the upgrades have nothing left to do there.
        if (importLegacyRegisterAtStart(app))
            module->noteTableCreated();
        if (readSettingFlag(app, SettingId::AcilistaOtomatikYedekleme)) {
            try {
                OtomatikYedekAl(app);
            } catch (...) {
                // A backup that fails at start never keeps the program from starting.
            }
        }
        upgrades = registerUpgrades(*module);
    }
    InidenAyarlariOku(app, upgrades);
    BarkodluKimlikTanimOku(app.ini, app.settings.BarkodluKimlikTanimIni);
    // A working copy of a guest's page left by a read that was killed is not kept.
    if (!app.settings.OCRImageFile.isEmpty())
        QFile::remove(app.settings.OCRImageFile);
}

} // namespace vardelto
