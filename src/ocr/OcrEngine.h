#pragma once

#include "ocr/OcrPage.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace vardelto {

struct OcrOptions {
    // The window's "Hızlı Mod Aktif" toggle: settle sooner for a first reading of a page whose
    // lie is unclear instead of reading it again the other way up.
    bool fastMode = false;
};

// An OCR engine as the readers need it. Implementations load their models once and keep them;
// calls may come from any thread but never at the same time.
class OcrEngine {
public:
    virtual ~OcrEngine() = default;

    // Loads the models when not loaded yet; throws VardeltoError with a Turkish text on failure.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Lets go of the loaded models; the next reading loads them again. An engine that keeps
    // nothing loaded has nothing to release.
    virtual void unload() {}

    // Reads a whole page. The page is turned upright first; the result's boxes are pixels of the
    // upright image at the image's own scale, and its rotation says how the page lay.
    virtual OcrPage recognizePage(const QImage& image, const OcrOptions& options) = 0;

    // Reads one region (pixels of image) as plain text.
    virtual QString recognizeRegion(const QImage& image, const QRect& region,
                                    const OcrOptions& options) = 0;
};

} // namespace vardelto
