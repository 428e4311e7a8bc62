/*
 * Connects the field rules to the application's settings by copying the values they need into a
 * FieldRuleSettings at each request.
 */
#include "fields/FieldRulesWiring.h"

#include "core/AppContext.h"
#include "fields/FieldChecks.h"

namespace vardelto {

FieldRuleSettings fieldRuleSettings(const Settings& settings) {
    FieldRuleSettings rules;
    rules.TARIHAYIRACI = settings.TARIHAYIRACI;
    rules.OkurkenAYGunYilKullan = settings.OkurkenAYGunYilKullan;
    rules.OkurkenYilAyGunKullan = settings.OkurkenYilAyGunKullan;
    rules.TurkceDegistir = settings.TurkceDegistir;
    rules.DegisecekEskiHarf = settings.DegisecekEskiHarf;
    rules.DegisecekYeniHarf = settings.DegisecekYeniHarf;
    rules.IlkHarfBuyukDigerleriKucukDegistir = settings.IlkHarfBuyukDigerleriKucukDegistir;
    rules.ArkaYuzIcinHataSayma = settings.ArkaYuzIcinHataSayma;
    // Needs its own assignment: the member was initialised from the default separator and does not
    // follow the later change to TARIHAYIRACI.
    rules.shortDate = programDateFormat(settings.TARIHAYIRACI);
    return rules;
}

void installFieldRules(FieldSet& fields, AppContext& app) {
    // Holds app by reference, so app must outlive the field set's reactions.
    installChangeHandlers(fields, [&app] { return fieldRuleSettings(app.settings); });
}

} // namespace vardelto
