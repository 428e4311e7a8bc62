#include "ocr/PageStraightening.h"

#include "ocr/DocumentOutline.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>
#include <limits>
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
// Sides within this of the picture's axes (and so of each other) leave nothing to straighten ...
constexpr double kStraightDegrees = 1.0;
// ... unless the document fills less than this share of the picture: the rest is desk, which
// costs the recogniser time and gives it nothing.
constexpr double kFillingShare = 0.8;
// Marks this many letter heights outside an outline are no part of its edge.
constexpr double kEdgeInLetters = 2.0;
// Fewer letter-like marks than this outside an outline, and fewer than a twentieth of those
// inside, are strays: a finger's nail, a speck.
constexpr size_t kFewestStrayLetters = 12;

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

double areaOf(const QPolygonF& p) {
    double sum = 0;
    for (int i = 0; i < p.size(); ++i)
        sum += p[i].x() * p[(i + 1) % p.size()].y() - p[(i + 1) % p.size()].x() * p[i].y();
    return std::abs(sum) / 2;
}

// Whether cutting the document out along its outline changes anything worth the cost.
bool worthCutting(const QPolygonF& outline, Pix* grey) {
    const double picture = double(pixGetWidth(grey)) * pixGetHeight(grey);
    return !isStraight(outline) || areaOf(outline) < kFillingShare * picture;
}

double distanceToSegment(const QPointF& p, const QLineF& segment) {
    const QPointF along = segment.p2() - segment.p1();
    const double squared = QPointF::dotProduct(along, along);
    const double t =
        squared > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), along) / squared, 0.0, 1.0)
                    : 0.0;
    return QLineF(p, segment.p1() + t * along).length();
}

double distanceToOutline(const QPointF& p, const QPolygonF& outline) {
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i)
        nearest = std::min(nearest, distanceToSegment(p, QLineF(outline[i], outline[(i + 1) % 4])));
    return nearest;
}

// Letters and digits of print about this tall, not a desk's specks or a grain's thin streaks.
bool isLetterLike(const QRect& mark, double letterHeight) {
    const int longSide = std::max(mark.width(), mark.height());
    return longSide >= 0.5 * letterHeight && longSide <= 2 * letterHeight &&
           std::min(mark.width(), mark.height()) >= 0.3 * longSide;
}

// An outline is the document's when the page's text lies inside it: the letters inside stand
// in lines, the marks outside (a desk's grain and specks) do not. An outline round a picture on
// the page, or round one page of an open booklet, leaves lines of text outside. The marks along
// the outline itself are the document's edge broken up against the desk, and count neither way.
bool holdsTheText(const QPolygonF& outline, const std::vector<QRect>& glyphs) {
    std::vector<QRect> inside;
    std::vector<QRect> outside;
    std::vector<int> sizes;
    for (const QRect& g : glyphs) {
        if (outline.containsPoint(QRectF(g).center(), Qt::OddEvenFill)) {
            inside.push_back(g);
            sizes.push_back(std::max(g.width(), g.height()));
        } else {
            outside.push_back(g);
        }
    }
    if (sizes.empty())
        return false;
    // The document's own print sets the size of a letter.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const double letter = sizes[sizes.size() / 2];
    const auto notLetterLike = [&](const QRect& g) { return !isLetterLike(g, letter); };
    std::erase_if(inside, notLetterLike);
    std::erase_if(outside, [&](const QRect& g) {
        return notLetterLike(g) ||
               distanceToOutline(QRectF(g).center(), outline) <= kEdgeInLetters * letter;
    });
    const TextAngle within = measureTextAngle(inside);
    if (within.pairs < kFewestPairs || within.certainty < kSureAngle)
        return false;
    // Hardly any letters outside are strays. More are text left out (an outline along the
    // portrait's edge cuts off the zone's first characters) unless, many, they stand in no lines,
    // as a desk's specks do.
    if (outside.size() < std::max(kFewestStrayLetters, inside.size() / 20))
        return true;
    const TextAngle beyond = measureTextAngle(outside);
    return beyond.pairs > 0 && beyond.certainty < kDoubtfulAngle;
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
    if (outline && worthCutting(*outline, grey) && holdsTheText(*outline, geometry.glyphs))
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
