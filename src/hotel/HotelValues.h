#pragma once

#include "fields/ShortDateFormat.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace vardelto {

// A value of the hotel database as text: dates (and date-times at midnight) in the program's
// date form, other date-times with their time, everything else as Qt writes it; NULL is empty.
QString hotelValueText(const QVariant& value, const ShortDateFormat& dates);

// A value of the hotel database as a whole number; 0 for NULL and for a text that is none.
int hotelInteger(const QVariant& value);

// Whole years from birth to today; anything over 120 (the zero date of an unknown birth date
// among them) counts as 0.
int ageInYears(const QDate& birth, const QDate& today);

// The zero date of the front-office database: what an empty birth date is written as.
QDate zeroDate();

} // namespace vardelto
