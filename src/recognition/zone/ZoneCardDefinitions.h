#pragma once

#include <QString>

namespace vardelto {

class IniStore;

// Writes the built-in card kinds into the file where they are missing, in a fixed order; values
// already in the file stay as the operator left them.
void BarkodluKimlikTanimOku(IniStore& ini, const QString& definitionsFile);

} // namespace vardelto
