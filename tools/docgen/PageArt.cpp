#include "PageArt.h"

#include <QPainterPath>
#include <cmath>

namespace vardelto::docgen {

void drawPageBackground(QPainter& painter, double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm,
                        const QColor& tint, double patternBottomMm) {
    const QRectF page(0, 0, pageMm.width() * pixelsPerMm, pageMm.height() * pixelsPerMm);
    const double radius = cornerRadiusMm * pixelsPerMm;
    QPainterPath outline;
    outline.addRoundedRect(page, radius, radius);
    painter.fillPath(outline, tint);

    painter.save();
    painter.setClipPath(outline);
    painter.setClipRect(QRectF(0, 0, page.width(), patternBottomMm * pixelsPerMm),
                        Qt::IntersectClip);
    painter.setPen(QPen(tint.darker(108), 0.14 * pixelsPerMm));
    const double waveLength = pageMm.width() / 3.2;
    for (double y0 = 2.0; y0 < patternBottomMm + 4.0; y0 += 2.2) {
        QPainterPath wave;
        for (double x = 0; x <= pageMm.width() + 0.5; x += 0.5) {
            const double y = y0 + 1.6 * std::sin(2 * M_PI * x / waveLength + y0 * 0.7) +
                             0.6 * std::sin(2 * M_PI * x / (waveLength / 3.0) + y0);
            const QPointF point(x * pixelsPerMm, y * pixelsPerMm);
            if (x == 0)
                wave.moveTo(point);
            else
                wave.lineTo(point);
        }
        painter.drawPath(wave);
    }
    painter.restore();
}

void drawPhotoPlaceholder(QPainter& painter, double pixelsPerMm, const QRectF& photo) {
    painter.fillRect(photo, QColor(0xCC, 0xCC, 0xCC));
    painter.save();
    painter.setClipRect(photo);
    const QColor figure(0x8E, 0x8E, 0x8E);
    const double w = photo.width();
    const double h = photo.height();
    QPainterPath shoulders;
    shoulders.addEllipse(QPointF(photo.center().x(), photo.bottom() + 0.12 * h), 0.46 * w,
                         0.34 * h);
    painter.fillPath(shoulders, figure);
    painter.fillRect(QRectF(photo.center().x() - 0.1 * w, photo.top() + 0.5 * h, 0.2 * w, 0.2 * h),
                     figure);
    QPainterPath head;
    head.addEllipse(QPointF(photo.center().x(), photo.top() + 0.4 * h), 0.22 * w, 0.25 * h);
    painter.fillPath(head, figure);
    painter.restore();
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.15 * pixelsPerMm));
    painter.drawRect(photo);
}

} // namespace vardelto::docgen
