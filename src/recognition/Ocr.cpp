/*
 * Turns an image into the words, plain text and zone of a RecognitionContext, which the later
 * recognition steps read.
 */
#include "recognition/Ocr.h"

#include "image/ImageFrames.h"
#include "ocr/WordExtraction.h"
#include "recognition/zone/ZoneCompletion.h"
#include "recognition/zone/ZoneInPageText.h"

namespace vardelto {

QImage loadImageFile(const QString& fileName) {
    // Asks for one frame only, so further pages of a file are not read here.
    return loadImageFrames(fileName, 1).constFirst();
}

int OCR(OcrEngine& engine, const QString& fileName, RecognitionContext& context,
        const OcrOptions& options) {
    return OCR(engine, loadImageFile(fileName), context, options);
}

int OCR(OcrEngine& engine, const QImage& image, RecognitionContext& context,
        const OcrOptions& options, QImage* straightened) {
    const OcrPage page = engine.recognizePage(image, options);
    if (straightened && !page.straightened.isNull())
        *straightened = page.straightened;
    context.plainText = page.plainText;
    KelimeleriCek_FR(page, context.words, context.dpi);
    // Needs the words extracted just above. The plain text is searched only when this gives no
    // zone.
    context.zone = completedZone(page.zone, context.words);
    if (!context.zone.found())
        context.zone = zoneInPageText(context.plainText);
    return page.rotation;
}

} // namespace vardelto
