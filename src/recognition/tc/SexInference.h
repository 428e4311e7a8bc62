#pragma once

#include <QString>

namespace vardelto {

class FieldSet;

// The card front prints no usable sex, so it is guessed, into EDIT_PASS_CINSIYET ("M"/"F").
// Each inference leaves the field as it was when it cannot tell.

// From the built-in name parts in EDIT_ADI (all given names together, case-sensitive): the male
// parts are tested first, in their order, so short ones such as "ER" win inside longer names.
void IsimdenCinsiyetAnla(FieldSet& fields);

// From the operator's own lists: EDIT_ADI as a whole found inside the male list, else inside
// the female list. An empty name is found in neither.
void EkIsimdenCinsiyetAnla(FieldSet& fields, const QString& ErkekAdlari,
                           const QString& BayanAdlari);

// From the card series: its last character, when a digit, odd for men and even for women.
void SeriNodanCinsiyetAnla(FieldSet& fields);

} // namespace vardelto
