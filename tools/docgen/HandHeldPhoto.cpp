/*
 * Places a page image on a drawn desk as if photographed by hand, with a shadow, a position off
 * the middle and, on request, a finger over one side. photographed first draws a wooden or
 * speckled desk, then works out where the page goes, paints it clipped to its rounded outline, and
 * hands back the transform used so that positions on the page can still be followed. All chance
 * comes from one random stream passed through the helpers in turn, so adding or removing a single
 * draw changes everything drawn after it.
 */
#include "HandHeldPhoto.h"
#include "SampleRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vardelto::docgen {

namespace {

// Smooth noise: random values on a coarse grid, blended between its points.
class ValueNoise {
public:
    // Two extra grid points per direction give the last pixel a neighbour on both sides. A width
    // of 1000 with cells of 180 has 7 columns, and pixel 999 falls between columns 5 and 6.
    ValueNoise(QSize size, double cell, SampleRandom& random)
        : m_cell(cell)
        , m_columns(int(size.width() / cell) + 2)
        , m_rows(int(size.height() / cell) + 2)
        , m_values(size_t(m_columns) * m_rows) {
        for (double& value : m_values)
            value = random.unit() * 2 - 1;
    }

    // Finds the cell around the point and blends its four corners, first along x and then along y.
    // With cells of 40, x = 50 lies at 1.25, so column 1 is blended with column 2 at a smoothed
    // weight of 0.156. The clamp keeps the right and lower neighbours inside the grid.
    double at(double x, double y) const {
        const double gx = x / m_cell;
        const double gy = y / m_cell;
        const int x0 = std::clamp(int(gx), 0, m_columns - 2);
        const int y0 = std::clamp(int(gy), 0, m_rows - 2);
        const double fx = smooth(gx - x0);
        const double fy = smooth(gy - y0);
        const double top = value(x0, y0) * (1 - fx) + value(x0 + 1, y0) * fx;
        const double bottom = value(x0, y0 + 1) * (1 - fx) + value(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

private:
    // The curve is flat at 0 and 1, so neighbouring cells join without a visible crease.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const { return m_values[size_t(y) * m_columns + x]; }

    // The order of these members matters: they are initialised as declared, and the size of
    // m_values is computed from the column and row counts.
    double m_cell;
    int m_columns;
    int m_rows;
    std::vector<double> m_values;
};

// Clamping is needed because shading can push a channel past 255, and a plain cast would wrap it
// round to a dark value.
quint8 toByte(double value) {
    return quint8(std::clamp(std::lround(value), 0L, 255L));
}

// A wooden desk: grain in bands along one direction, wavy, in a brown of its own.
QImage woodDesk(QSize size, SampleRandom& random) {
    const QColor base = QColor::fromHsvF(0.06 + 0.04 * random.unit(), 0.45 + 0.25 * random.unit(),
                                         0.35 + 0.3 * random.unit());
    // The grain runs along x or along y, turned by up to 0.3 radians, about 17 degrees, either
    // way.
    const double angle = (random.unit() - 0.5) * 0.6 + (random.chance(0.5) ? 0 : M_PI / 2);
    const double period = 14 + 16 * random.unit();
    const ValueNoise bend(size, 180, random);
    const ValueNoise streaks(size, 40, random);
    QImage desk(size, QImage::Format_RGB32);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(desk.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Distance across the grain: at angle 0 it is simply y, so the bands run horizontally.
            // The slow noise then shifts them by up to 2.5 bands, which makes them wavy.
            const double across = -x * s + y * c;
            const double grain =
                std::sin(2 * M_PI * (across / period + 2.5 * bend.at(x, y))) * 0.5 + 0.5;
            // The terms add up to between about 0.68 and 1.06 of the base colour, the last one
            // being a fine grain of its own for each pixel.
            const double shade =
                0.78 + 0.18 * grain + 0.08 * streaks.at(x, y) + 0.04 * (random.unit() - 0.5);
            line[x] = qRgb(toByte(base.red() * shade), toByte(base.green() * shade),
                           toByte(base.blue() * shade));
        }
    }
    return desk;
}

// A stone or composite desk: grey clouds and dark and light specks, each a few pixels wide.
QImage speckledDesk(QSize size, SampleRandom& random) {
    const double level = 70 + 90 * random.unit();
    // The low saturation, at most 0.12, leaves the stone close to grey with a faint cast.
    const QColor hue = QColor::fromHsvF(random.unit(), 0.12 * random.unit(), 1.0);
    const ValueNoise clouds(size, 220, random);
    const ValueNoise grain(size, 5, random);
    QImage desk(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(desk.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double speck = grain.at(x, y);
            double value = level * (1 + 0.18 * clouds.at(x, y));
            // Only the extremes of the fine noise become specks. At a value of 100 a dark speck
            // gets 45 and a light one 160; the rest keep the cloud shade.
            if (speck > 0.6)
                value *= 0.45;
            else if (speck < -0.7)
                value = std::min(255.0, value * 1.6);
            value += 10 * (random.unit() - 0.5);
            line[x] = qRgb(toByte(value * hue.redF()), toByte(value * hue.greenF()),
                           toByte(value * hue.blueF()));
        }
    }
    return desk;
}

// Cards and passport pages have corners rounded about this much.
constexpr double kCornerMm = 3.0;

const QRgb kSkins[] = {qRgb(233, 190, 160), qRgb(205, 150, 115), qRgb(160, 110, 80),
                       qRgb(110, 75, 55)};

// A finger pressing the page down over its left or right side (as the page lies), a fifth to
// two fifths down it: far from the zone, which lies along the page's foot.
void drawFinger(QPainter& painter, const QPolygonF& page, double mm, SampleRandom& random) {
    // Expects the corners in the order top left, top right, bottom right, bottom left, as
    // photographed passes them. Both sides are taken from top to bottom of the page, so this also
    // holds for a turned page.
    const bool left = random.chance(0.5);
    const QPointF top = left ? page[0] : page[1];
    const QPointF bottom = left ? page[3] : page[2];
    const QPointF onSide = top + (bottom - top) * (0.2 + 0.2 * random.unit());
    // Outwards: away from the page's middle, across the side.
    const QPointF middle = (page[0] + page[1] + page[2] + page[3]) / 4;
    // The normal points the same way for both sides, so it is outward for only one of them. On an
    // upright page it points right, which is inward for the left side. The comparison with the
    // direction from the page's middle turns it round where needed.
    const QLineF side(top, bottom);
    QLineF normal = side.normalVector();
    normal.setLength(1);
    QPointF outwards = normal.p2() - normal.p1();
    if (QPointF::dotProduct(outwards, onSide - middle) < 0)
        outwards = -outwards;
    // Painter angles grow clockwise with y pointing down, just as atan2 gives them for these
    // coordinates, so no change of sign is needed. The finger may lean up to 20 degrees either
    // way.
    const double direction =
        std::atan2(outwards.y(), outwards.x()) * 180 / M_PI + (random.unit() - 0.5) * 40;
    const double width = (15 + 3 * random.unit()) * mm;
    const double length = 140 * mm;
    const double reach = (7 + 5 * random.unit()) * mm; // how far it lies over the page

    const QRgb skin = random.pick(kSkins);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(onSide);
    painter.rotate(direction);
    // In the turned system the origin lies on the page's side and x points outwards, so the tip is
    // at -reach. Of the 140 mm, 7 to 12 lie over the page and the rest points away from it.
    const QRectF finger(-reach, -width / 2, length, width);
    // Its shadow on the page, then the finger shaded round, then the nail at its tip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(finger.translated(0.12 * width, 0.18 * width), width / 2, width / 2);
    // The gradient runs across the finger, lighter near the middle and darker at both edges, which
    // makes it look round.
    QLinearGradient round(0, -width / 2, 0, width / 2);
    const QColor flesh = QColor::fromRgb(skin);
    round.setColorAt(0, flesh.darker(145));
    round.setColorAt(0.4, flesh.lighter(108));
    round.setColorAt(1, flesh.darker(160));
    painter.setBrush(round);
    painter.drawRoundedRect(finger, width / 2, width / 2);
    painter.setBrush(flesh.lighter(125));
    painter.drawRoundedRect(QRectF(-reach + 0.12 * width, -0.3 * width, 0.6 * width, 0.6 * width),
                            0.25 * width, 0.25 * width);
    painter.restore();
}

} // namespace

// pageToImage maps page pixels to the given image, and page is the size in those pixels.
// imageToPhoto may be null when the caller does not need the placement.
QImage photographed(const QImage& image, const QTransform& pageToImage, const QSizeF& page,
                    const HandHeldPhoto& photo, quint32 seed, QTransform* imageToPhoto) {
    SampleRandom random(0x9407ULL ^ seed);
    QImage result =
        random.chance(0.5) ? woodDesk(photo.frame, random) : speckledDesk(photo.frame, random);
    // An image without a stored resolution is taken as 300 dpi, about 11.8 dots per millimetre.
    const double dotsPerMm =
        image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 300 / 25.4;
    QPainterPath pageShape;
    pageShape.addRoundedRect(QRectF(QPointF(0, 0), page), kCornerMm * dotsPerMm,
                             kCornerMm * dotsPerMm);
    const QPainterPath pageInImage = pageToImage.map(pageShape);
    // The page fills most of the frame across its narrower room and lies off the middle.
    const QRectF bounds = pageInImage.boundingRect();
    const double share = 0.68 + 0.14 * random.unit();
    // The tighter direction sets the scale. Bounds of 1000 by 1400 in a frame of 2000 by 3000 fit
    // twice across, so a share of 0.7 gives a scale of 1.4.
    const double scale = share * std::min(photo.frame.width() / bounds.width(),
                                          photo.frame.height() / bounds.height());
    // The page takes at most 0.82 of either direction, so there is room left in both. The offset
    // uses 15 to 85 percent of it, which keeps the page off the frame's edges.
    const double roomX = photo.frame.width() - scale * bounds.width();
    const double roomY = photo.frame.height() - scale * bounds.height();
    const QPointF offset(roomX * (0.15 + 0.7 * random.unit()),
                         roomY * (0.15 + 0.7 * random.unit()));
    // Qt applies the factors from left to right: the bounds move to the origin, are scaled there
    // and then shifted into place. Another order would scale the offset too.
    const QTransform placement = QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                                 QTransform::fromScale(scale, scale) *
                                 QTransform::fromTranslate(offset.x(), offset.y());
    // A polygon made from a rectangle repeats its first point at the end, so only the first four
    // are kept.
    const QPolygonF corners =
        (pageToImage * placement).map(QPolygonF(QRectF(QPointF(0, 0), page))).mid(0, 4);
    const QPainterPath outline = placement.map(pageInImage);
    const double mm = dotsPerMm * scale;
    {
        QPainter painter(&result);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // A soft shadow where the page stands off the desk.
        painter.setPen(Qt::NoPen);
        // The shadow has to be drawn before the clip is set, as the part that shows lies outside
        // the page's outline.
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawPath(outline.translated(0.6 * mm, 0.9 * mm));
        // The outline is already in photo pixels, so the clip is set before the placement
        // transform. It also keeps whatever the image holds beyond the page from covering the
        // desk.
        painter.setClipPath(outline);
        painter.setTransform(placement);
        painter.drawImage(0, 0, image);
        painter.resetTransform();
        // The finger reaches past the page and its corners are in photo pixels, so both the clip
        // and the transform must be gone before it is drawn.
        painter.setClipping(false);
        if (photo.finger)
            drawFinger(painter, corners, mm, random);
    }
    // This is only the step from image to photo. Page positions need pageToImage applied first, as
    // for the corners above.
    if (imageToPhoto)
        *imageToPhoto = placement;
    result = result.convertToFormat(QImage::Format_RGB888);
    // The resolution follows the scale, so millimetres stay right for later steps: 11.811 dots per
    // millimetre at a scale of 1.4 gives 16535 per metre.
    const int dotsPerMetre = int(std::lround(dotsPerMm * scale * 1000));
    result.setDotsPerMeterX(dotsPerMetre);
    result.setDotsPerMeterY(dotsPerMetre);
    return result;
}

} // namespace vardelto::docgen
