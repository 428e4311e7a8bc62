#pragma once

#include "fields/FoundZone.h"
#include "fields/SWord.h"

#include <QString>

namespace vardelto {

// What one recognition pass found on its page, which every reader shares. The pass owns it and
// hands it to the readers, instead of process-wide variables.
struct RecognitionContext {
    QString KimlikAdi;         // kind of the document being read, empty at the start of a pass
    QString OzelKimlikRefAlan; // reference text whose presence identified the kind
    qint32 RefAlanX1 = -1;     // left and top of the last word containing it, -1 when none
    qint32 RefAlanY1 = -1;
    double dpi = 300;           // resolution of the current image
    WordList words;             // the page's phrases on the 150-dpi grid, in reading order
    QString plainText;          // the engine's own text of the page
    FoundZone zone;             // the zone the zone reader found, lines top to bottom
    QString SavedImageFileName; // archive path of the page, when the pass keeps it

    void clearDocument() {
        KimlikAdi.clear();
        OzelKimlikRefAlan.clear();
        RefAlanX1 = -1;
        RefAlanY1 = -1;
    }
};

} // namespace vardelto
