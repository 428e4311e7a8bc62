#include "recognition/DocumentDecision.h"

#include "core/AppContext.h"
#include "definitions/KindChoice.h"
#include "definitions/RegionPlacement.h"
#include "recognition/CardLayoutScore.h"
#include "recognition/DocumentKindNames.h"
#include "recognition/ReferenceSearch.h"
#include "recognition/ShownRecord.h"
#include "recognition/tc/IdentityCardReaders.h"
#include "recognition/zone/PassportReader.h"
#include "recognition/zone/ZoneCardReader.h"
#include "recognition/zone/ZoneReadingOptions.h"
#include "records/SettingReader.h"

namespace vardelto {

namespace {

// A taught kind found by its reference text, placed by the method the settings name.
void placeTaughtKind(AppContext& app, ShownRecord& record, OcrEngine& engine,
                     const DecisionOptions& options) {
    if (readSettingFlag(app, SettingId::CozumlemeMetodu))
        KimlikAdinaGoreYerlestir(app, record);
    else
        KimlikAdinaGoreYerlestir2(app, record, engine, options.ocr);
}

// The reader of the kind a person picked.
bool readChosenKind(AppContext& app, ShownRecord& record, const ZoneReadingOptions& zone) {
    const QString kind = app.recognition.KimlikAdi;
    if (kind == kKimlikOnYuz)
        NufusOnYerlestir(app, record);
    else if (kind == kKimlikArkaYuz)
        NufusArkaYerlestir(app, record);
    else if (kind == kPasaport)
        PasaportIseYerlestir(app, record, zone);
    else if (kind == kTanimsiz)
        return TanimsizYerlestir(app, record);
    else
        KimlikAdinaGoreYerlestir(app, record);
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

DocumentDecision decideAndReadDocument(AppContext& app, ShownRecord& record, OcrEngine& engine,
                                       const DecisionOptions& options) {
    app.recognition.KimlikAdi.clear();
    DocumentDecision decision;
    const ZoneReadingOptions zone = zoneReadingOptions(app);

    if (PasaportIseYerlestir(app, record, zone)) {
        decision.read = true;
        return decision;
    }
    const QString& zoneCards = app.settings.BarkodluKimlikTanimIni;
    if (TanimliKimlikBul(app, zoneCards)) {
        BarkodluKimlikYerlestir(app, record, zone, zoneCards);
        decision.read = true;
        return decision;
    }
    if (options.OtomatikTani && TanimliKimlikBul(app, kSettingsFile)) {
        placeTaughtKind(app, record, engine, options);
        decision.read = true;
        return decision;
    }
    if (options.OtomatikTani) {
        CardScores scores;
        const bool recognised = CalculateBestScore(app, scores);
        decision.bestScore = scores.bestScore;
        if (recognised && scores.bestIDType == kNufusOn) {
            NufusOnYerlestir(app, record);
            decision.read = true;
            return decision;
        }
        if (recognised && scores.bestIDType == kNufusArka) {
            NufusArkaYerlestir(app, record);
            decision.read = true;
            return decision;
        }
    }
    if (options.OtomatikTaniFormu && KimlikAdiSorOgren(app, record)) {
        decision.read = readChosenKind(app, record, zone);
        return decision;
    }
    return decision;
}

} // namespace vardelto
