#include "ocr/DocumentOutline.h"

#include "ocr/LeptonicaPix.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>
#include <vector>

namespace vardelto {

namespace {

// The outline is looked for on a small copy: a document's edges are long, and at this size the
// print, the paper's pattern and the desk's grain blur away while the edges stay.
constexpr int kWorkingSide = 640;
constexpr int kSmoothing = 2; // half the box filter's side
// Least brightness step per pixel of the smoothed copy for an edge: paper against a desk differs
// by far more; paper against paper-white glass does not count.
constexpr double kLeastStep = 6.0;
// Each edge pixel votes for lines within this many degrees of its own direction.
constexpr int kVoteSpread = 3;
constexpr int kMostLines = 24;
// A side is at least this share of the picture's shorter side, and the document at least this
// share of its area.
constexpr double kShortestSide = 0.15;
constexpr double kSmallestArea = 0.08;
// Opposite sides in perspective are parallel within this, neighbouring sides square within this.
constexpr double kParallelSlack = 25.0;
constexpr double kSquareSlack = 30.0;
// Every side must show an edge along this share of its length (a finger may hide the rest).
constexpr double kLeastSupport = 0.45;
// An edge pixel supports a side lying this near it, running its way within this many degrees.
constexpr int kSupportReach = 2;
constexpr double kSupportDegrees = 15.0;
// Corners may lie this share of the picture outside it (a rounded corner cut by the frame).
constexpr double kOutsideSlack = 0.02;

double wrapped(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// The unsigned difference of two directions, 0–180.
double directionGap(double a, double b) {
    const double d = wrapped(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

struct Edges {
    int width = 0;
    int height = 0;
    std::vector<float> strength;  // brightness step per pixel; 0 off the thinned edges
    std::vector<float> direction; // degrees, towards the brighter side

    bool isEdge(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && strength[size_t(y) * width + x] > 0;
    }
    float directionAt(int x, int y) const { return direction[size_t(y) * width + x]; }
};

// Sobel on the smoothed copy, thinned to the ridge of each edge across its direction.
Edges edgesOf(Pix* smooth) {
    Edges edges;
    const int w = pixGetWidth(smooth);
    const int h = pixGetHeight(smooth);
    edges.width = w;
    edges.height = h;
    edges.strength.assign(size_t(w) * h, 0.0f);
    edges.direction.assign(size_t(w) * h, 0.0f);
    const l_uint32* data = pixGetData(smooth);
    const int wpl = pixGetWpl(smooth);
    const auto at = [&](int x, int y) { return int(GET_DATA_BYTE(data + y * wpl, x)); };
    std::vector<float> gradientX(size_t(w) * h, 0.0f);
    std::vector<float> gradientY(size_t(w) * h, 0.0f);
    std::vector<float> magnitude(size_t(w) * h, 0.0f);
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const int gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const int gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            const size_t i = size_t(y) * w + x;
            // Sobel weighs a step of one grey level per pixel as 8.
            gradientX[i] = float(gx) / 8.0f;
            gradientY[i] = float(gy) / 8.0f;
            magnitude[i] = std::sqrt(gradientX[i] * gradientX[i] + gradientY[i] * gradientY[i]);
        }
    }
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = size_t(y) * w + x;
            if (magnitude[i] < kLeastStep)
                continue;
            const int dx = int(std::lround(gradientX[i] / magnitude[i]));
            const int dy = int(std::lround(gradientY[i] / magnitude[i]));
            if (magnitude[i] >= magnitude[size_t(y + dy) * w + x + dx] &&
                magnitude[i] >= magnitude[size_t(y - dy) * w + x - dx]) {
                edges.strength[i] = magnitude[i];
                edges.direction[i] =
                    float(wrapped(std::atan2(gradientY[i], gradientX[i]) * 180.0 / M_PI));
            }
        }
    }
    return edges;
}

// A straight line of the picture: the points p with p · (cos θ, sin θ) = rho, the brighter side
// where that product grows.
struct Line {
    double theta = 0; // degrees
    double rho = 0;
    int votes = 0;

