#pragma once

#include "fields/FieldRuleSettings.h"

namespace vardelto {

struct AppContext;
struct Settings;
class FieldSet;

// The field rules' settings as the settings record holds them.
FieldRuleSettings fieldRuleSettings(const Settings& settings);

// Plugs the field rules into a record's change reactions; they follow the settings record as it
// is at each change, so a reload takes effect at once.
void installFieldRules(FieldSet& fields, AppContext& app);

} // namespace vardelto
