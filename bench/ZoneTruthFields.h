#pragma once

#include "fields/FieldSet.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vardelto::bench {

// What a field should hold by a document's zone lines as read by eye, worked out here by the
// ICAO positions and not by the program's readers. A name's letter outside the zone's alphabet
// counts as its base letter (Ñ as N).
struct ExpectedField {
    QString field; // the record's field
    QString text;  // the zone's characters, fillers as blanks; a date as YYMMDD
    bool date = false;
};

// The fields a zone of this format ("TD1", "TD2", "TD3", "MRVA", "MRVB") gives: surname,
// given names, document number, birth date, sex and expiry. Nothing for another format.
QVector<ExpectedField> expectedZoneFields(const QString& format, const QStringList& lines);

// How a field came out against what it should hold.
enum class FieldOutcome { Exact, EmptyOrMarked, WrongUnmarked };

// Compares a field's text with what it should hold: names without regard to case and blanks,
// dates by day, month and the year's last two digits. A wrong text the faulty list holds, or an
// empty one, is marked; any other wrong text is wrong and unmarked.
FieldOutcome fieldOutcome(const FieldSet& fields, const QStringList& faulty,
                          const ExpectedField& expected);

} // namespace vardelto::bench
