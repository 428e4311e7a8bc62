#pragma once

#include "transfer/TemplateValue.h"

#include <QString>

namespace vardelto {

class IniStore;

// The "EDIT_<column> Aktariminda Degistir" tables of Vardelto.Ini: a value without an entry is
// sent as it is and gains the line value=value, so the person only edits the right-hand side.
TransferSubstitution transferSubstitution(IniStore& ini);

// The number of Down presses that choose value in a list, from the position table of the edit
// box (section named like the box, key value + " SiraNosu"); a missing key is written back as
// "-1". None (-1) when the value has no position yet or the text is no whole number.
int listPosition(IniStore& ini, const QString& box, const QString& value);

} // namespace vardelto
