#pragma once

namespace vardelto {

struct AppContext;
class RegisterModule;

// The data module's start with its register, in order: the scan flag cleared, an old Jet
// register imported once into the SQLite register, the automatic backup when "Acılısta
// Otomatik Yedekleme Aktif" is on (its failures ignored), the settings load ending with the
// register's one-time upgrades, the zone card definitions. The module must outlive the call.
void DataModuleCreate(AppContext& app, RegisterModule& module);

} // namespace vardelto
