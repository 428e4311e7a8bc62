#pragma once

#include "fields/FieldRuleSettings.h"

#include <QStringList>
#include <QStringView>
#include <functional>

namespace vardelto {

class FieldSet;

// What EDIT_BELGETIPI reads for the Turkish identity card; its own checks apply then.
inline constexpr QStringView kNufusCuzdaniBelgeTipi = u"NÜFUS CUZDANI";

// Normal when the field's text is empty or numeric, else Faulty.
void AssertNumeric(FieldSet& fields, QStringView name);

// Normal when the field's text is empty or a date with the date separator, else Faulty.
void AssertDate(FieldSet& fields, QStringView name, const FieldRuleSettings& settings);

// The reactions of the edit boxes to a change of their text.
void change_tcno(FieldSet& fields);
void change_dt(FieldSet& fields, const FieldRuleSettings& settings);
void change_serino(FieldSet& fields);
void change_ciltno(FieldSet& fields);
void change_ailesirano(FieldSet& fields);
void change_sirano(FieldSet& fields);

// Gives the settings in force now; asked at every change, so a reload is seen at once.
using FieldRuleSettingsSource = std::function<FieldRuleSettings()>;

// Registers the six change reactions above on their fields; call once per field set.
void installChangeHandlers(FieldSet& fields, FieldRuleSettingsSource settings);

// Every field, in screen order, that is faulty: one whose reading found a fault of its own, and
// one the checks find implausible (the identity card's own set of checks, or the set for every
// other document).
QStringList faultyFields(const FieldSet& fields, const FieldRuleSettings& settings);

// Why a field is faulty, in a few Turkish words for its tooltip and the save's question: the
// reading's own fault ("kontrol hanesi tutmuyor", "MRZ satırı bozuk", …), else what the checks
// or the typing rules find ("boş", "GG.AA.YYYY biçiminde bir tarih değil", …). Empty when no
// rule finds the field faulty, also when its Faulty mark is left from a fault since corrected.
QString faultReason(const FieldSet& fields, QStringView name, const FieldRuleSettings& settings);

// What the window makes of a field: its evidence, or a fault that outweighs it.
enum class FieldStanding {
    Plain,    // nothing to say: empty, or written by the program itself
    Sure,     // from the machine-readable zone, its checks holding
    Doubtful, // from the page's text, not verified
    Typed,    // typed by a person
    Faulty,   // marked faulty (Faulty or FaultyTyping) for a reason that still holds, or the
              // reading found a fault
};

struct FieldJudgement {
    FieldStanding standing = FieldStanding::Plain;
    QString reason; // the tooltip: why the field stands so; empty for Plain
};

FieldJudgement judgeField(const FieldSet& fields, QStringView name,
                          const FieldRuleSettings& settings);

// The tooltip texts of the standings besides Faulty.
inline constexpr QStringView kSureReason = u"MRZ'den okundu, kontrolleri tutuyor";
inline constexpr QStringView kDoubtfulReason = u"sayfadan okundu, doğrulanmadı";
inline constexpr QStringView kTypedReason = u"elle yazıldı";

// The fields of the person's own data (the identity and registry boxes, the document type left
// out) that hold a text read from the page and not verified, in screen order, faulty ones left
// out.
QStringList doubtfulFields(const FieldSet& fields, const QStringList& faulty);

// A field's caption as a person reads it in a message; its name when the caption says nothing.
QString fieldCaptionText(QStringView name);

// The faulty fields for a message: "Soyadı (boş), Doğum Tarihi (kontrol hanesi tutmuyor)".
QString faultyFieldList(const FieldSet& fields, const QStringList& faulty,
                        const FieldRuleSettings& settings);

// The status line's summary of a record's evidence: "2 alan hatalı: Soyadı, Adı" and
// "3 alan şüpheli", three blanks between them; empty when no field is faulty or doubtful.
QString evidenceSummary(const FieldSet& fields, const FieldRuleSettings& settings);

// Marks every field Checked (Faulty where the reading found a fault of its own), then the
// implausible ones Faulty (the identity card's own set of checks, or the set for every other
// document), and returns how many fields are not Checked: only those of the front's identity
// box when the back's faults are not to be counted.
int HataKontrol(FieldSet& fields, const FieldRuleSettings& settings);

} // namespace vardelto
