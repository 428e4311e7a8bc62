#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// What every generated page shows besides its texts.
namespace vardelto::docgen {

// The page in its tint with rounded corners, and a faint guilloche down to `patternBottomMm`
// (a zone below it stays plain), as printed security backgrounds have.
void drawPageBackground(QPainter& painter, double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm,
                        const QColor& tint, double patternBottomMm);

// A grey portrait placeholder in a frame, `photo` in pixels.
void drawPhotoPlaceholder(QPainter& painter, double pixelsPerMm, const QRectF& photo);

} // namespace vardelto::docgen
