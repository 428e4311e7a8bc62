#pragma once

namespace vardelto {

struct AppContext;
class RegisterModule;

// What the program does once at start, before any window. With a register, in order: an old Jet
// register imported into the SQLite register, the automatic backup when "Acılısta Otomatik
// Yedekleme Aktif" is on (its failures ignored), the settings load ending with the register's
// one-time upgrades, the zone card definitions. Without one (a reading that keeps nothing) the
// settings load and the zone card definitions only. The module must outlive the call.
void DataModuleCreate(AppContext& app, RegisterModule* module);

} // namespace vardelto
