/*
 * Checks cutting pages down to their content: automatic removal of a border of one exact colour,
 * the black-then-white preparation of a scan, and cropping to a rectangle drawn by a person. The
 * tests paint a block of known place and size on a plain ground and compare the size that remains.
 * Input that gives nothing to cut comes back whole.
 */
#include "image/ImageCrop.h"
#include "image/PagePreparation.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A grey content block at content, surrounded by border colour.
QImage framed(QImage::Format format, QSize size, QRect content, QRgb border) {
    QImage image(size, format);
    image.fill(QColor::fromRgb(border));
    QPainter painter(&image);
    painter.fillRect(content, QColor(128, 128, 128));
    return image;
}

TEST(AutoCrop, CutsUniformBordersOfExactlyThatColourInEveryFormat) {
    const QImage::Format formats[] = {QImage::Format_Grayscale8, QImage::Format_RGB888,
                                      QImage::Format_RGB32, QImage::Format_ARGB32,
                                      QImage::Format_Indexed8};
    const struct {
        QRect content;
    } cases[] = {
        {QRect(10, 5, 20, 30)}, // borders on all sides
        {QRect(0, 0, 20, 30)},  // none top and left
        {QRect(39, 39, 1, 1)},  // one pixel in the corner
        {QRect(0, 0, 40, 40)},  // no border at all
    };
    // Each pixel format stores its pixels differently, so every border case is run in all of them
    // with both colours.
    for (QImage::Format format : formats) {
        for (const QRgb border : {kBlack, kWhite}) {
            for (const auto& c : cases) {
                // Painted in RGB32 and converted afterwards, because QPainter cannot draw on an
                // indexed image.
                QImage image = framed(QImage::Format_RGB32, QSize(40, 40), c.content, border);
                image = image.convertToFormat(format);
                const QImage cropped = autoCropped(image, border);
                EXPECT_EQ(cropped.size(), c.content.size()) << "format " << format;
                // Cropping must not change the format on the way.
                EXPECT_EQ(cropped.format(), format);
            }
        }
    }
}

TEST(AutoCrop, ToleranceZeroKeepsNearlyBorderColouredPixels) {
    QImage image = framed(QImage::Format_RGB32, QSize(40, 40), QRect(10, 10, 20, 20), kBlack);
    image.setPixel(2, 3, qRgb(1, 0, 0)); // almost black: not border
    // The odd pixel becomes the new top left corner: from (2, 3) to the block's last pixel at (29,
    // 29) is 28 x 27.
    EXPECT_EQ(autoCropped(image, kBlack).size(), QSize(28, 27));
    // Another colour's border is left alone; alpha is not compared.
    EXPECT_EQ(autoCropped(image, kWhite).size(), image.size());
    QImage translucent =
        framed(QImage::Format_ARGB32, QSize(40, 40), QRect(10, 10, 20, 20), kWhite);
    translucent.setPixel(0, 0, qRgba(255, 255, 255, 10));
    // The corner pixel is white but nearly transparent; it still counts as border, so the crop
    // reaches the 20 x 20 block.
    EXPECT_EQ(autoCropped(translucent, kWhite).size(), QSize(20, 20));
}

// Cutting every border line would leave nothing here, so the image is returned unchanged, and a
// null image stays null.
TEST(AutoCrop, AnImageOfOnlyBorderColourStaysWhole) {
    QImage blank(30, 20, QImage::Format_Grayscale8);
    blank.fill(255);
    EXPECT_EQ(autoCropped(blank, kWhite), blank);
    EXPECT_TRUE(autoCropped(QImage(), kWhite).isNull());
}

TEST(AutoCrop, BlackThenWhiteFindsAPageOnADarkLidAndAWhiteMargin) {
    // A scan: black lid around a white page whose printed part is grey.
    QImage scan(100, 80, QImage::Format_RGB888);
    scan.fill(Qt::black);
    QPainter painter(&scan);
    painter.fillRect(QRect(10, 10, 60, 50), Qt::white);
    painter.fillRect(QRect(20, 15, 30, 20), QColor(90, 90, 90));
    // Ends the painting before the image is read.
    painter.end();
    const QImage prepared = preparedForReading(scan);
    // Cutting black leaves the 60 x 50 page, and cutting white then leaves the 30 x 20 printed
    // part.
    EXPECT_EQ(prepared.size(), QSize(30, 20));
    // White first would stop at the lid.
    EXPECT_EQ(autoCropped(scan, kWhite).size(), scan.size());
}

// A selection running past the edge keeps its overlap: from (40, 30) on a 50 x 40 image, 10 x 10
// remain. One drawn backwards is normalised by QRect's rules, which leave out both corner points,
// so 30 to 10 spans 11..29, or 19 pixels.
TEST(CropToSelection, ClipsAndNormalisesTheSelection) {
    const QImage image = framed(QImage::Format_RGB32, QSize(50, 40), QRect(0, 0, 10, 10), kWhite);
    const struct {
        QRect selection;
        QSize expected;
    } cases[] = {
        {QRect(5, 5, 20, 10), QSize(20, 10)},
        {QRect(40, 30, 30, 30), QSize(10, 10)},                 // clipped
        {QRect(QPoint(30, 30), QPoint(10, 10)), QSize(19, 19)}, // drawn backwards
        {QRect(60, 60, 10, 10), QSize(50, 40)},                 // outside: unchanged
        {QRect(), QSize(50, 40)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(croppedTo(image, c.selection).size(), c.expected);
    // The block's last pixel is still grey, so the cut starts exactly at the selection's corner.
    EXPECT_EQ(croppedTo(image, QRect(0, 0, 10, 10)).pixel(9, 9), qRgb(128, 128, 128));
}

} // namespace
} // namespace vardelto
