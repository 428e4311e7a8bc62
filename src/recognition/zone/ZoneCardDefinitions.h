#pragma once

#include <QString>

namespace vardelto {

class IniStore;

// The file of machine-readable-zone card kinds: "Config/BarkodluKimlikTanim.cfg" of the data
// folder.
QString zoneCardDefinitionsFile(const QString& dataFolder);

// Writes the built-in card kinds into the file where they are missing, in a fixed order; values
// already in the file stay as the operator left them.
void BarkodluKimlikTanimOku(IniStore& ini, const QString& definitionsFile);

} // namespace vardelto
