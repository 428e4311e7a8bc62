/*
 * Paints what lies behind and beside a page's texts: the tinted page with faint waves, the
 * textured band behind the zone, and a grey portrait. Lengths are worked out in millimetres and
 * scaled by `pixelsPerMm`, except the portrait's rectangle, which comes in pixels. The page
 * background fills the whole page and so has to be drawn first, with the band and the portrait on
 * top. The band takes its random choices from one generator that is handed on to the texture and
 * wave helpers. Clips are set between save and restore, so they do not reach later drawing.
 */
#include "PageArt.h"
#include "SampleRandom.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace vardelto::docgen {

namespace {

// Both backgrounds use this outline, so they end at the same corners. A radius of 0 gives a plain
// rectangle.
QPainterPath pageOutline(double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm) {
    const QRectF page(0, 0, pageMm.width() * pixelsPerMm, pageMm.height() * pixelsPerMm);
    const double radius = cornerRadiusMm * pixelsPerMm;
    QPainterPath outline;
    outline.addRoundedRect(page, radius, radius);
    return outline;
}

// `colour` moved towards white by `share` (0: itself, 1: white).
QColor lightened(const QColor& colour, double share) {
    // A channel of 100 with a share of 0.8 becomes 100 + 155 · 0.8 = 224. Shares from 0 to 1 keep
    // the result within 255.
    const auto channel = [share](int value) {
        return int(std::lround(value + (255 - value) * share));
    };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

// Value noise: random grey cells `cellPixels` wide, drawn smoothly enlarged and multiplied into
// what is there, so the band looks like a faint printed photo rather than a flat tint.
void drawTexture(QPainter& painter, const QRectF& band, double cellPixels, double depth,
                 SampleRandom& random) {
    // The extra cell carries the grid past the band's far edges: 100 pixels with cells of 30 give
    // 5 columns, 150 pixels wide. Two cells are the least that can be blended into each other.
    const int columns = std::max(2, int(std::ceil(band.width() / cellPixels)) + 1);
    const int rows = std::max(2, int(std::ceil(band.height() / cellPixels)) + 1);
    QImage cells(columns, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // With a depth of 0.16 and a draw between 0 and 1, grey stays between 214 and 255.
            // Multiplying by it can only darken, and white leaves the band as it was.
            const int grey = int(std::lround(255 * (1.0 - depth * random.unit())));
            cells.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // The target is larger than the band so that the cells stay square; the caller's clip cuts off
    // the surplus.
    painter.drawImage(QRectF(band.topLeft(), QSizeF(columns * cellPixels, rows * cellPixels)),
                      cells);
    painter.restore();
}

// Two families of interlaced waves across the band, the second in counter-phase.
void drawGuilloche(QPainter& painter, double pixelsPerMm, const QRectF& bandMm,
                   const QColor& colour, SampleRandom& random) {
    // Each draw moves the generator on, so adding or reordering one changes the curves for
    // existing seeds.
    const double spacing = 0.9 + 0.5 * random.unit();
    const double longWave = bandMm.width() / (2.0 + 3.0 * random.unit());
    const double shortWave = 2.5 + 3.0 * random.unit();
    const double amplitude = 0.6 + 0.8 * random.unit();
    const double phase = 2 * M_PI * random.unit();
    painter.save();
    painter.setPen(QPen(colour, (0.09 + 0.06 * random.unit()) * pixelsPerMm));
    painter.setBrush(Qt::NoBrush);
    for (const double direction : {1.0, -1.0}) {
        // The amplitude is at most 1.4 mm and the short wave adds 0.35 of it, 1.89 mm in all.
        // Starting and ending 2 mm outside the band therefore leaves no bare strip at its edges.
        for (double y0 = bandMm.top() - 2.0; y0 < bandMm.bottom() + 2.0; y0 += spacing) {
            QPainterPath wave;
            for (double x = bandMm.left(); x <= bandMm.right() + 0.4; x += 0.4) {
                // The y0 terms shift the phase from line to line, so neighbouring curves draw
                // together and apart instead of running parallel. `direction` turns only the long
                // wave round; the short one is the same in both families.
                const double y =
                    y0 +
                    amplitude * std::sin(direction * 2 * M_PI * x / longWave + phase + y0 * 0.9) +
                    0.35 * amplitude * std::sin(2 * M_PI * x / shortWave + y0);
                const QPointF point(x * pixelsPerMm, y * pixelsPerMm);
                // An exact comparison works here because x was set to this very value and has not
                // yet been stepped.
                if (x == bandMm.left())
                    wave.moveTo(point);
                else
                    wave.lineTo(point);
            }
            painter.drawPath(wave);
        }
    }
    painter.restore();
}

} // namespace

void drawPageBackground(QPainter& painter, double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm,
                        const QColor& tint, double patternBottomMm) {
    const QRectF page(0, 0, pageMm.width() * pixelsPerMm, pageMm.height() * pixelsPerMm);
    const QPainterPath outline = pageOutline(pixelsPerMm, pageMm, cornerRadiusMm);
    painter.fillPath(outline, tint);

    painter.save();
    painter.setClipPath(outline);
    // Intersecting keeps the rounded outline in force; replacing the clip would let the waves run
    // over the corners.
    painter.setClipRect(QRectF(0, 0, page.width(), patternBottomMm * pixelsPerMm),
                        Qt::IntersectClip);
    painter.setPen(QPen(tint.darker(108), 0.14 * pixelsPerMm));
    // 3.2 waves fit across the page, so one is about 39 mm long on a page 125 mm wide.
    const double waveLength = pageMm.width() / 3.2;
    // A wave swings up to 2.2 mm from y0, so lines starting below the pattern's bottom can still
    // reach into it. The clip trims the rest.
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

void drawZoneBackground(QPainter& painter, double pixelsPerMm, QSizeF pageMm, double cornerRadiusMm,
                        double bandTopMm, const QColor& tint, const QColor& accent, quint64 seed) {
    SampleRandom random(0x6A11E0C4EULL ^ seed);
    const QRectF bandMm(0, bandTopMm, pageMm.width(), pageMm.height() - bandTopMm);
    const QRectF band(bandMm.topLeft() * pixelsPerMm, bandMm.size() * pixelsPerMm);
    painter.save();
    painter.setClipPath(pageOutline(pixelsPerMm, pageMm, cornerRadiusMm));
    painter.setClipRect(band, Qt::IntersectClip);

    // The gradient runs from a light wash of the accent to the page's tint, in any direction.
    const double angle = 2 * M_PI * random.unit();
    const QPointF centre = band.center();
    // Half the band's size, turned by the angle: at 0 the gradient runs across the full width, at
    // a quarter turn from top to bottom. Beyond its two ends the end colours simply continue.
    const QPointF reach(std::cos(angle) * band.width() / 2, std::sin(angle) * band.height() / 2);
    QLinearGradient gradient(centre - reach, centre + reach);
    gradient.setColorAt(0, lightened(accent, 0.80 + 0.08 * random.unit()));
    gradient.setColorAt(1, tint);
    painter.fillRect(band, gradient);

    // Coarse cells of 3 to 5 mm come first, then a weaker grain of 0.8 to 1.4 mm. The two
    // multiply, so at their darkest they leave 0.84 · 0.92, about 77% of the gradient's
    // brightness.
    drawTexture(painter, band, (3.0 + 2.0 * random.unit()) * pixelsPerMm,
                0.10 + 0.06 * random.unit(), random);
    drawTexture(painter, band, (0.8 + 0.6 * random.unit()) * pixelsPerMm,
                0.04 + 0.04 * random.unit(), random);
    drawGuilloche(painter, pixelsPerMm, bandMm, lightened(accent, 0.55 + 0.12 * random.unit()),
                  random);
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
    // The ellipse's centre lies below the photo, so only its top 0.22 of the height shows; the
    // clip removes the rest.
    shoulders.addEllipse(QPointF(photo.center().x(), photo.bottom() + 0.12 * h), 0.46 * w,
                         0.34 * h);
    painter.fillPath(shoulders, figure);
    painter.fillRect(QRectF(photo.center().x() - 0.1 * w, photo.top() + 0.5 * h, 0.2 * w, 0.2 * h),
                     figure);
    QPainterPath head;
    head.addEllipse(QPointF(photo.center().x(), photo.top() + 0.4 * h), 0.22 * w, 0.25 * h);
    painter.fillPath(head, figure);
    painter.restore();
    // Drawn after the restore, since the clip would cut away the outer half of the frame's line.
    // The pen set here stays on the painter.
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.15 * pixelsPerMm));
    painter.drawRect(photo);
}

} // namespace vardelto::docgen
