#pragma once

#include "fields/FieldRuleSettings.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace vardelto {

// The settings that shape a register value before it goes into a key-sequence template.
struct TemplateValueSettings {
    FieldRuleSettings fieldRules; // Turkcelestir and the date separator
    bool IlkHarfBuyuk = false;    // Caps Lock toggled after each value's first letter
    bool DogumTarihindeSadecerakamGonder = true;
    bool DogumTarihindeYiliIkiRakamGonder = false;
    bool TusDizinindeTarihi3AyriKutuya = false;
};

// The value a front-office program wants instead of `value` for one of the columns
// "PASS_UYRUK", "BELGETIPI" and "PASS_CINSIYET" (the "... Aktariminda Degistir" tables).
using TransferSubstitution = std::function<QString(const QString& column, const QString& value)>;

// One register column's value as it goes into a template: the birth date in its typed form,
// other date-times as the old program wrote them (the date in the program's date form, a time
// when there is one, only the time on day zero), Turkcelestir, the substitution, the Caps Lock
// trick of IlkHarfBuyuk, and escaped so that the value's own characters are typed as they are.
QString prepareTemplateValue(const QString& column, const QVariant& stored,
                             const TemplateValueSettings& settings,
                             const TransferSubstitution& substitute);

} // namespace vardelto
