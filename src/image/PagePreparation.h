#pragma once

#include <QImage>

namespace vardelto {

// A page as the scanner delivered it, made ready for the list of pages: the empty glass or
// feed around it (white) cut away, then turned a quarter counter-clockwise, since card feeders
// pass the card short edge first.
QImage preparedAfterScan(const QImage& page);

// A page made ready for reading: uniform black borders cut away, then uniform white ones
// (both with tolerance 0), then sharpened.
QImage preparedForReading(const QImage& page);

} // namespace vardelto
