#pragma once

#include <QString>

namespace vardelto {

class FieldSet;
class IniStore;

// The nationality as the desk wants it shown: section "EDIT_PASS_UYRUK Aktariminda Degistir" of
// Vardelto.Ini maps a nationality as read to its replacement. A nationality met for the first
// time is added mapped to itself, so the section lists every one ever read for the operator to
// edit.
// A zone's state code as three letters: ICAO 9303 gives Germany the one letter "D" (what stays
// of "D<<" once the fillers go); every other code is already three letters and kept.
QString icaoNationality(const QString& zoneCode);

QString mappedNationality(IniStore& ini, const QString& nationality);

// EDIT_PASS_UYRUK from a zone's nationality, through the map. The zone reader keeps a digit in a
// state field only where the document prints one (some cards print a number there), and no
// state's code holds one: read by that reader (not taken from the word list), such a field leaves
// the nationality empty and marked faulty for the operator, rather than a code made of it ("132"
// would become "I32" by the name repairs) or a key of the map that names nothing.
void setZoneNationality(IniStore& ini, FieldSet& fields, const QString& nationality,
                        bool readByZoneReader);

} // namespace vardelto