    QPointF normal() const {
        return {std::cos(theta * M_PI / 180.0), std::sin(theta * M_PI / 180.0)};
    }
    double side(const QPointF& p) const { return QPointF::dotProduct(p, normal()) - rho; }
};

// The strongest straight edges, by a Hough transform whose votes follow each pixel's direction.
std::vector<Line> strongestLines(const Edges& edges) {
    const int diagonal = int(std::ceil(std::hypot(edges.width, edges.height)));
    const int rhos = 2 * diagonal + 1;
    std::vector<int> votes(size_t(360) * rhos, 0);
    std::vector<double> cosines(360), sines(360);
    for (int t = 0; t < 360; ++t) {
        cosines[t] = std::cos(t * M_PI / 180.0);
        sines[t] = std::sin(t * M_PI / 180.0);
    }
    for (int y = 0; y < edges.height; ++y) {
        for (int x = 0; x < edges.width; ++x) {
            if (!edges.isEdge(x, y))
                continue;
            const int own = int(std::lround(edges.directionAt(x, y)));
            for (int k = -kVoteSpread; k <= kVoteSpread; ++k) {
                const int t = ((own + k) % 360 + 360) % 360;
                // Never negative with the diagonal added: truncation rounds.
                const int rho = int(x * cosines[t] + y * sines[t] + diagonal + 0.5);
                ++votes[size_t(t) * rhos + rho];
            }
        }
    }
    const int fewest = int(kShortestSide * std::min(edges.width, edges.height) * kLeastSupport);
    std::vector<Line> lines;
    for (int t = 0; t < 360; ++t) {
        for (int r = 0; r < rhos; ++r) {
            const int v = votes[size_t(t) * rhos + r];
            if (v < fewest)
                continue;
            bool highest = true;
            for (int dt = -4; dt <= 4 && highest; ++dt) {
                const int tt = ((t + dt) % 360 + 360) % 360;
                for (int dr = -6; dr <= 6; ++dr) {
                    const int rr = r + dr;
                    if ((dt == 0 && dr == 0) || rr < 0 || rr >= rhos)
                        continue;
                    const int other = votes[size_t(tt) * rhos + rr];
                    // Ties go to the first of equal cells.
                    if (other > v || (other == v && (dt < 0 || (dt == 0 && dr < 0)))) {
                        highest = false;
                        break;
                    }
                }
            }
            if (highest)
                lines.push_back({double(t), double(r - diagonal), v});
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.votes > b.votes; });
    if (lines.size() > size_t(kMostLines))
        lines.resize(kMostLines);
    return lines;
}

std::optional<QPointF> crossing(const Line& a, const Line& b) {
    const QPointF na = a.normal();
    const QPointF nb = b.normal();
    const double determinant = na.x() * nb.y() - na.y() * nb.x();
    if (std::abs(determinant) < 1e-6)
        return std::nullopt;
    return QPointF((a.rho * nb.y() - b.rho * na.y()) / determinant,
                   (na.x() * b.rho - nb.x() * a.rho) / determinant);
}

double signedArea(const QPolygonF& p) {
    double sum = 0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum / 2;
}

bool isConvex(const QPolygonF& p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = p[(i + 1) % 4] - p[i];
        const QPointF b = p[(i + 2) % 4] - p[(i + 1) % 4];
        const double cross = a.x() * b.y() - a.y() * b.x();
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign))
            return false;
        sign = s;
    }
    return true;
}

// How many points along the side from a to b, on the line, lie on an edge running its way.
int supportedPoints(const Edges& edges, const Line& line, QPointF a, QPointF b, int* samples) {
    const double length = QLineF(a, b).length();
    const QPointF normal = line.normal();
    const int count = std::max(1, int(length));
    int supported = 0;
    *samples = 0;
    // The ends stay clear of the corners, which are rounded on cards.
    for (int i = int(0.05 * count); i <= int(0.95 * count); ++i) {
        const QPointF p = a + (b - a) * (double(i) / count);
        ++*samples;
        for (int k = -kSupportReach; k <= kSupportReach; ++k) {
            const int x = int(std::lround(p.x() + k * normal.x()));
            const int y = int(std::lround(p.y() + k * normal.y()));
            if (edges.isEdge(x, y) &&
                directionGap(edges.directionAt(x, y), line.theta) <= kSupportDegrees) {
                ++supported;
                break;
            }
        }
    }
    return supported;
}

struct Candidate {
    QPolygonF corners;
    int support = 0;
};

