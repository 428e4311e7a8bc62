#pragma once

#include "recognition/OcrPage.h"

namespace tesseract {
class TessBaseAPI;
}

namespace vardelto {

// A text Tesseract handed over (UTF-8, to be freed by the caller), as a QString.
QString takeTesseractText(char* utf8);

// The recognised blocks, paragraphs, words and character boxes of the last recognition, in
// Tesseract's reading order. Boxes are divided by scale, the factor the page was enlarged by.
QVector<OcrBlock> readRecognisedBlocks(tesseract::TessBaseAPI& reader, double scale);

} // namespace vardelto
