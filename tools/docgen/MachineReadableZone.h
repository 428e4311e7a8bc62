#pragma once

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace vardelto::docgen {

// ICAO 9303 check digit over digits, A-Z and the filler "<" (weights 7, 3, 1; "<" = 0,
// A = 10 … Z = 35). Returns -1 when the text holds any other character.
int icaoCheckDigit(QStringView text);

// The zone form of a printed name: Turkish and other accented letters become plain Latin
// letters (Ç→C, Ğ→G, İ→I, ı→I, Ö→O, Ş→S, Ü→U, É→E, ß→SS), blanks and hyphens become "<",
// anything else (apostrophes, dots) is dropped. The result is upper case.
QString mrzTransliterate(QStringView printed);

// Fits a name text of the zone alphabet into a field of `width` characters: padded with "<"
// when short; when long, cut from the end so that the last position holds a letter (the
// ICAO sign of a possibly truncated name).
QString mrzFitName(const QString& zoneText, int width);

// ICAO name field: SURNAME<<GIVEN<NAMES, fitted to `width`. When the surname alone leaves no
// room for the separator and one letter of the given names, the surname is cut so that the
// first given name keeps its initial.
QString mrzNameZone(QStringView surname, QStringView givenNames, int width);

// A list of names joined by `separator` (the French card writes given names apart with "<<").
QString mrzNameList(QStringView names, QLatin1StringView separator, int width);

// YYMMDD, as the zone writes dates.
QString mrzDate(QDate date);

// What a zone slot holds. Slots are filled from `ZoneValues`; every other position is "<".
enum class ZoneField {
    DocumentCode,
    IssuingState,
    DocumentNumber,
    Nationality,
    BirthDate,
    Sex,
    ExpiryDate,
    PersonalNumber,
    FullName,   // SURNAME<<GIVEN<NAMES
    Surname,    // the surname alone
    GivenNames, // the given names alone, apart by "<<"
    OfficeCode,
};

// Positions are 1-based and inclusive, as layouts are usually written down.
struct ZoneSlot {
    int line = 1;
    int first = 1;
    int last = 1;
    ZoneField field = ZoneField::DocumentCode;
    int checkDigitAt = 0; // position on the same line of the slot's check digit; 0: none
};

struct ZoneRange {
    int line = 1;
    int first = 1;
    int last = 1;
};

struct ZoneLayout {
    QLatin1StringView name;
    int lineCount = 0;
    int lineLength = 0;
    std::vector<ZoneSlot> fields;
    std::vector<ZoneRange> compositeRanges; // covered by the composite check digit
    int compositeLine = 0;                  // 0: no composite check digit
    int compositePosition = 0;

    bool has(ZoneField field) const;
    const ZoneSlot* slot(ZoneField field) const;
};

// The values a zone is built from, in their printed form; the builder makes the zone form.
struct ZoneValues {
    QString documentCode; // "P<", "ID", "I<"
    QString issuingState; // "TUR", "D", "BEL"
    QString documentNumber;
    QString nationality;
    QDate birthDate;
    QString sex; // "M", "F"
    QDate expiryDate;
    QString personalNumber;
    QString surname;    // printed form, e.g. "ŞAHİN"
    QString givenNames; // printed form, blank-separated
    QString officeCode;
};

// The zone lines of `layout` for `values`, each exactly `layout.lineLength` characters.
QStringList buildMachineReadableZone(const ZoneLayout& layout, const ZoneValues& values);

// The layouts in use: the ICAO sizes and the French national card.
const ZoneLayout& td1ZoneLayout();
const ZoneLayout& td2ZoneLayout();
const ZoneLayout& td3ZoneLayout();
const ZoneLayout& frenchCardZoneLayout();

} // namespace vardelto::docgen