// The four lines as a document's outline, when they make one: corners in order, a convex
// quadrilateral of some size inside the picture, the paper on the same side of every edge, and
// an edge along most of every side.
std::optional<Candidate> outlineOf(const Edges& edges, const Line (&sides)[4]) {
    QPolygonF corners;
    for (int i = 0; i < 4; ++i) {
        const std::optional<QPointF> corner = crossing(sides[i], sides[(i + 1) % 4]);
        if (!corner)
            return std::nullopt;
        corners << *corner;
    }
    const double w = edges.width;
    const double h = edges.height;
    const double slack = kOutsideSlack * std::max(w, h);
    for (const QPointF& c : corners) {
        if (c.x() < -slack || c.y() < -slack || c.x() > w + slack || c.y() > h + slack)
            return std::nullopt;
    }
    if (!isConvex(corners) || std::abs(signedArea(corners)) < kSmallestArea * w * h)
        return std::nullopt;
    const QPointF middle = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
    const bool paperLighter = sides[0].side(middle) > 0;
    Candidate candidate{corners, 0};
    const double shortest = kShortestSide * std::min(w, h);
    for (int i = 0; i < 4; ++i) {
        // Side i runs between the corners it shares with its neighbours.
        const QPointF from = corners[(i + 3) % 4];
        const QPointF to = corners[i];
        if ((sides[i].side(middle) > 0) != paperLighter || QLineF(from, to).length() < shortest)
            return std::nullopt;
        int samples = 0;
        const int supported = supportedPoints(edges, sides[i], from, to, &samples);
        if (supported < kLeastSupport * samples)
            return std::nullopt;
        candidate.support += supported;
    }
    return candidate;
}

// The corners from the one whose side to the next runs most nearly left to right, clockwise as
// the picture shows them.
QPolygonF inReadingOrder(QPolygonF corners) {
    if (signedArea(corners) < 0)
        std::reverse(corners.begin(), corners.end());
    int first = 0;
    double best = -2;
    for (int i = 0; i < 4; ++i) {
        const QLineF side(corners[i], corners[(i + 1) % 4]);
        const double across = side.dx() / std::max(side.length(), 1e-9);
        if (across > best) {
            best = across;
            first = i;
        }
    }
    QPolygonF ordered;
    for (int i = 0; i < 4; ++i)
        ordered << corners[(first + i) % 4];
    return ordered;
}

} // namespace

std::optional<QPolygonF> findDocumentOutline(Pix* grey) {
    if (!grey || pixGetDepth(grey) != 8)
        return std::nullopt;
    const int longSide = std::max(pixGetWidth(grey), pixGetHeight(grey));
    const double factor = std::min(1.0, double(kWorkingSide) / longSide);
    const PixPtr small = scaled(grey, factor);
    if (std::min(pixGetWidth(small.get()), pixGetHeight(small.get())) < 8 * kSmoothing)
        return std::nullopt;
    const PixPtr smooth(pixBlockconvGray(small.get(), nullptr, kSmoothing, kSmoothing));
    if (!smooth)
        return std::nullopt;
    const Edges edges = edgesOf(smooth.get());
    const std::vector<Line> lines = strongestLines(edges);

    // Pairs of lines facing each other across the paper, then two such pairs square to each
    // other: every outline the strongest edges make, the best supported kept.
    std::vector<std::pair<int, int>> opposite;
    for (int a = 0; a < int(lines.size()); ++a)
        for (int b = a + 1; b < int(lines.size()); ++b)
            if (directionGap(lines[a].theta, lines[b].theta) >= 180.0 - kParallelSlack)
                opposite.emplace_back(a, b);
    std::optional<Candidate> best;
    for (size_t p = 0; p < opposite.size(); ++p) {
        for (size_t q = p + 1; q < opposite.size(); ++q) {
            const Line& a1 = lines[opposite[p].first];
            const Line& a2 = lines[opposite[p].second];
            const Line& b1 = lines[opposite[q].first];
            const Line& b2 = lines[opposite[q].second];
            if (std::abs(directionGap(a1.theta, b1.theta) - 90.0) > kSquareSlack)
                continue;
            const Line sides[4] = {a1, b1, a2, b2};
            const std::optional<Candidate> candidate = outlineOf(edges, sides);
            if (candidate && (!best || candidate->support > best->support))
                best = candidate;
        }
    }
    if (!best)
        return std::nullopt;
    QPolygonF corners;
    for (const QPointF& c : best->corners)
        corners << c / factor;
    return inReadingOrder(corners);
}

} // namespace vardelto
