#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace vardelto::docgen {

// The holder of a generated document. Names are in their printed form: upper case with their
// Turkish (or other) letters, given names apart by single blanks.
struct Person {
    QString surname;        // "ŞAHİN"
    QString givenNames;     // "AYŞE GÜL"
    QString documentNumber; // without check digit; kinds with their own number format adapt it
    QString nationality;    // ICAO code: "TUR", "DEU", … ("D" on German cards)
    QString issuingState;   // ICAO code of the issuing state
    QDate birthDate;
    QDate issueDate;
    QDate expiryDate;
    QChar sex;              // 'M' or 'F'
    QString personalNumber; // e.g. the Turkish identity number; may be empty

    bool operator==(const Person&) const = default;
};

// A deterministic sample holder: the same seed always gives the same person. Mostly Turkish
// holders (TUR, names with Turkish letters), some foreign ones; one or two given names, now
// and then names too long for a zone. The dates follow the year of the program's clock Y: born
// from Y−95 to Y−2, documents expiring from Y−1 to Y+9 (born 1931–2024, expiring 2025–2035 in
// 2026), so the same seed gives the same person all through one year.
Person samplePerson(quint32 seed);

// A valid Turkish identity number (11 digits, both check digits right) drawn from `seed`.
QString sampleTurkishIdentityNumber(quint64 seed);

// A Turkish given name of a man or a woman drawn from `seed`.
QString sampleTurkishName(bool male, quint64 seed);

} // namespace vardelto::docgen
