#pragma once

#include "ocr/OcrPage.h"
#include "ocr/ZoneLinesInText.h"

namespace tesseract {
class TessBaseAPI;
}

namespace vardelto {

// A text Tesseract handed over (UTF-8, to be freed by the caller), as a QString.
QString takeTesseractText(char* utf8);

struct RecognisedText {
    QVector<OcrBlock> blocks;
    QVector<EngineTextLine> lines; // each as the page text holds it, with its line break
};

// The recognised blocks, paragraphs, words and character boxes of the last recognition, in
// Tesseract's reading order, and its text lines. Boxes are divided by scale, the factor the page
// was enlarged by.
RecognisedText readRecognisedText(tesseract::TessBaseAPI& reader, double scale);

} // namespace vardelto
