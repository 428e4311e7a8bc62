#include "ZoneMarks.h"
#include "SampleRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vardelto::docgen {

namespace {

// Ballpoint inks: saturated, and far lighter than print in their lightest channel.
const QRgb kPenInks[] = {qRgb(28, 52, 172), qRgb(186, 32, 44), qRgb(20, 110, 60)};
// Highlighters and coloured sleeves, strong enough to make the zone's paper mid-grey in
// brightness alone.
const QRgb kTints[] = {qRgb(90, 150, 255), qRgb(255, 92, 160), qRgb(96, 206, 96),
                       qRgb(255, 150, 40)};

constexpr double kPenWidthMm = 0.5;

double pixelsPerMm(const QImage& page) {
    const double dpm = page.dotsPerMeterX();
    return dpm > 0 ? dpm / 1000.0 : 300 / 25.4;
}

QPen penOf(QRgb ink, double mm) {
    QPen pen{QColor::fromRgb(ink)};
    pen.setWidthF(kPenWidthMm * mm);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A hand-drawn ring round the zone, a little wobbly, drawn tight enough to cut across the
// characters at the lines' ends, its ends overlapping where the hand closed it.
QPainterPath ringRound(const QRectF& zone, double mm, SampleRandom& random) {
    const QPointF centre = zone.center();
    const double a = zone.width() / 2 + 1.5 * mm;
    const double b = zone.height() / 2 + 2.0 * mm;
    const double start = 2 * M_PI * random.unit();
    const double wobblePhase = 2 * M_PI * random.unit();
    const double overshoot = 0.25 + 0.2 * random.unit();
    const int steps = 240;
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double t = start + (2 * M_PI + overshoot) * i / steps;
        const double c = std::cos(t);
        const double s = std::sin(t);
        // Exponent 3: squarer than an ellipse, as a ring round a long zone is drawn.
        const double x = std::copysign(std::cbrt(c * c), c);
        const double y = std::copysign(std::cbrt(s * s), s);
        // The hand drifts outwards as it goes round, so the ends do not meet.
        const double drift = 1.0 + 0.012 * std::sin(3 * t + wobblePhase) + 0.02 * i / steps;
        const QPointF point(centre.x() + a * drift * x, centre.y() + b * drift * y);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// A line struck through the zone from one end to the other, across its lines, slightly bowed.
QPainterPath lineThrough(const QRectF& zone, SampleRandom& random) {
    const bool falling = random.chance(0.5);
    const QPointF from(zone.left() - 0.02 * zone.width(),
                       falling ? zone.top() + 0.25 * zone.height()
                               : zone.bottom() - 0.25 * zone.height());
    const QPointF to(zone.right() + 0.02 * zone.width(), falling
                                                             ? zone.bottom() - 0.2 * zone.height()
                                                             : zone.top() + 0.2 * zone.height());
    const QPointF bow((from.x() + to.x()) / 2,
                      (from.y() + to.y()) / 2 + (random.unit() - 0.5) * 0.6 * zone.height());
    QPainterPath path(from);
    path.quadTo(bow, to);
    return path;
}

} // namespace

QImage markedOverZone(const QImage& page, const QRectF& zone, const ZoneMarks& marks,
                      quint32 seed) {
    QImage result = page.convertToFormat(QImage::Format_RGB32);
    if (!marks.any() || zone.isEmpty())
        return result.convertToFormat(QImage::Format_RGB888);
    SampleRandom random(0x2A9E5ULL ^ seed);
    const double mm = pixelsPerMm(page);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        // Ink and tint lie over the print as a filter does: dark print stays dark.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        if (marks.tint) {
            const QRectF band = zone.adjusted(-1.5 * mm, -1.5 * mm, 1.5 * mm, 1.5 * mm);
            painter.save();
            painter.translate(band.center());
            painter.rotate((random.unit() - 0.5) * 1.5);
            painter.fillRect(
                QRectF(-band.width() / 2, -band.height() / 2, band.width(), band.height()),
                QColor::fromRgb(random.pick(kTints)));
            painter.restore();
        }
        const QRgb ink = random.pick(kPenInks);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(penOf(ink, mm));
        if (marks.penRing)
            painter.drawPath(ringRound(zone, mm, random));
        if (marks.penLine)
            painter.drawPath(lineThrough(zone, random));
    }
    return result.convertToFormat(QImage::Format_RGB888);
}

} // namespace vardelto::docgen
