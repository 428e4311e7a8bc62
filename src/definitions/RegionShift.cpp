/*
 * Works out how far a page lies from where its definition was taught, and moves a scan by that
 * amount. The two shifts have opposite signs: the region-reading one is found minus stored, in
 * scan pixels, and goes to alignedByShift; the nearest-word one is stored minus found and is
 * subtracted from the regions.
 */
#include "definitions/RegionShift.h"

#include <QPainter>
#include <cmath>

namespace vardelto {

namespace {

qint32 scanOffset(qint32 found, qint32 stored, double dpi) {
    // Found 130, stored 100 at 200 dpi gives 30 × 200 / 150 = 40 pixels; found 99 gives −1.33, cut
    // towards zero to −1.
    return found == -1 ? 0 : static_cast<qint32>(std::trunc(double(found - stored) * dpi / 150.0));
}

// The content moved by `by` on a canvas grown by it, the new band white.
QImage grown(const QImage& image, QPoint by) {
    // Painting needs a format the raster engine draws on; the scan's own may be indexed.
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage result(image.width() + by.x(), image.height() + by.y(), format);
    // A new QImage does not take over the scan's resolution, so it is copied by hand.
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(by, image);
    return result;
}

} // namespace

QPoint regionReadingShift(qint32 RefAlanX1, qint32 RefAlanY1, const StandardRect& reference,
                          double dpi) {
    return {scanOffset(RefAlanX1, reference.left, dpi), scanOffset(RefAlanY1, reference.top, dpi)};
}

QImage alignedByShift(const QImage& scan, QPoint shift) {
    if (scan.isNull())
        return scan;
    QImage image = scan;
    const int dy = shift.y();
    // The bound at 0 keeps the height from going negative when the shift exceeds the image.
    if (dy > 0)
        image = image.copy(0, dy, image.width(), std::max(0, image.height() - dy));
    else if (dy < 0)
        image = grown(image, QPoint(0, -dy));
    const int dx = shift.x();
    if (dx > 0)
        image = image.copy(dx, 0, std::max(0, image.width() - dx), image.height());
    else if (dx < 0)
        image = grown(image, QPoint(-dx, 0));
    return image;
}

QPoint nearestWordShift(qint32 RefAlanX1, qint32 RefAlanY1, const StandardRect& reference) {
    if (RefAlanY1 == -1)
        return {};
    return {reference.left - RefAlanX1, reference.top - RefAlanY1};
}

} // namespace vardelto
