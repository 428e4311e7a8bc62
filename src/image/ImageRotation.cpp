/*
 * Turns pages by quarter turns, either by a signed angle or by a reading code that kCodeAngles
 * maps to such an angle.
 */
#include "image/ImageRotation.h"

#include "ocr/OcrPage.h"

#include <QTransform>

namespace vardelto {

namespace {

struct CodeAngle {
    int code;
    int degreesCounterClockwise;
};

const CodeAngle kCodeAngles[] = {
    {RT_Clockwise, 90},
    {RT_Counterclockwise, -90},
    {RT_Upsidedown, 180},
};

} // namespace

QImage turnedBy(const QImage& image, int degreesCounterClockwise) {
    // The remainder of a negative angle is negative in C++, so 360 is added: -90 becomes 270, and
    // -450 also becomes 270.
    const int degrees = ((degreesCounterClockwise % 360) + 360) % 360;
    if (degrees == 0 || image.isNull())
        return image;
    // QTransform counts clockwise on the screen (y grows downwards).
    return image.transformed(QTransform().rotate(-degrees));
}

QImage Rotate(const QImage& image, int rotationCode) {
    for (const CodeAngle& entry : kCodeAngles) {
        if (entry.code == rotationCode)
            return turnedBy(image, entry.degreesCounterClockwise);
    }
    return image;
}

} // namespace vardelto
