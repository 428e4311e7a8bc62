#include "image/ImageRotation.h"
#include "ocr/OcrPage.h"

#include <QTransform>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// A 4 × 2 picture whose top left pixel is red and top right green.
QImage marked() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 0, qRgb(0, 255, 0));
    return image;
}

TEST(RotationCodes, TurnAsTheImageLibraryCountsAngles) {
    const struct {
        int code;
        QSize size;
        QPoint red;   // where the top left pixel ends
        QPoint green; // where the top right pixel ends
    } cases[] = {
        // +90 is counter-clockwise on the screen: the top edge becomes the left edge.
        {RT_Clockwise, QSize(2, 4), QPoint(0, 3), QPoint(0, 0)},
        {RT_Counterclockwise, QSize(2, 4), QPoint(1, 0), QPoint(1, 3)},
        {RT_Upsidedown, QSize(4, 2), QPoint(3, 1), QPoint(0, 1)},
        {RT_NoRotation, QSize(4, 2), QPoint(0, 0), QPoint(3, 0)},
        {RT_UnknownRotation, QSize(4, 2), QPoint(0, 0), QPoint(3, 0)},
        {4, QSize(4, 2), QPoint(0, 0), QPoint(3, 0)},
    };
    for (const auto& c : cases) {
        const QImage turned = Rotate(marked(), c.code);
        ASSERT_EQ(turned.size(), c.size) << "code " << c.code;
        EXPECT_EQ(turned.pixel(c.red), qRgb(255, 0, 0)) << "code " << c.code;
        EXPECT_EQ(turned.pixel(c.green), qRgb(0, 255, 0)) << "code " << c.code;
    }
}

TEST(RotationCodes, APageLyingAsTheCodeSaysComesBackUpright) {
    // How the page lies on the glass for each code, as screen turns (clockwise degrees).
    const struct {
        int code;
        qreal lyingClockwise;
    } cases[] = {{RT_Clockwise, 90}, {RT_Counterclockwise, -90}, {RT_Upsidedown, 180}};
    const QImage upright = marked();
    for (const auto& c : cases) {
        const QImage lying = upright.transformed(QTransform().rotate(c.lyingClockwise));
        EXPECT_EQ(Rotate(lying, c.code), upright) << "code " << c.code;
    }
}

TEST(RotationCodes, QuarterTurnsKeepTheResolutionAndAnyAngleWraps) {
    QImage image = marked();
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    EXPECT_EQ(turnedBy(image, 90).dotsPerMeterX(), 11811);
    EXPECT_EQ(turnedBy(image, 450), turnedBy(image, 90));
    EXPECT_EQ(turnedBy(image, -270), turnedBy(image, 90));
    EXPECT_EQ(turnedBy(image, 360), image);
    EXPECT_TRUE(turnedBy(QImage(), 90).isNull());
}

} // namespace
} // namespace vardelto
