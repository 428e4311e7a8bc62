#pragma once

#include <QString>

namespace vardelto {

// Repairs of the identity card's short codes that the field rules leave as read. Each mends only
// confusions the code's form rules out, and leaves anything else as it was.

// The series after SeriYap: a letter and two digits. A digit-like letter in a digit's place
// becomes that digit (O is 0, G is 6 …), a letter-like digit in the letter's place that letter
// (0 is O, 8 is B …): short codes mixing both are where the recogniser guesses worst.
QString SeriKarakterleriniDuzelt(const QString& series);

// The blood group as the card prints it ("0 Rh+", "AB Rh-"): the recogniser reads the plus
// sign as "*" and the group zero as the letter O, neither of which a blood group holds.
QString KanGrubuDuzelt(const QString& text);

} // namespace vardelto
