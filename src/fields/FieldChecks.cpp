#include "fields/FieldChecks.h"

#include "fields/FieldSet.h"
#include "fields/TextPredicates.h"

#include <QStringList>
#include <algorithm>
#include <span>

namespace vardelto {

namespace {

enum class Check { IdentityNumber, Text, Date, Number };

struct FieldCheck {
    QStringView field;
    Check check;
};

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

constexpr FieldCheck kOtherDocumentChecks[] = {
    {u"EDIT_SOYADI", Check::Text},      {u"EDIT_ADI", Check::Text},
    {u"EDIT_DOGUMTARIHI", Check::Date}, {u"EDIT_PASS_NO", Check::Text},
    {u"EDIT_PASS_UYRUK", Check::Text},  {u"EDIT_PASS_CINSIYET", Check::Text},
};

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

bool isNufusCuzdani(const FieldSet& fields) {
    return fields.text(u"EDIT_BELGETIPI") == kNufusCuzdaniBelgeTipi;
}

} // namespace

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

void installChangeHandlers(FieldSet& fields, FieldRuleSettingsSource settings) {
    fields.onChanged(u"EDIT_TCNO", change_tcno);
    fields.onChanged(u"EDIT_DOGUMTARIHI",
                     [settings = std::move(settings)](FieldSet& f) { change_dt(f, settings()); });
    fields.onChanged(u"EDIT_SERINO", change_serino);
    fields.onChanged(u"EDIT_NKO_CILTNO", change_ciltno);
    fields.onChanged(u"EDIT_NKO_AILESIRANO", change_ailesirano);
    fields.onChanged(u"EDIT_NKO_SIRANO", change_sirano);
}

QStringList faultyFields(const FieldSet& fields, const FieldRuleSettings& settings) {
    const bool nufusCuzdani = isNufusCuzdani(fields);
    const auto checks = nufusCuzdani ? std::span<const FieldCheck>(kNufusCuzdaniChecks)
                                     : std::span<const FieldCheck>(kOtherDocumentChecks);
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
    for (const QString& name : fields.allFields())
        fields.setMark(name, faulty.contains(name) ? FieldMark::Faulty : FieldMark::Checked);

    if (!settings.ArkaYuzIcinHataSayma)
        return int(faulty.size());
    const QStringList counted = fields.fieldsOfGroup(FieldGroup::Identity);
    return int(std::count_if(faulty.begin(), faulty.end(),
                             [&](const QString& name) { return counted.contains(name); }));
}

} // namespace vardelto
