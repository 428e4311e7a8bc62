#pragma once

#include <QImage>

namespace vardelto {

// Turns the image by a multiple of 90 degrees, counted as the image library counts angles:
// positive is counter-clockwise as the person sees the picture. Quarter turns lose nothing.
QImage turnedBy(const QImage& image, int degreesCounterClockwise);

// Turns the image by a rotation code of the reading (RotationCode, OcrPage.h), so that a page
// found lying that way stands upright: 1 (RT_Clockwise) +90°, 2 (RT_Counterclockwise) −90°,
// 3 (RT_Upsidedown) 180°; any other code leaves it as it is.
QImage Rotate(const QImage& image, int rotationCode);

} // namespace vardelto
