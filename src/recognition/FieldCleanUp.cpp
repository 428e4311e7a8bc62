/*
 * Mends field texts after reading, in place in the FieldSet. One function swaps misread characters
 * in the name fields, the other cleans whole boxes by the caller's options and then translates the
 * sex. Neither calls the other.
 */
#include "recognition/FieldCleanUp.h"

#include "core/Settings.h"
#include "fields/FieldSet.h"
#include "fields/LatinCase.h"
#include "fields/TextNormalisers.h"

#include <utility>

namespace vardelto {

namespace {

using namespace Qt::StringLiterals;

// In this order: "\/" must become V before its slash could be taken for anything else.
const std::pair<QString, QString> kNameRepairs[] = {
    {u"$"_s, u"Ş"_s}, {u"0"_s, u"O"_s}, {u"1"_s, u"I"_s}, {u"\\/"_s, u"V"_s}, {u"/-\\"_s, u"A"_s},
};

const QStringView kNameFields[] = {u"EDIT_ADI", u"EDIT_SOYADI", u"EDIT_DOGUMYERI",
                                   u"EDIT_PASS_UYRUK"};

// The boxes the word clean-up goes through, by their captions.
const QString kIdentityBox = u"Kimlik Belgesinin "_s;
const QString kRegistrationBox = u"Nüfusa Kayıtlı Olduğu"_s;

} // namespace

void AdSoyadDuzelt(FieldSet& fields) {
    for (const QStringView name : kNameFields) {
        // The pairs run one after another over the whole text: "\/EL1" first becomes "\/ELI", then
        // "VELI".
        QString text = fields.text(name);
        for (const auto& [from, to] : kNameRepairs)
            text.replace(from, to);
        fields.setText(name, text);
    }
}

WordCleanUpOptions wordCleanUpOptions(const Settings& settings) {
    return {settings.SacmaKarakterleriTemizle, settings.OCRdanSonraBuyukHarfeDegistir,
            settings.OCRdanSonraCinsiyetTurkceYazsin};
}

void KelimeleriDuzenle(FieldSet& fields, const WordCleanUpOptions& options) {
    for (const QString& box : {kIdentityBox, kRegistrationBox}) {
        for (const QString& name : fields.fieldsOfGroup(box)) {
            QString text = fields.text(name);
            // Junk goes first, so upper-casing sees only the characters that stay. Each step has
            // its own switch.
            if (options.SacmaKarakterleriTemizle)
                text = SacmaKarakterleriKaldir(text);
            if (options.OCRdanSonraBuyukHarfeDegistir)
                text = TurkceBuyukHarf(text);
            fields.setText(name, text);
        }
    }
    // Read after the loop, so a change made there is already in it.
    const QString sex = fields.text(u"EDIT_PASS_CINSIYET");
    if (!options.OCRdanSonraCinsiyetTurkceYazsin || sex.isEmpty())
        return;
    // Upper-cased for the comparison only: "m" and "M" both give "E", while other values stay as
    // they are. A second run leaves "E" and "K" alone.
    const QString upper = latinUpper(sex);
    if (upper == u"M"_s)
        fields.setText(u"EDIT_PASS_CINSIYET", u"E"_s);
    else if (upper == u"F"_s)
        fields.setText(u"EDIT_PASS_CINSIYET", u"K"_s);
}

} // namespace vardelto
