#pragma once

#include "recognition/FieldSet.h"
#include "recognition/RecognitionContext.h"
#include "recognition/ocr/OcrEngine.h"

#include <QString>

namespace vardelto {

struct PageTimings {
    double engineLoadMs = 0; // 0 when the engine was already loaded
    double ocrMs = 0;
    double totalMs = 0;
};

// What one page gave: the page's own values beside the record, which lives in the field set.
struct PageReading {
    QString fileName;
    QString KimlikAdi;
    int rotation = RT_NoRotation;
    double score = 0;
    WordList words;
    QString plainText;
    PageTimings timings;
};

// Reads pages into the shown record. The window, the scanner and the command-line tool all
// come through here, so every reader works the same wherever the page comes from.
class RecognitionPass {
public:
    RecognitionPass(OcrEngine& engine, RecognitionContext& context, FieldSet& fields);

    PageReading readFile(const QString& fileName, const OcrOptions& options);

private:
    OcrEngine& m_engine;
    RecognitionContext& m_context;
    FieldSet& m_fields;
};

} // namespace vardelto
