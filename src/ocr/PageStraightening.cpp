#include "ocr/PageStraightening.h"

#include "ocr/DocumentOutline.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vardelto {

namespace {

// The recogniser and the zone reader read lines askew by a degree or two; turning a page costs
// more than it gains below that.
constexpr double kSmallestTurn = 2.0;
// A text angle is sure when this share of the neighbour directions agree with it (about a tenth
// of that share would agree by chance) and there are enough of them; doubtful from the lower share.
constexpr double kSureAngle = 0.2;
constexpr double kDoubtfulAngle = 0.08;
constexpr int kFewestPairs = 40;
// Sides within this of the picture's axes (and so of each other) leave nothing to straighten.
constexpr double kStraightDegrees = 1.0;

// How far a side runs from the nearest axis, 0–45°.
double offAxis(const QLineF& side) {
    const double degrees = std::fmod(std::abs(side.angle()), 90.0);
    return std::min(degrees, 90.0 - degrees);
}

bool isStraight(const QPolygonF& outline) {
    for (int i = 0; i < 4; ++i) {
        if (offAxis(QLineF(outline[i], outline[(i + 1) % 4])) > kStraightDegrees)
            return false;
    }
    return true;
}

// An outline is the document's when the page's text lies inside it: the marks inside stand in
// lines, those outside (a desk's grain and specks) do not. An outline round a picture on the
// page, or round one page of an open booklet, leaves lines of text outside.
bool holdsTheText(const QPolygonF& outline, const std::vector<QRect>& glyphs) {
    std::vector<QRect> inside;
    std::vector<QRect> outside;
    for (const QRect& g : glyphs)
        (outline.containsPoint(QRectF(g).center(), Qt::OddEvenFill) ? inside : outside)
            .push_back(g);
    const TextAngle within = measureTextAngle(inside);
    const TextAngle beyond = measureTextAngle(outside);
    return within.pairs >= kFewestPairs && within.certainty >= kSureAngle &&
           (beyond.pairs < kFewestPairs || beyond.certainty < kDoubtfulAngle);
}

QImage drawnThrough(const QImage& image, const QTransform& transform, QSize canvas) {
    QImage result(canvas, QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(transform);
        painter.drawImage(0, 0, image);
    }
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    return result;
}

} // namespace

StraighteningChoice chooseStraightening(Pix* grey, const PageGeometry& geometry) {
    // The likely ways, surest first; a doubtful angle is no reason to turn a page that may read
    // as it is, so it only ever comes second.
    std::vector<Straightening> sure;
    std::vector<Straightening> doubtful;
    const std::optional<QPolygonF> outline = findDocumentOutline(grey);
    if (outline && !isStraight(*outline) && holdsTheText(*outline, geometry.glyphs))
        sure.push_back({*outline, 0});
    const TextAngle& angle = geometry.angle;
    if (std::abs(angle.degrees) >= kSmallestTurn && angle.pairs >= kFewestPairs) {
        if (angle.certainty >= kSureAngle)
            sure.push_back({{}, angle.degrees});
        else if (angle.certainty >= kDoubtfulAngle)
            doubtful.push_back({{}, angle.degrees});
    }
    StraighteningChoice choice;
    if (!sure.empty())
        choice.first = sure.front();
    // Then the others, and last the page as it lies.
    sure.insert(sure.end(), doubtful.begin(), doubtful.end());
    sure.push_back({});
    for (const Straightening& way : sure) {
        if (!(way == choice.first)) {
            choice.second = way;
            break;
        }
    }
    return choice;
}

QImage straightenedImage(const QImage& image, const Straightening& how) {
    if (how.outline.size() == 4) {
        const QPolygonF& c = how.outline;
        const double width = std::max(QLineF(c[0], c[1]).length(), QLineF(c[3], c[2]).length());
        const double height = std::max(QLineF(c[0], c[3]).length(), QLineF(c[1], c[2]).length());
        const QSize canvas(std::max(1, int(std::lround(width))),
                           std::max(1, int(std::lround(height))));
        const QPolygonF rectangle({QPointF(0, 0), QPointF(canvas.width(), 0),
                                   QPointF(canvas.width(), canvas.height()),
                                   QPointF(0, canvas.height())});
        QTransform toRectangle;
        if (!QTransform::quadToQuad(c, rectangle, toRectangle))
            return image;
        return drawnThrough(image, toRectangle, canvas);
    }
    if (how.degrees == 0)
        return image;
    // QTransform turns clockwise on the screen for positive angles.
    QTransform turn;
    turn.rotate(-how.degrees);
    const QRectF bounds = turn.mapRect(QRectF(image.rect()));
    turn *= QTransform::fromTranslate(-bounds.left(), -bounds.top());
    return drawnThrough(image, turn,
                        QSize(int(std::ceil(bounds.width())), int(std::ceil(bounds.height()))));
}

} // namespace vardelto
