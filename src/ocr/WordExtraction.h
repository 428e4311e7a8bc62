#pragma once

#include "fields/SWord.h"
#include "ocr/OcrPage.h"

namespace vardelto {

// Engine pixels to the 150-dpi grid: v × 150 / dpi, halves to even; dpi 0 counts as 150.
qint32 to150Dpi(double value, double dpi);

// A coordinate the operator picked on the image, to the 150-dpi grid, truncated toward zero.
qint32 StdDpi(double x, double dpi);

// The engine's single words in its own order (text blocks, then table cells), each with the
// box around its readable characters on the 150-dpi grid.
WordList GetWordsFromFRDocument(const OcrPage& page, double dpi);

// The single words put in reading order and joined into phrases, appended to words.
void KelimeleriCek_FR(const OcrPage& page, WordList& words, double dpi);

// The word view of the diagnostic page: "k. text", "[x1 y1 x2 y2]", a blank line per entry.
QString wordListDiagnostic(const WordList& words);

} // namespace vardelto
