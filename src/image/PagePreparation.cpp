/*
 * Chains the crop, turn and sharpen steps into one preparation for scanned pages and another for
 * reading.
 */
#include "image/PagePreparation.h"

#include "image/ImageCrop.h"
#include "image/ImageRotation.h"
#include "image/ImageSharpen.h"

namespace vardelto {

QImage preparedAfterScan(const QImage& page) {
    return turnedBy(autoCropped(page, qRgb(255, 255, 255)), 90);
}

QImage preparedForReading(const QImage& page) {
    // White is cut second, so a white margin inside a black frame goes too.
    return sharpened(autoCropped(autoCropped(page, qRgb(0, 0, 0)), qRgb(255, 255, 255)));
}

} // namespace vardelto
