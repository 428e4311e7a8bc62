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

// Behind the zone, from `bandTopMm` to the page's foot: a tinted gradient, a faint photo-like
// texture and guilloche curves, as many real documents print there; all of it stays well lighter
// than ink. `seed` chooses the gradient's direction, the texture and the curves.
void drawZoneBackground(QPainter& painter, double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm,
                        double bandTopMm, const QColor& tint, const QColor& accent, quint64 seed);

// A grey portrait placeholder in a frame, `photo` in pixels.
void drawPhotoPlaceholder(QPainter& painter, double pixelsPerMm, const QRectF& photo);

} // namespace vardelto::docgen
