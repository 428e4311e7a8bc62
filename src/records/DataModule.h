#pragma once

#include "records/SettingsLoad.h"

namespace vardelto {

struct AppContext;

// What the program does once at start, before any window: the settings are loaded (folders made,
// missing keys written) and the machine-readable-zone card kinds seeded.
void createDataModule(AppContext& app, const RegisterUpgrades& upgrades = {});

} // namespace vardelto
