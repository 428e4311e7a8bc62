#include "records/register/DataModuleCreate.h"

#include "core/AppContext.h"
#include "records/DataModule.h"
#include "records/SettingReader.h"
#include "records/register/LegacyImport.h"
#include "records/register/RegisterBackup.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterUpgradeSteps.h"

namespace vardelto {

void DataModuleCreate(AppContext& app, RegisterModule& module) {
    app.TaramaYapiliyor = false;
    // The imported register has every column: the upgrades have nothing left to do there.
    if (importLegacyRegisterAtStart(app))
        module.noteTableCreated();
    if (readSettingFlag(app, SettingId::AcilistaOtomatikYedekleme)) {
        try {
            OtomatikYedekAl(app);
        } catch (...) {
            // A backup that fails at start never keeps the program from starting.
        }
    }
    createDataModule(app, registerUpgrades(module));
}

} // namespace vardelto
