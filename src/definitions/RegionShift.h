#pragma once

#include "definitions/StandardRect.h"

#include <QImage>
#include <QPoint>

namespace vardelto {

// How far the scan must move so that the reference word found on it stands where it stood
// when the definition was taught, in scan pixels: truncate((found − stored) × dpi / 150) per
// axis, 0 on an axis whose found position is −1 (unknown).
QPoint regionReadingShift(qint32 RefAlanX1, qint32 RefAlanY1, const StandardRect& reference,
                          double dpi);

// The scan moved by the shift: a positive offset cuts that many rows (columns) off the top
// (left), a negative one adds that many white rows (columns) there and moves the content down
// (right). Vertical first, then horizontal.
QImage alignedByShift(const QImage& scan, QPoint shift);

// The nearest-word method's shift on the 150-dpi grid: stored position minus found position,
// subtracted from every region; no shift at all when the found top is −1.
QPoint nearestWordShift(qint32 RefAlanX1, qint32 RefAlanY1, const StandardRect& reference);

} // namespace vardelto
