#include "ocr/LeptonicaPix.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <leptonica/allheaders.h>

namespace vardelto {

void PixDeleter::operator()(Pix* pix) const {
    pixDestroy(&pix);
}

namespace {

QImage onWhitePaper(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

PixPtr uncolouredPixFromImage(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage colour = onWhitePaper(image).convertToFormat(QImage::Format_RGB32);
    PixPtr pix(pixCreate(colour.width(), colour.height(), 8));
    const int wpl = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    for (int y = 0; y < colour.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
        l_uint32* line = data + y * wpl;
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb c = source[x];
            const int spread =
                std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
            SET_DATA_BYTE(line, x, std::min(255, qGray(c) + 2 * spread));
        }
    }
    return pix;
}

PixPtr greyPixFromImage(const QImage& image) {
    const QImage flat = onWhitePaper(image);
    PixPtr pix(pixCreate(flat.width(), flat.height(), 8));
    const int wpl = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    // Turned grey a strip at a time by Qt's own conversion, so the picture's colour space counts
    // as before while no grey copy of the whole picture is made besides the one returned.
    constexpr int kStripLines = 256;
    for (int top = 0; top < flat.height(); top += kStripLines) {
        const int lines = std::min(kStripLines, flat.height() - top);
        QImage strip(flat.constScanLine(top), flat.width(), lines, flat.bytesPerLine(),
                     flat.format());
        strip.setColorSpace(flat.colorSpace());
        strip.setColorTable(flat.colorTable()); // for indexed and one-bit pictures
        const QImage grey = strip.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            const uchar* source = grey.constScanLine(y);
            l_uint32* line = data + (top + y) * wpl;
            for (int x = 0; x < grey.width(); ++x)
                SET_DATA_BYTE(line, x, source[x]);
        }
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
