#pragma once

#include "core/Clock.h"
#include "fields/SWord.h"

#include <QDate>
#include <QString>

namespace vardelto {

// How dates read from a zone are written: the date separator and the optional reordering to
// month-day-year or year-month-day.
struct ZoneDateFormat {
    QString separator = QStringLiteral(".");
    bool monthDayYear = false; // "Okurken GunAyYil Tarih Formatini AyGunYila Cevir"
    bool yearMonthDay = false; // "Okurken GunAyYil Tarih Formatini YilAyGune Cevir"
};

// Whether one of the words is a machine-readable line: blanks aside, thirty or more characters of
// the zone alphabet (A-Z, 0-9, "<") with a run of fillers, as every ICAO layout prints them.
bool holdsZoneLine(const WordList& words);

// A zone line in the zone's own alphabet (A–Z, 0–9, "<"), character for character so every
// position stays: a Turkish letter the general engine read stands for its Latin base letter (İ
// is an I, Ş an S), a small letter for its capital, and anything else for a filler, which the
// fields leave out.
QString inZoneAlphabet(const QString& line);

// Characters first..last (1-based, inclusive) of a text, as Pascal's Copy takes them: a first
// position before the text counts as its first character; nothing past its end.
QString zoneSlice(const QString& text, int first, int last);

// The text without its leading "_" characters.
QString withoutLeadingUnderscores(const QString& text);

// Characters first..last (1-based, inclusive) of a line, every "<" removed, then leading "_".
QString CopyFromLine(const QString& line, int first, int last);

struct NameSurname {
    QString name;
    QString surname;
};

// Splits a name zone at the first "<<": "YILMAZ<<AHMET<CAN<<<<" gives YILMAZ and AHMET CAN.
NameSurname GetNameSurname(const QString& text);

// A birth date YYMMDD as DD.MM.YYYY (separator and order by the format). A year above this
// year's last two digits is of the 1900s, any other of the 2000s, so a child born in 2023 is
// not made a hundred years old. An empty text stays empty.
QString PassDTarihDuzelt(const QString& yymmdd, const ZoneDateFormat& format,
                         const QDate& today = Clock::today());

// An expiry date YYMMDD as DD.MM.20YY, never reordered; an empty text stays empty.
QString PassETarihDuzelt(const QString& yymmdd, const ZoneDateFormat& format);

} // namespace vardelto
