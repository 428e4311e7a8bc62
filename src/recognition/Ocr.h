#pragma once

#include "fields/RecognitionContext.h"
#include "ocr/OcrEngine.h"

#include <QImage>
#include <QString>

namespace vardelto {

// Loads an image file as the person sees it (a photo's orientation tag applied); throws
// VardeltoError with a Turkish text when the file is missing or not a picture.
QImage loadImageFile(const QString& fileName);

// Reads an image file: its words go onto context.words on the 150-dpi grid of context.dpi,
// its text into context.plainText. Returns the rotation code of the page.
int OCR(OcrEngine& engine, const QString& fileName, RecognitionContext& context,
        const OcrOptions& options);

// The same for an image already in memory. When the engine brought the page straight first (a
// page lying askew, a photographed document), `straightened` receives the page it read, to which
// the words and the rotation code belong; otherwise it is left as it is.
int OCR(OcrEngine& engine, const QImage& image, RecognitionContext& context,
        const OcrOptions& options, QImage* straightened = nullptr);

} // namespace vardelto
