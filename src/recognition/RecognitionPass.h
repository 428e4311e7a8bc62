#pragma once

#include "recognition/DocumentDecision.h"
#include "recognition/SWord.h"
#include "recognition/ShownRecord.h"
#include "recognition/ocr/OcrEngine.h"

#include <QString>

namespace vardelto {

struct AppContext;

struct PageTimings {
    double engineLoadMs = 0; // 0 when the engine was already loaded
    double ocrMs = 0;
    double totalMs = 0;
};

// What one page gave: the page's own values beside the record, which lives in the shown record.
struct PageReading {
    QString fileName;
    QString KimlikAdi;
    int rotation = RT_NoRotation;
    double score = 0; // the identity card's layout score, 0 unless the scoring ran
    WordList words;
    QString plainText;
    PageTimings timings;
};

// Reads pages into the shown record. The window, the scanner and the command-line tool all
// come through here, so every reader works the same wherever the page comes from.
class RecognitionPass {
public:
    // The decision's switches start as the settings set them.
    RecognitionPass(AppContext& app, ShownRecord& record, OcrEngine& engine);

    // The window passes its "Otomatik Tanı" toggle; a program without a person to ask turns
    // the kind choice off. The OCR options of each call are used for the decision as well.
    void setDecisionOptions(const DecisionOptions& options) { m_decision = options; }
    const DecisionOptions& decisionOptions() const { return m_decision; }

    // Reads an image file onto the side shown.
    PageReading readFile(const QString& fileName, const OcrOptions& options);
    // Reads a page already in memory (a scan, a camera picture) onto the side shown.
    PageReading readImage(const QImage& image, const OcrOptions& options);

    ShownRecord& record() { return m_record; }

private:
    AppContext& m_app;
    ShownRecord& m_record;
    OcrEngine& m_engine;
    DecisionOptions m_decision;
};

} // namespace vardelto
