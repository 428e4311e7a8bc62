#pragma once

#include "Person.h"

#include <QDate>
#include <QString>

namespace vardelto::docgen {

// What the Turkish identity card and the driving licence show beyond a passport holder's data:
// the civil registration and the card's own numbers. Texts are printed upper case with their
// Turkish letters; numbers keep their leading zeros.
struct CivilRegistry {
    QString identityNumber; // 11 digits, both check digits right
    QString fatherName;
    QString motherName;
    QString birthPlace;    // a province
    QString series;        // "A12": a letter and two digits, the last odd for men, even for women
    QString serialNumber;  // 5 digits
    QString province;      // il of registration
    QString district;      // ilçe
    QString neighbourhood; // mahalle or köy
    QString volume;        // cilt no, 4 digits
    QString familyNumber;  // aile sıra no, 5 digits
    QString entryNumber;   // sıra no, 4 digits
    QString maritalStatus;
    QString religion;
    QString bloodGroup; // "A Rh+"
    QString issuePlace; // a district
    QString issueReason;
    QDate issueDate;        // of the identity card
    QString registerNumber; // kayıt no, 5 digits
    QString licenceNumber;  // the driving licence's number, 6 digits
    QString licenceClasses; // "B", "A2 B" …

    bool operator==(const CivilRegistry&) const = default;
};

// The registration of a Turkish citizen (see asTurkishCitizen), the same for the same holder.
CivilRegistry sampleCivilRegistry(const Person& citizen);

// The holder as a Turkish document shows them: nationality and issuing state TUR, a valid
// identity number as personal number, and Turkish names (drawn from the holder's own data)
// when the holder is foreign. A Turkish citizen keeps their names.
Person asTurkishCitizen(const Person& person);

} // namespace vardelto::docgen
