#pragma once

#include "fields/FieldRuleSettings.h"

#include <QString>

namespace vardelto {

// Digits and the separators ".", "/", "-" after mending letters that OCR reads for digits
// (O for 0, S for 5 ...); everything else goes.
QString SayiDuzelt(const QString& str);

// SayiDuzelt, then digits only.
QString SayiYap(const QString& str);

// The card series: the letter and two digits aligned out of the text, "_" for a missing one;
// always three characters.
QString SeriYap(const QString& str);

// Eight digits become day, month and year with the date separator; any other text stays. The
// result is then reordered as the settings ask, by character position.
QString TarihDuzelt(const QString& str, const FieldRuleSettings& settings);

// Letters (Turkish ones too), digits, the blank and the full stop; nothing else.
QString SacmaKarakterleriKaldir(const QString& s);

// Upper case the Turkish way (i to İ, ı to I ...) without the punctuation OCR scatters.
QString TurkceBuyukHarf(const QString& s);

// A letter of the Turkish alphabet outside A–Z as the Latin letter it stands for, its case kept
// (ı is an i, İ an I); any other character as it is.
QChar latinLetterFor(QChar c);

// Turkish letters (and Î) to their Latin look-alikes, when the setting asks for it.
QString Turkcelestir(const QString& s, const FieldRuleSettings& settings);

// A text prepared for transfer: the replacement pair, Turkcelestir, and when asked for, the
// first letter and the initials of the second word (and of later words with the same initial)
// in capitals, the rest in small letters.
QString IlkHarfBuyukDigerleriKucuk(const QString& s, const FieldRuleSettings& settings);

} // namespace vardelto
