#pragma once

#include "records/SettingsLoad.h"

namespace vardelto {

class RegisterModule;

// The register's three one-time upgrades for the settings load, run on the register
// connection: 2 makes AKTARILDI an integer column, 3 adds the ten extra-card columns, 4 adds
// HATASAYI and sets it to 0 in every row without one. Within an upgrade the first failing
// statement ends it with its error text. A KIMLIK table this program made in this run already
// has what they add, so they do nothing there. The module must outlive the hooks.
RegisterUpgrades registerUpgrades(RegisterModule& module);

} // namespace vardelto
