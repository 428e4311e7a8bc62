#include "recognition/Ocr.h"

#include "core/Errors.h"
#include "recognition/WordExtraction.h"

#include <QFileInfo>
#include <QImageReader>

namespace vardelto {

QImage loadImageFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        Durdur(QStringLiteral("Resim dosyası bulunamadı: %1").arg(fileName));
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        Durdur(
            QStringLiteral("Resim dosyası okunamadı: %1 (%2)").arg(fileName, reader.errorString()));
    }
    return image;
}

int OCR(OcrEngine& engine, const QString& fileName, RecognitionContext& context,
        const OcrOptions& options) {
    return OCR(engine, loadImageFile(fileName), context, options);
}

int OCR(OcrEngine& engine, const QImage& image, RecognitionContext& context,
        const OcrOptions& options) {
    const OcrPage page = engine.recognizePage(image, options);
    context.plainText = page.plainText;
    KelimeleriCek_FR(page, context.words, context.dpi);
    return page.rotation;
}

} // namespace vardelto
