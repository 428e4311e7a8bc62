#pragma once

#include "fields/FieldSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vardelto {

class FieldSet;

// The evidence of a record as the register keeps it with the row: where each field's text came
// from and which fields were faulty when it was saved.
struct StoredEvidence {
    QHash<QString, FieldSource> sources;  // by field name as the catalogue spells it; no None
    QHash<QString, ReadFault> readFaults; // the reasons of the ZoneFailed sources
    QStringList faulty;                   // in screen order
};

// The one text the register keeps: an entry per field that has a source or was faulty, in screen
// order, separated by ";": the field's name, "=", its source's key ("zone", "zone-failed",
// "page", "typed", "none"), for a zone-failed field "/line" (a malformed zone line) or "/value"
// (a value the field cannot hold) when the reason is not a check digit, and "!" when the field
// was faulty. Example: "EDIT_SOYADI=zone;EDIT_DOGUMTARIHI=zone-failed!;EDIT_ADRES=typed".
// Empty when no field has either.
QString encodeEvidence(const FieldSet& fields, const QStringList& faulty);

// What such a text says; unknown fields and entries that cannot be read are left out, so an
// empty or damaged text gives no evidence rather than a wrong one.
StoredEvidence decodeEvidence(const QString& text);

// Gives every field of a record just shown from the register the source kept for it (None where
// nothing was kept, as for a row saved before the register kept evidence); see
// FieldSet::restoreSource.
void restoreEvidence(FieldSet& fields, const QString& text);

} // namespace vardelto
