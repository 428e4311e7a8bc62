#pragma once

#include "fields/ShortDateFormat.h"

#include <QString>

namespace vardelto {

// Every character is a digit 0-9; true for the empty text.
bool isNumeric(const QString& str);

// Empty, or not a whole number that fits a signed 32-bit integer.
bool SayiDegil(const QString& str);

// Empty, or not a date in the given form (by default the program's own day.month.year).
bool TarihDegil(const QString& str, const ShortDateFormat& format = ShortDateFormat());

// Empty, or holding a character outside the letters (Turkish ones too), digits and the blank.
bool TextDegil(const QString& str);

// Empty, or two digits, the separator, two digits, the separator, four digits. Day and month
// are not range-checked; a separator of more than one character never fits.
bool isValidDate(const QString& str, const QString& TARIHAYIRACI);

// Eleven digits whose last is the sum of the first ten modulo 10.
bool isValidTCNO(const QString& str);

// The T.C. identity number by both published check digits: eleven digits, the first not 0, the
// tenth (7 × the sum of digits 1, 3, 5, 7, 9 − the sum of digits 2, 4, 6, 8) mod 10 and the
// eleventh the sum of the first ten mod 10. For a number the reading itself can check (the
// identity card's zone); the field rule keeps to the lenient isValidTCNO.
bool hasTCNOCheckDigits(const QString& str);

} // namespace vardelto
