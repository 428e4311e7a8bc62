/*
 * Judges the texts of a record by two routes. While a person types, the change reactions test one
 * field and set its mark; for the whole record, HataKontrol marks all fields from the list
 * faultyFields builds out of read faults and a table of checks picked by document type.
 * faultReason, judgeField and the message builders set no marks: they turn texts, marks and read
 * faults into words, several of them taking the faulty list as an argument so that one result
 * serves them all.
 */
#include "fields/FieldChecks.h"

#include "fields/FieldCatalogue.h"
#include "fields/FieldSet.h"
#include "fields/TextPredicates.h"

#include <QStringList>
#include <algorithm>
#include <span>

namespace vardelto {

namespace {

// A kind of test. isFaulty decides it and checkReason words it, so a new kind needs a case in
// both.
enum class Check { IdentityNumber, Text, Date, Number };

struct FieldCheck {
    QStringView field;
    Check check;
};

// The three remaining EDIT_NKO number fields have no row here, so their numeric test comes from
// their change reactions alone.
constexpr FieldCheck kNufusCuzdaniChecks[] = {
    {u"EDIT_TCNO", Check::IdentityNumber},
    {u"EDIT_SOYADI", Check::Text},
    {u"EDIT_ADI", Check::Text},
    {u"EDIT_BABAADI", Check::Text},
    {u"EDIT_ANAADI", Check::Text},
    {u"EDIT_DOGUMTARIHI", Check::Date},
    {u"EDIT_SERINO", Check::Number},
    {u"EDIT_NKO_IL", Check::Text},
    {u"EDIT_NKO_ILCE", Check::Text},
};

// EDIT_TCNO has no row, so whatever number another document puts there is not held to the identity
// number's rules.
constexpr FieldCheck kOtherDocumentChecks[] = {
    {u"EDIT_SOYADI", Check::Text},      {u"EDIT_ADI", Check::Text},
    {u"EDIT_DOGUMTARIHI", Check::Date}, {u"EDIT_PASS_NO", Check::Text},
    {u"EDIT_PASS_UYRUK", Check::Text},  {u"EDIT_PASS_CINSIYET", Check::Text},
};

// Dates are tested against settings.shortDate here, whereas AssertDate hands isValidDate the
// separator; both must therefore be filled from the same setting.
bool isFaulty(Check check, const QString& text, const FieldRuleSettings& settings) {
    switch (check) {
    case Check::IdentityNumber:
        return !isValidTCNO(text);
    case Check::Text:
        return TextDegil(text);
    case Check::Date:
        return TarihDegil(text, settings.shortDate);
    case Check::Number:
        return SayiDegil(text);
    }
    return false;
}

// The comparison is exact, case included: any other text, an empty one too, selects the checks for
// other documents.
bool isNufusCuzdani(const FieldSet& fields) {
    return fields.text(u"EDIT_BELGETIPI") == kNufusCuzdaniBelgeTipi;
}

// The spans view constant tables that live as long as the program, so the result may be kept
// without copying.
std::span<const FieldCheck> checksOf(const FieldSet& fields) {
    return isNufusCuzdani(fields) ? std::span<const FieldCheck>(kNufusCuzdaniChecks)
                                  : std::span<const FieldCheck>(kOtherDocumentChecks);
}

// The fields the typing rules check as numbers beside the checks of the record.
constexpr QStringView kTypedNumberFields[] = {u"EDIT_SERINO", u"EDIT_NKO_CILTNO",
                                              u"EDIT_NKO_AILESIRANO", u"EDIT_NKO_SIRANO"};

// Expects a number already found faulty and looks just at its length and digits. Ten digits give
// "11 haneli bir sayı değil"; eleven digits leave the check digit as the thing to blame.
QString identityNumberReason(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("boş");
    if (text.size() == 11 && isNumeric(text))
        return QStringLiteral("kontrol hanesi tutmuyor");
    return QStringLiteral("11 haneli bir sayı değil");
}

// Words a fault the caller has established; nothing is tested again here. Emptiness comes first
// because "boş" tells more than the complaint of the particular check.
QString checkReason(Check check, const QString& text, const FieldRuleSettings& settings) {
    if (text.isEmpty())
        return QStringLiteral("boş");
    switch (check) {
    case Check::IdentityNumber:
        return identityNumberReason(text);
    case Check::Text:
        return QStringLiteral("izin verilmeyen karakter var");
    case Check::Date:
        // A single arg call fills both %1 places: the separator "/" gives "GG/AA/YYYY", and an
        // empty one falls back to the dot.
        return QStringLiteral("GG%1AA%1YYYY biçiminde bir tarih değil")
            .arg(settings.TARIHAYIRACI.isEmpty() ? QStringLiteral(".") : settings.TARIHAYIRACI);
    case Check::Number:
        return QStringLiteral("sayı değil");
    }
    return QStringLiteral("hatalı");
}

QString readFaultReason(ReadFault fault) {
    switch (fault) {
    case ReadFault::CheckDigit:
        return QStringLiteral("kontrol hanesi tutmuyor");
    case ReadFault::MalformedLine:
        return QStringLiteral("MRZ satırı bozuk");
    case ReadFault::Unreadable:
        return QStringLiteral("MRZ'deki değer bu alana uymuyor");
    case ReadFault::Doubtful:
        return QStringLiteral("MRZ'de okunuşu şüpheli harf var");
    }
    return QStringLiteral("hatalı");
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// An unknown name reads as empty text, but setMark then throws, so the name must be in the
// catalogue.
void AssertNumeric(FieldSet& fields, QStringView name) {
    const QString text = fields.text(name);
    fields.setMark(name, text.isEmpty() || isNumeric(text) ? FieldMark::Normal : FieldMark::Faulty);
}

void AssertDate(FieldSet& fields, QStringView name, const FieldRuleSettings& settings) {
    fields.setMark(name, isValidDate(fields.text(name), settings.TARIHAYIRACI) ? FieldMark::Normal
                                                                               : FieldMark::Faulty);
}

void change_tcno(FieldSet& fields) {
    // Other documents carry other numbers here; their colour is left alone.
    if (!isNufusCuzdani(fields))
        return;
    // An emptied number counts as Normal while typing. FaultyTyping keeps this finding apart from
    // HataKontrol's Faulty, though judgeField and faultReason treat both as faults.
    const QString text = fields.text(u"EDIT_TCNO");
    fields.setMark(u"EDIT_TCNO", text.isEmpty() || isValidTCNO(text) ? FieldMark::Normal
                                                                     : FieldMark::FaultyTyping);
}

void change_dt(FieldSet& fields, const FieldRuleSettings& settings) {
    AssertDate(fields, u"EDIT_DOGUMTARIHI", settings);
}

void change_serino(FieldSet& fields) {
    AssertNumeric(fields, u"EDIT_SERINO");
}

void change_ciltno(FieldSet& fields) {
    AssertNumeric(fields, u"EDIT_NKO_CILTNO");
}

void change_ailesirano(FieldSet& fields) {
    AssertNumeric(fields, u"EDIT_NKO_AILESIRANO");
}

void change_sirano(FieldSet& fields) {
    AssertNumeric(fields, u"EDIT_NKO_SIRANO");
}

// onChanged appends, so a second call would run each reaction twice per change.
void installChangeHandlers(FieldSet& fields, FieldRuleSettingsSource settings) {
    fields.onChanged(u"EDIT_TCNO", change_tcno);
    // The closure owns the settings source and is stored in the field set, so anything that source
    // refers to must live as long as the set.
    fields.onChanged(u"EDIT_DOGUMTARIHI",
                     [settings = std::move(settings)](FieldSet& f) { change_dt(f, settings()); });
    fields.onChanged(u"EDIT_SERINO", change_serino);
    fields.onChanged(u"EDIT_NKO_CILTNO", change_ciltno);
    fields.onChanged(u"EDIT_NKO_AILESIRANO", change_ailesirano);
    fields.onChanged(u"EDIT_NKO_SIRANO", change_sirano);
}

// Reads texts and read faults but not marks, so earlier colouring cannot influence the result.
// Walking the fields rather than the table gives screen order and lists a field once even when
// both conditions hold.
QStringList faultyFields(const FieldSet& fields, const FieldRuleSettings& settings) {
    const auto checks = checksOf(fields);
    QStringList faulty;
    for (const QString& name : fields.allFields()) {
        // A fault the reading found (a failed zone check digit) stays a fault.
        const bool failsCheck = std::any_of(checks.begin(), checks.end(), [&](const FieldCheck& c) {
            return c.field.compare(name, Qt::CaseInsensitive) == 0 &&
                   isFaulty(c.check, fields.text(name), settings);
        });
        if (fields.hasReadFault(name) || failsCheck)
            faulty << name;
    }
    return faulty;
}

int HataKontrol(FieldSet& fields, const FieldRuleSettings& settings) {
    const QStringList faulty = faultyFields(fields, settings);
    // Overwrites the marks of the typing rules too: FaultyTyping becomes Faulty or Checked.
    for (const QString& name : fields.allFields())
        fields.setMark(name, faulty.contains(name) ? FieldMark::Faulty : FieldMark::Checked);

    // The setting changes the count, not the marks. With three faulty fields, two of them in the
    // Identity box, the result is 3 when it is off and 2 when it is on, and all three stay marked
    // Faulty.
    if (!settings.ArkaYuzIcinHataSayma)
        return int(faulty.size());
    const QStringList counted = fields.fieldsOfGroup(FieldGroup::Identity);
    return int(std::count_if(faulty.begin(), faulty.end(),
                             [&](const QString& name) { return counted.contains(name); }));
}

// Looks for a reason in falling order of precedence: the reading's own fault, the record's checks
// run afresh on the present text, then the typing rules if the field still carries a faulty mark.
// The first that applies supplies the words.
QString faultReason(const FieldSet& fields, QStringView name, const FieldRuleSettings& settings) {
    if (const std::optional<ReadFault> fault = fields.readFault(name))
        return readFaultReason(*fault);
    const QString text = fields.text(name);
    for (const FieldCheck& check : checksOf(fields)) {
        if (sameName(check.field, name) && isFaulty(check.check, text, settings))
            return checkReason(check.check, text, settings);
    }
    const FieldMark mark = fields.mark(name);
    if (mark != FieldMark::Faulty && mark != FieldMark::FaultyTyping)
        return {};
    // What the typing rules found, or a mark set by a rule of its own.
    if (sameName(name, u"EDIT_TCNO"))
        return identityNumberReason(text);
    if (sameName(name, u"EDIT_DOGUMTARIHI"))
        return checkReason(Check::Date, text, settings);
    // Serves number fields outside the record's table: EDIT_NKO_CILTNO holding "12a" is marked by
    // AssertNumeric and gets "sayı değil" here.
    for (QStringView number : kTypedNumberFields) {
        if (sameName(name, number))
            return checkReason(Check::Number, text, settings);
    }
    // A mark no rule holds any more: a read fault whose text the person has since corrected.
    return {};
}

// Lets a fault outweigh the source. A text that merely fails a check is not reported until
// HataKontrol or a change reaction has marked it, because faultReason is asked just for marked or
// zone-failed fields.
FieldJudgement judgeField(const FieldSet& fields, QStringView name,
                          const FieldRuleSettings& settings) {
    const FieldMark mark = fields.mark(name);
    const FieldSource source = fields.source(name);
    if (mark == FieldMark::Faulty || mark == FieldMark::FaultyTyping || fields.hasReadFault(name) ||
        source == FieldSource::ZoneFailed) {
        // A Faulty mark left from a fault that is gone (corrected by hand) says nothing more.
        if (const QString reason = faultReason(fields, name, settings); !reason.isEmpty())
            return {FieldStanding::Faulty, reason};
    }
    switch (source) {
    case FieldSource::Zone:
        return {FieldStanding::Sure, kSureReason.toString()};
    case FieldSource::Page:
        return {FieldStanding::Doubtful, kDoubtfulReason.toString()};
    case FieldSource::Typed:
        return {FieldStanding::Typed, kTypedReason.toString()};
    // ZoneFailed gets here when no reason is left, for instance after a text change without a
    // writer dropped the read fault but kept the source. The field then stands Plain.
    case FieldSource::ZoneFailed:
    case FieldSource::None:
        break;
    }
    return {};
}

// Expects the list from faultyFields: names are matched with case, in the catalogue's spelling,
// and leaving them out keeps a field from being counted as both faulty and doubtful.
QStringList doubtfulFields(const FieldSet& fields, const QStringList& faulty) {
    QStringList doubtful;
    for (const FieldInfo& field : fieldCatalogue()) {
        if (field.group != FieldGroup::Identity && field.group != FieldGroup::Registry)
            continue;
        if (sameName(field.name, u"EDIT_BELGETIPI") || faulty.contains(field.name) ||
            fields.text(field.name).isEmpty())
            continue;
        if (fields.source(field.name) == FieldSource::Page)
            doubtful << field.name;
    }
    return doubtful;
}

QString fieldCaptionText(QStringView name) {
    const FieldInfo* field = findField(name);
    const QString caption = field ? field->caption.trimmed() : QString();
    // A caption of one character or none after trimming says nothing by itself: " : " shrinks to
    // ":" and the field's name is used. An unknown name comes back as given.
    return caption.size() > 1 ? caption : name.toString();
}

QString faultyFieldList(const FieldSet& fields, const QStringList& faulty,
                        const FieldRuleSettings& settings) {
    QStringList shown;
    for (const QString& name : faulty) {
        const QString reason = faultReason(fields, name, settings);
        // Passing both texts in one arg call keeps a "%" sequence inside the caption from being
        // taken for the second placeholder.
        shown << (reason.isEmpty() ? fieldCaptionText(name)
                                   : QStringLiteral("%1 (%2)").arg(fieldCaptionText(name), reason));
    }
    return shown.join(QStringLiteral(", "));
}

// The faulty list is worked out once and handed to doubtfulFields, so the two numbers never cover
// the same field.
QString evidenceSummary(const FieldSet& fields, const FieldRuleSettings& settings) {
    const QStringList faulty = faultyFields(fields, settings);
    QStringList said;
    if (!faulty.isEmpty()) {
        QStringList names;
        for (const QString& name : faulty)
            names << fieldCaptionText(name);
        said << QStringLiteral("%1 alan hatalı: %2").arg(faulty.size()).arg(names.join(u", "));
    }
    if (const qsizetype doubtful = doubtfulFields(fields, faulty).size(); doubtful > 0)
        said << QStringLiteral("%1 alan şüpheli").arg(doubtful);
    // Joining adds the blanks just between two parts, so a single part stands without padding.
    return said.join(QStringLiteral("   "));
}

} // namespace vardelto
