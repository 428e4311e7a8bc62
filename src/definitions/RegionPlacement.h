#pragma once

#include "ocr/OcrEngine.h"

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class ShownRecord;

// Region reading of the definition KimlikAdi names: the scan is moved so that the reference
// word found on it (RefAlanX1/RefAlanY1) stands where it stood at teaching time, then every
// region of the definition is read by the engine on its own, in file order. Driving licences
// split the place/date of birth and the province/district regions at "/" or "-". Fixed values
// fill an empty document type and nationality. A name holding "ARKA" (any case) goes to the
// back. Stops with "Kimlik Adı Belirlenmemiş !" when no kind is set.
void KimlikAdinaGoreYerlestir2(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                               OcrEngine& engine, const OcrOptions& options);

// Nearest-word placement of the definition KimlikAdi names: every region takes the page word
// whose vertical centre lies nearest to the region's (after the reference shift), the earlier
// word on a tie. A name holding "Arka" exactly so goes to the back.
void KimlikAdinaGoreYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record);

} // namespace vardelto
