/*
 * Fills a record from the recognised words of an identity card, one function for each side. Both
 * show their side and place the image first, let Score match the page's words against that side's
 * layout, then mend the matched texts in place and note the document type in the record and the
 * kind in the page. The repairs read and rewrite the same FieldSet, so they have to follow the
 * matching and keep their order.
 */
#include "recognition/tc/IdentityCardReaders.h"

#include "core/AppContext.h"
#include "fields/DocumentKindNames.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "fields/TextNormalisers.h"
#include "recognition/Score.h"
#include "recognition/TCLayouts.h"
#include "recognition/tc/CardRepairs.h"
#include "recognition/tc/SexInference.h"

namespace vardelto {

namespace {

using namespace Qt::StringLiterals;

const QString kBelgeTipi = u"NÜFUS CUZDANI"_s;

template <typename Repair> void repair(FieldSet& fields, QStringView name, Repair mend) {
    fields.setText(name, mend(fields.text(name)));
}

} // namespace

void NufusOnYerlestir(AppContext& app, RecognitionContext& page, const TCLayouts& layouts,
                      ShownRecord& record) {
    record.showSide(RecordSide::Front);
    ResmiYerlestir(app, page, record);
    FieldSet& fields = record.fields();
    Score::MatchWords(layouts.TCOnData, page.words, fields);

    const FieldRuleSettings rules = fieldRuleSettings(app.settings);
    repair(fields, u"EDIT_DOGUMTARIHI", SayiDuzelt);
    // The date rules work on the outcome of the digit repair above, so the two passes cannot be
    // swapped.
    repair(fields, u"EDIT_DOGUMTARIHI",
           [&rules](const QString& s) { return TarihDuzelt(s, rules); });
    repair(fields, u"EDIT_TCNO", SayiDuzelt);
    repair(fields, u"EDIT_SERI", SeriYap);
    // Mends only a series of exactly three characters, hence after SeriYap: "AOG" becomes "A06".
    repair(fields, u"EDIT_SERI", SeriKarakterleriniDuzelt);
    repair(fields, u"EDIT_SERINO", SayiYap);
    fields.setText(u"EDIT_PASS_UYRUK", u"TC"_s);

    // A sex already in the field stops the two later guesses, so built-in name parts outrank the
    // operator's lists and those outrank the series. The series must be mended by now, as its last
    // character decides.
    IsimdenCinsiyetAnla(fields);
    if (fields.text(u"EDIT_PASS_CINSIYET").isEmpty())
        EkIsimdenCinsiyetAnla(fields, app.settings.ErkekAdlari, app.settings.BayanAdlari);
    if (fields.text(u"EDIT_PASS_CINSIYET").isEmpty())
        SeriNodanCinsiyetAnla(fields);

    fields.setText(u"EDIT_BELGETIPI", kBelgeTipi);
    page.KimlikAdi = kKimlikOnYuz;
}

void NufusArkaYerlestir(AppContext& app, RecognitionContext& page, const TCLayouts& layouts,
                        ShownRecord& record) {
    record.showSide(RecordSide::Back);
    ResmiYerlestir(app, page, record);
    FieldSet& fields = record.fields();
    Score::MatchWords(layouts.TCArkaData, page.words, fields);

    for (const QStringView name : {u"EDIT_NKO_CILTNO", u"EDIT_NKO_AILESIRANO", u"EDIT_NKO_SIRANO"})
        repair(fields, name, SayiDuzelt);
    repair(fields, u"EDIT_KANGRUBU", KanGrubuDuzelt);
    fields.setText(u"EDIT_BELGETIPI", kBelgeTipi);
    page.KimlikAdi = kKimlikArkaYuz;
}

} // namespace vardelto
