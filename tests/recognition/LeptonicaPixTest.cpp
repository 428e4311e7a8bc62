/*
 * Compares the grey Pix that greyPixFromImage makes with the grey Qt makes of the same picture,
 * byte by byte. One picture of varied colours and transparency is converted to several formats,
 * and qtGrey gives the expected result for each.
 */
#include "ocr/LeptonicaPix.h"

#include <QColorSpace>
#include <QPainter>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

namespace vardelto {
namespace {

// A picture of many colours and greys, taller than the strips the conversion works in and not
// a multiple of them.
QImage colourfulPicture() {
    // At 301 pixels an 8-bit row ends inside a 32-bit word: it takes 76 words, the last three
    // bytes being padding.
    QImage image(301, 617, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y, qRgba((x * 7 + y) % 256, (y * 3) % 256, (x * y) % 256, (x + 2 * y) % 256));
    return image;
}

// The grey Qt itself makes of a picture laid on white paper.
QImage qtGrey(const QImage& image) {
    QImage flat = image;
    if (image.hasAlphaChannel()) {
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before flat
        // is used again.
        QPainter(&flat).drawImage(0, 0, image);
        // A fresh QImage carries no colour space, so the picture's own is copied over before the
        // conversion to grey.
        flat.setColorSpace(image.colorSpace());
    }
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

TEST(LeptonicaPix, GreyIsQtsOwnGreyForEveryKindOfPicture) {
    const QImage picture = colourfulPicture();
    QImage adobe = picture.convertToFormat(QImage::Format_RGB32);
    // This only labels the picture and leaves its pixel values alone.
    adobe.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"rgb32", picture.convertToFormat(QImage::Format_RGB32)},
        {"rgb32 in another colour space", adobe},
        {"rgb888", picture.convertToFormat(QImage::Format_RGB888)},
        {"argb32 with transparency", picture},
        {"indexed", picture.convertToFormat(QImage::Format_Indexed8)},
        {"one bit", picture.convertToFormat(QImage::Format_Mono)},
        {"grey", picture.convertToFormat(QImage::Format_Grayscale8)},
    };
    for (const auto& c : cases) {
        const QImage expected = qtGrey(c.image);
        const PixPtr pix = greyPixFromImage(c.image);
        ASSERT_EQ(pixGetWidth(pix.get()), expected.width()) << c.name;
        ASSERT_EQ(pixGetHeight(pix.get()), expected.height()) << c.name;
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y) {
            // Leptonica counts rows in 32-bit words and orders the bytes within them its own way,
            // so pixels are fetched with GET_DATA_BYTE and not through a byte pointer.
            const l_uint32* line = pixGetData(pix.get()) + y * pixGetWpl(pix.get());
            for (int x = 0; x < expected.width(); ++x)
                differing += GET_DATA_BYTE(line, x) != expected.constScanLine(y)[x];
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

} // namespace
} // namespace vardelto
