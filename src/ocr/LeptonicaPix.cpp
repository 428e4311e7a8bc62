#include "ocr/LeptonicaPix.h"

#include <QPainter>
#include <leptonica/allheaders.h>

namespace vardelto {

void PixDeleter::operator()(Pix* pix) const {
    pixDestroy(&pix);
}

PixPtr greyPixFromImage(const QImage& image) {
    QImage flat = image;
    if (flat.hasAlphaChannel()) {
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    PixPtr pix(pixCreate(grey.width(), grey.height(), 8));
    const int wpl = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* source = grey.constScanLine(y);
        l_uint32* line = data + y * wpl;
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(line, x, source[x]);
    }
    return pix;
}

PixPtr rotateQuarterTurns(Pix* pix, int quartersClockwise) {
    const int quarters = ((quartersClockwise % 4) + 4) % 4;
    if (quarters == 0)
        return PixPtr(pixClone(pix));
    return PixPtr(pixRotateOrth(pix, quarters));
}

PixPtr scaled(Pix* pix, double factor) {
    if (factor == 1.0)
        return PixPtr(pixClone(pix));
    const auto f = static_cast<l_float32>(factor);
    if (factor > 1.0)
        return PixPtr(pixScaleGrayLI(pix, f, f));
    // Leptonica averages only reductions below 0.7 and scales the others the regular way, with
    // a warning on stderr: asked for directly, the same without the warning.
    if (f >= 0.7)
        return PixPtr(pixScaleGeneral(pix, f, f, 0.0f, 0));
    return PixPtr(pixScaleAreaMap(pix, f, f));
}

} // namespace vardelto
