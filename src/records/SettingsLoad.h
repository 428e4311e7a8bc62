#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vardelto {

struct AppContext;

// One schema upgrade of the register: no value when its statements succeeded, else the error's
// message text, which the load shows before it goes on.
using RegisterUpgrade = std::function<std::optional<QString>()>;

// The register's one-time upgrades, supplied by the register module. Each runs when its flag in
// section "Reserved" reads "0". An empty hook is not run and its flag stays as it is.
struct RegisterUpgrades {
    RegisterUpgrade upgrade2; // its flag becomes "1" only when it succeeded
    RegisterUpgrade upgrade3; // its flag becomes "1" after the attempt, whatever the outcome
    RegisterUpgrade upgrade4; // likewise
};

// Reads every key of the load step from Vardelto.Ini in its order, writing missing keys with
// their defaults, into ctx.settings; creates temp/, Config/ and today's archive folder, ensures the
// built-in definitions, and runs the register upgrades. The upgrades see ctx.settings already
// filled with every key read before them. A value that cannot be used is reported and replaced by
// its default; the load always reaches its end.
void InidenAyarlariOku(AppContext& ctx, const RegisterUpgrades& upgrades);

} // namespace vardelto
