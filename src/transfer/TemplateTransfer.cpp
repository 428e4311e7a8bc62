/*
 * Types one record through a key-sequence template. TusDiziniIleAktar picks the template, sets
 * Caps Lock, fills in the record, types the result and sets Caps Lock again. The person chosen
 * stays in the TemplateTransfer, so the caller has to keep that value for the next transfer.
 */
#include "transfer/TemplateTransfer.h"

#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"

namespace vardelto {

namespace {

QString belgeTipiOf(const ColumnValues& record) {
    for (const auto& [column, value] : record) {
        if (column == QLatin1String("BELGETIPI"))
            return value.toString();
    }
    // A record without the column counts as having an empty document type.
    return {};
}

TemplateValueSettings templateValueSettings(const Settings& settings) {
    TemplateValueSettings values;
    values.fieldRules = fieldRuleSettings(settings);
    values.IlkHarfBuyuk = settings.IlkHarfBuyuk;
    values.DogumTarihindeSadecerakamGonder = settings.DogumTarihindeSadecerakamGonder;
    values.DogumTarihindeYiliIkiRakamGonder = settings.DogumTarihindeYiliIkiRakamGonder;
    values.TusDizinindeTarihi3AyriKutuya = settings.TusDizinindeTarihi3AyriKutuya;
    return values;
}

void setCapsLock(TemplateTransfer& transfer, bool on) {
    if (on)
        CapsLockAc(transfer.injector, transfer.sendKeys);
    else
        CapsLockKapat(transfer.injector, transfer.sendKeys);
}

} // namespace

QString chooseTemplate(const Settings& settings, int Yontem, const QString& belgeTipi) {
    // With the setting on, every type other than kNufusCuzdaniBelgeTipi takes the second pair.
    if (settings.PasaportIcinFarkliTusDizini && belgeTipi != kNufusCuzdaniBelgeTipi)
        return Yontem == 0 ? settings.TusDizini2 : settings.TusDiziniY2;
    return Yontem == 0 ? settings.TusDizini : settings.TusDiziniY1;
}

bool TusDiziniIleAktar(TemplateTransfer& transfer, int Yontem, const ColumnValues& record) {
    const Settings& settings = transfer.settings;
    const QString belgeTipi = belgeTipiOf(record);
    QString tusDizini = chooseTemplate(settings, Yontem, belgeTipi);
    if (settings.AktarirkenTusDiziniSor && transfer.choosePerson) {
        int preset = transfer.TusDiziniIcinSecilenKisi;
        // The settings count persons from 1 and the question from 0, so a stored 3 presets 2. The
        // preset goes only to the question: closing it falls back on the last chosen person, not
        // on this preset.
        if (settings.NufusCuzdanivePasaportaGoreFarkliKisiSec)
            preset = (belgeTipi == kNufusCuzdaniBelgeTipi ? settings.NufusCuzdaniSecilenKisi
                                                          : settings.PasaportSecilenKisi) -
                     1;
        // Closed without a choice: the last chosen person stays.
        if (const auto chosen = transfer.choosePerson(preset);
            chosen && *chosen >= 0 && *chosen < 5)
            transfer.TusDiziniIcinSecilenKisi = *chosen;
        tusDizini = settings.KisiyeGoreTusDizinleri.value(transfer.TusDiziniIcinSecilenKisi);
    }
    // This has to come before SendKeys, which reads the Caps Lock state once at its start to
    // decide which capitals need Shift.
    setCapsLock(transfer, settings.CAPSLOCKACIK);
    const QString filled =
        fillTemplate(tusDizini, record, templateValueSettings(settings), transfer.substitute);
    // The pause is set on a copy, so transfer.sendKeys keeps its own for the Caps Lock calls.
    SendKeysOptions options = transfer.sendKeys;
    options.pauseMs = settings.TusDizinindeBekle ? settings.SendKeysBeklemeSuresi : 0;
    // A missing "}" is told by its message box; the Caps Lock state is set all the same. An
    // empty template has nothing to type (SendKeys says false for it too).
    const bool whole = filled.isEmpty() || SendKeys(transfer.injector, filled, true, options);
    if (transfer.showFilled)
        transfer.showFilled(filled);
    setCapsLock(transfer, settings.TusDiziniAktarimindanSonraCapsLockAcikKalsin);
    return whole;
}

} // namespace vardelto
