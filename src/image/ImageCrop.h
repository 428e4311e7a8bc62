#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace vardelto {

// Cuts away the border rows and columns made entirely of colour, with tolerance 0: a pixel
// counts as border only when its red, green and blue equal the colour's exactly (alpha is
// not looked at). An image made of nothing but that colour comes back unchanged.
QImage autoCropped(const QImage& image, QRgb colour);

// The part of the image inside selection, in image pixels, clipped to the image; the image
// itself when the selection leaves nothing of it.
QImage croppedTo(const QImage& image, const QRect& selection);

} // namespace vardelto
