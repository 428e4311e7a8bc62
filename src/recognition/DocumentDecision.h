#pragma once

#include "ocr/OcrEngine.h"

namespace vardelto {

struct AppContext;
struct RecognitionContext;
struct TCLayouts;
class ShownRecord;

// The switches of the decision that belong to whoever runs it.
struct DecisionOptions {
    bool OtomatikTani = true;      // the window's "Otomatik Tanı" toggle: taught kinds and the
                                   // identity card are recognised by themselves
    bool OtomatikTaniFormu = true; // a person is asked for the kind of an unrecognised page
    OcrOptions ocr;                // for reading a taught kind's regions
};

// The switches as the settings set them: the toggle as it starts ("Nufus Cuzdanini Otomatik
// Tani") and "Taninmayan Kimlikleri Sectir".
DecisionOptions decisionOptions(AppContext& app, const OcrOptions& ocr);

struct DocumentDecision {
    bool read = false;    // a reader ran (a kind chosen as "TANIMSIZ" only places the image)
    double bestScore = 0; // the identity card's layout score; 0 unless the scoring ran
};

// Decides what kind of document the page read into `page` is and lets that kind's
// reader fill the record. KimlikAdi is emptied, then the first rule that applies decides:
//  1. a passport by its zone;
//  2. a zone card kind by its reference text (BarkodluKimlikTanim.cfg);
//  2a. a found zone of an ICAO card or visa layout, as "MRZ KIMLIK" or "VIZE";
//  3. with OtomatikTani, a taught kind by its reference text (Vardelto.Ini), placed by the
//     method "Cozumleme Metodu" names;
//  4. with OtomatikTani, the front or back of the Turkish identity card by its layout score,
//     unless the page holds a machine-readable line;
//  5. with OtomatikTaniFormu, the kind a person picks;
//  6. otherwise nothing is read and the fields keep what they had.
// The page, the card layouts, the record and the engine of one pass.
struct PassParts {
    RecognitionContext& page;
    const TCLayouts& layouts;
    ShownRecord& record;
    OcrEngine& engine;
};

DocumentDecision decideAndReadDocument(AppContext& app, const PassParts& pass,
                                       const DecisionOptions& options);

} // namespace vardelto
