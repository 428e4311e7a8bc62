/*
 * Tries the ways of recognising a page in a fixed order, and the first that succeeds fills the
 * record and ends the decision. Rules resting on a machine-readable zone or a reference text come
 * before the layout score, and asking a person comes last. The kind travels between the steps in
 * the page's KimlikAdi, not as a return value. The zone options are read once and shared by the
 * zone readers and the chosen kind.
 */
#include "recognition/DocumentDecision.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "definitions/KindChoice.h"
#include "definitions/RegionPlacement.h"
#include "fields/DocumentKindNames.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/CardLayoutScore.h"
#include "recognition/ReferenceSearch.h"
#include "recognition/tc/IdentityCardReaders.h"
#include "recognition/zone/PassportReader.h"
#include "recognition/zone/ZoneCardReader.h"
#include "recognition/zone/ZoneReadingOptions.h"
#include "recognition/zone/ZoneText.h"

namespace vardelto {

namespace {

// A taught kind found by its reference text, placed by the method the settings name.
void placeTaughtKind(AppContext& app, const PassParts& pass, const DecisionOptions& options) {
    // Only the second method is given the engine and the OCR options.
    if (readSettingFlag(app, SettingId::CozumlemeMetodu))
        KimlikAdinaGoreYerlestir(app, pass.page, pass.record);
    else
        KimlikAdinaGoreYerlestir2(app, pass.page, pass.record, pass.engine, options.ocr);
}

// The reader of the kind a person picked.
bool readChosenKind(AppContext& app, const PassParts& pass, const ZoneReadingOptions& zone) {
    // Expects KimlikAdi to hold the person's choice already. A name matching none of the constants
    // is treated as a taught kind.
    const QString kind = pass.page.KimlikAdi;
    if (kind == kKimlikOnYuz)
        NufusOnYerlestir(app, pass.page, pass.layouts, pass.record);
    else if (kind == kKimlikArkaYuz)
        NufusArkaYerlestir(app, pass.page, pass.layouts, pass.record);
    else if (kind == kPasaport)
        PasaportIseYerlestir(app, pass.page, pass.record, zone);
    else if (kind == kTanimsiz)
        return TanimsizYerlestir(app, pass.page, pass.record);
    else
        KimlikAdinaGoreYerlestir(app, pass.page, pass.record);
    // Apart from kTanimsiz, which passes on its reader's result, a picked kind counts as read
    // whatever its reader found, a passport without a usable zone included.
    return true;
}

} // namespace

DecisionOptions decisionOptions(AppContext& app, const OcrOptions& ocr) {
    DecisionOptions options;
    options.OtomatikTani = readSettingFlag(app, SettingId::NufusCuzdaniniOtomatikTani);
    options.OtomatikTaniFormu = app.settings.OtomatikTaniFormu;
    options.ocr = ocr;
    return options;
}

DocumentDecision decideAndReadDocument(AppContext& app, const PassParts& pass,
                                       const DecisionOptions& options) {
    // A name left from an earlier page would pass for this page's kind when no rule applies, and
    // the driver's follow-up after a pass acts on it.
    pass.page.KimlikAdi.clear();
    DocumentDecision decision;
    const ZoneReadingOptions zone = zoneReadingOptions(app);

    // Test and reading are one call: false means the page is no passport and the next rule gets
    // its turn.
    if (PasaportIseYerlestir(app, pass.page, pass.record, zone)) {
        decision.read = true;
        return decision;
    }
    const QString& zoneCards = app.settings.BarkodluKimlikTanimIni;
    // A kind of the file whose positions do not fit the zone found gives way to the zone's own
    // layout below.
    if (TanimliKimlikBul(app, pass.page, zoneCards) &&
        kindFitsFoundZone(app, pass.page, zoneCards)) {
        BarkodluKimlikYerlestir(app, pass.page, pass.record, zone, zoneCards);
        decision.read = true;
        return decision;
    }
    // Comes after the kinds of the file, so that a fitting kind described there wins over the
    // general layout.
    if (IcaoBelgeYerlestir(app, pass.page, pass.record, zone, zoneCards)) {
        decision.read = true;
        return decision;
    }
    // The same search as for the zone cards, but over the settings file. With OtomatikTani off the
    // search does not run at all.
    if (options.OtomatikTani && TanimliKimlikBul(app, pass.page, kSettingsFile)) {
        placeTaughtKind(app, pass, options);
        decision.read = true;
        return decision;
    }
    if (options.OtomatikTani) {
        CardScores scores;
        // A page holding a machine-readable zone is a passport, card or visa of its own kind,
        // never the Turkish identity card, whose two sides carry none.
        const bool recognised = CalculateBestScore(app.settings, pass.page, pass.layouts, scores) &&
                                !holdsZoneLine(pass.page.words);
        // Kept even when the page is not recognised: with a MinScore of 1.5, a best score of 1.2
        // is still reported though neither side is read.
        decision.bestScore = scores.bestScore;
        if (recognised && scores.bestIDType == kNufusOn) {
            NufusOnYerlestir(app, pass.page, pass.layouts, pass.record);
            decision.read = true;
            return decision;
        }
        if (recognised && scores.bestIDType == kNufusArka) {
            NufusArkaYerlestir(app, pass.page, pass.layouts, pass.record);
            decision.read = true;
            return decision;
        }
    }
    // Reached only when no rule above has read the page, so nobody is asked about a page already
    // recognised. A false answer leaves the decision unread.
    if (options.OtomatikTaniFormu && KimlikAdiSorOgren(app, pass.page, pass.record)) {
        decision.read = readChosenKind(app, pass, zone);
        return decision;
    }
    return decision;
}

} // namespace vardelto
