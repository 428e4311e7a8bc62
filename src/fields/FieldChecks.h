#pragma once

#include "fields/FieldRuleSettings.h"

#include <QStringList>
#include <QStringView>
#include <functional>

namespace vardelto {

class FieldSet;

// What EDIT_BELGETIPI reads for the Turkish identity card; its own checks apply then.
inline constexpr QStringView kNufusCuzdaniBelgeTipi = u"NÜFUS CUZDANI";

// Normal when the field's text is empty or numeric, else Faulty.
void AssertNumeric(FieldSet& fields, QStringView name);

// Normal when the field's text is empty or a date with the date separator, else Faulty.
void AssertDate(FieldSet& fields, QStringView name, const FieldRuleSettings& settings);

// The reactions of the edit boxes to a change of their text.
void change_tcno(FieldSet& fields);
void change_dt(FieldSet& fields, const FieldRuleSettings& settings);
void change_serino(FieldSet& fields);
void change_ciltno(FieldSet& fields);
void change_ailesirano(FieldSet& fields);
void change_sirano(FieldSet& fields);

// Gives the settings in force now; asked at every change, so a reload is seen at once.
using FieldRuleSettingsSource = std::function<FieldRuleSettings()>;

// Registers the six change reactions above on their fields; call once per field set.
void installChangeHandlers(FieldSet& fields, FieldRuleSettingsSource settings);

// Every field, in screen order, that is faulty: one whose reading found a fault of its own, and
// one the checks find implausible (the identity card's own set of checks, or the set for every
// other document).
QStringList faultyFields(const FieldSet& fields, const FieldRuleSettings& settings);

// Marks every field Checked (Faulty where the reading found a fault of its own), then the
// implausible ones Faulty (the identity card's own set of checks, or the set for every other
// document), and returns how many fields are not Checked: only those of the front's identity
// box when the back's faults are not to be counted.
int HataKontrol(FieldSet& fields, const FieldRuleSettings& settings);

} // namespace vardelto
