#pragma once

#include <QString>

namespace vardelto {

class IniStore;

// The nationality as the desk wants it shown: section "EDIT_PASS_UYRUK Aktariminda Degistir" of
// Vardelto.Ini maps a nationality as read to its replacement. A nationality met for the first
// time is added mapped to itself, so the section lists every one ever read for the operator to
// edit.
// A zone's state code as three letters: ICAO 9303 gives Germany the one letter "D" (what stays
// of "D<<" once the fillers go); every other code is already three letters and kept.
QString icaoNationality(const QString& zoneCode);

QString mappedNationality(IniStore& ini, const QString& nationality);

} // namespace vardelto
