/*
 * Moves rectangles between comma text, integer edges on a 150-dpi grid and QRect pixels at a given
 * dpi. Each edge is converted and truncated on its own, so a trip there and back can lose a unit:
 * 1 at 200 dpi gives pixel 1, which comes back as 0.
 */
#include "definitions/StandardRect.h"

#include <QStringList>
#include <cmath>

namespace vardelto {

namespace {

qint32 partOrZero(const QStringList& parts, qsizetype index) {
    if (index >= parts.size())
        return 0;
    bool ok = false;
    // A part counts only when all of it is a number: "12,7x,30" gives 12, 0, 30, 0.
    const qint32 value = parts[index].trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

StandardRect parseStandardRect(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    return {partOrZero(parts, 0), partOrZero(parts, 1), partOrZero(parts, 2), partOrZero(parts, 3)};
}

QString standardRectText(const StandardRect& rect) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right)
        .arg(rect.bottom);
}

qint32 toScanPixels(qint32 standard, double dpi) {
    return static_cast<qint32>(std::trunc(double(standard) * dpi / 150.0));
}

QRect scanPixelRect(const StandardRect& rect, double dpi) {
    // QRect's right and bottom are inclusive: the stored right and bottom edges are not.
    const QPoint topLeft(toScanPixels(rect.left, dpi), toScanPixels(rect.top, dpi));
    const QPoint bottomRight(toScanPixels(rect.right, dpi), toScanPixels(rect.bottom, dpi));
    // The size is the difference of the edges: 183 and 253 at 300 dpi give 366 and 506, so width
    // 140.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

qint32 toStandardUnits(qint32 pixel, double dpi) {
    return static_cast<qint32>(std::trunc(double(pixel) * 150.0 / dpi));
}

StandardRect standardRectFromPixels(const QRect& pixels, double dpi) {
    // left + width restores the exclusive edge; right() would be one pixel short.
    return {toStandardUnits(pixels.left(), dpi), toStandardUnits(pixels.top(), dpi),
            toStandardUnits(pixels.left() + pixels.width(), dpi),
            toStandardUnits(pixels.top() + pixels.height(), dpi)};
}

} // namespace vardelto
