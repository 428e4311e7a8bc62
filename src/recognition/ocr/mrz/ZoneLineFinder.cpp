#include "recognition/ocr/mrz/ZoneLineFinder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vardelto::mrz {

namespace {

// OCR-B capitals, digits and the filler are all nearly as tall as the capitals and 0.45–0.8 as
// wide as tall; at 10 characters to the inch the pitch is 1.05–1.3 capital heights. Centres
// of neighbours are therefore 0.75–1.75 of a mark's height apart.
constexpr int kSmallestCharacter = 8;
constexpr double kNearestNeighbour = 0.75;
constexpr double kFarthestNeighbour = 1.75;
constexpr double kNeighbourRise = 0.25;    // of the height, skew and digit overshoot together
constexpr double kHeightRatio = 1.35;      // neighbours' heights differ at most this much
constexpr int kShortestSegment = 5;        // chains shorter than this are not kept
constexpr double kLargestSegmentGap = 5.0; // pitches between segments of one line
// A run of fillers is some 20% lower than a run of digits.
constexpr double kSegmentHeightAgreement = 0.3;
constexpr double kSegmentPitchAgreement = 0.1;
constexpr double kLargestGridResidual = 0.12; // of the pitch, root mean square
constexpr double kSteepestSlope = 0.07;       // about 4 degrees
constexpr double kBand = 0.45;                // of the mark height, around the centre line
constexpr double kSmallestPiece = 0.25;       // of the mark height: smaller marks are dust
constexpr double kExtensionMark = 0.5;        // a mark that extends a line at its ends
constexpr int kLongestExtension = 3;

struct Mark {
    double cx = 0;
    double cy = 0;
    double h = 0;
    int box = 0;
};

bool looksLikeCharacter(const QRect& r) {
    return r.height() >= kSmallestCharacter && r.width() >= 0.2 * r.height() &&
           r.width() <= 1.1 * r.height();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// For each mark (sorted by x), the index of its right neighbour on the same line, or -1.
std::vector<int> rightNeighbours(const std::vector<Mark>& marks) {
    std::vector<int> next(marks.size(), -1);
    std::vector<int> previous(marks.size(), -1);
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& a = marks[i];
        int best = -1;
        double bestDistance = 0;
        for (size_t j = i + 1; j < marks.size() && marks[j].cx - a.cx <= kFarthestNeighbour * a.h;
             ++j) {
            const Mark& b = marks[j];
            const double dx = b.cx - a.cx;
            const double dy = std::abs(b.cy - a.cy);
            if (dx < kNearestNeighbour * a.h || dy > kNeighbourRise * a.h)
                continue;
            if (b.h > a.h * kHeightRatio || a.h > b.h * kHeightRatio)
                continue;
            const double distance = dx + 2 * dy;
            if (best < 0 || distance < bestDistance) {
                best = int(j);
                bestDistance = distance;
            }
        }
        if (best < 0)
            continue;
        // Two marks claiming one neighbour: the nearer keeps it.
        const int rival = previous[best];
        if (rival >= 0) {
            if (marks[best].cx - marks[rival].cx <= marks[best].cx - a.cx)
                continue;
            next[rival] = -1;
        }
        next[i] = best;
        previous[best] = int(i);
    }
    return next;
}

struct Segment {
    std::vector<int> marks; // indices into the mark list, left to right
    double pitch = 0;
    double height = 0;
    double startX = 0;
    double endX = 0;
    double centreY = 0; // line fit y = centreY + slope * x
    double slope = 0;
};

void fitLine(const std::vector<Mark>& marks, const std::vector<int>& members, double& centreY,
             double& slope) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int m : members) {
        sx += marks[m].cx;
        sy += marks[m].cy;
        sxx += marks[m].cx * marks[m].cx;
        sxy += marks[m].cx * marks[m].cy;
    }
    const double n = double(members.size());
    const double denominator = n * sxx - sx * sx;
    slope = denominator > 0 ? (n * sxy - sx * sy) / denominator : 0;
    centreY = (sy - slope * sx) / n;
}

Segment segmentOf(const std::vector<Mark>& marks, std::vector<int> members) {
    Segment s;
    std::vector<double> steps;
    std::vector<double> heights;
    for (size_t i = 0; i < members.size(); ++i) {
        heights.push_back(marks[members[i]].h);
        if (i > 0)
            steps.push_back(marks[members[i]].cx - marks[members[i - 1]].cx);
    }
    s.pitch = median(steps);
    s.height = median(heights);
    s.startX = marks[members.front()].cx;
    s.endX = marks[members.back()].cx;
    fitLine(marks, members, s.centreY, s.slope);
    s.marks = std::move(members);
    return s;
}

// Whether `b` continues `a` to the right: same size and pitch, on a's line, a whole number of
// pitches after it.
bool continues(const Segment& a, const Segment& b) {
    const double gap = b.startX - a.endX;
    if (gap < 0.5 * a.pitch || gap > kLargestSegmentGap * a.pitch)
        return false;
    if (std::abs(b.height / a.height - 1) > kSegmentHeightAgreement ||
        std::abs(b.pitch / a.pitch - 1) > kSegmentPitchAgreement)
        return false;
    if (std::abs(b.centreY + b.slope * b.startX - (a.centreY + a.slope * b.startX)) >
        0.3 * a.height)
        return false;
    const double cells = gap / a.pitch;
    return std::abs(cells - std::round(cells)) < 0.3;
}

std::vector<std::vector<int>> joinedSegments(const std::vector<Mark>& marks,
                                             std::vector<Segment> segments) {
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.startX < b.startX; });
    std::vector<bool> taken(segments.size(), false);
    std::vector<std::vector<int>> lines;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (taken[i])
            continue;
        Segment current = segments[i];
        std::vector<int> members = current.marks;
        for (size_t j = i + 1; j < segments.size(); ++j) {
            if (taken[j] || !continues(current, segments[j]))
                continue;
            taken[j] = true;
            members.insert(members.end(), segments[j].marks.begin(), segments[j].marks.end());
            current = segmentOf(marks, members);
        }
        lines.push_back(std::move(members));
    }
    return lines;
}

struct GridFit {
    double origin = 0; // centre x of cell 0
    double pitch = 0;
    double residual = 0;
};

// Least squares of x = origin + pitch * cell, the cells counted from the first mark.
GridFit fitGrid(const std::vector<Mark>& marks, const std::vector<int>& members, double pitch) {
    GridFit fit{marks[members.front()].cx, pitch, 0};
    for (int round = 0; round < 2; ++round) {
        double sk = 0, sx = 0, skk = 0, skx = 0;
        for (int m : members) {
            const double k = std::round((marks[m].cx - fit.origin) / fit.pitch);
            sk += k;
            sx += marks[m].cx;
            skk += k * k;
            skx += k * marks[m].cx;
        }
        const double n = double(members.size());
        const double denominator = n * skk - sk * sk;
        if (denominator <= 0)
            return fit;
        const double newPitch = (n * skx - sk * sx) / denominator;
        fit.origin = (sx - newPitch * sk) / n;
        fit.pitch = newPitch;
    }
    double squares = 0;
    for (int m : members) {
        const double k = std::round((marks[m].cx - fit.origin) / fit.pitch);
        const double off = marks[m].cx - fit.origin - k * fit.pitch;
        squares += off * off;
    }
    fit.residual = std::sqrt(squares / double(members.size())) / fit.pitch;
    return fit;
}

// Every mark near the line, put into the cells of the grid; the line grows over marks at its
// ends that stand on the grid.
GridLine placeInk(const std::vector<QRect>& boxes, const GridFit& grid, double centreY,
                  double slope, double height, int firstCell, int lastCell) {
    const int margin = kLongestExtension;
    const int cells = lastCell - firstCell + 1 + 2 * margin;
    std::vector<QRect> ink(cells);
    std::vector<bool> solid(cells, false);
    const double left = grid.origin + (firstCell - margin - 0.5) * grid.pitch;
    const double right = grid.origin + (lastCell + margin + 0.5) * grid.pitch;
    for (const QRect& box : boxes) {
        const double cx = box.x() + box.width() / 2.0;
        const double cy = box.y() + box.height() / 2.0;
        if (cx < left || cx > right || box.height() > 1.4 * height)
            continue;
        if (std::max(box.width(), box.height()) < kSmallestPiece * height)
            continue;
        if (std::abs(cy - (centreY + slope * cx)) > kBand * height)
            continue;
        if (box.width() <= 1.2 * grid.pitch) {
            const int c = int(std::floor((cx - left) / grid.pitch));
            if (c >= 0 && c < cells) {
                ink[c] = ink[c].united(box);
                solid[c] = solid[c] || box.height() >= kExtensionMark * height;
            }
            continue;
        }
        // A mark wider than a cell (touching characters) is shared among the cells it covers.
        const int from = std::max(int(std::floor((box.left() - left) / grid.pitch)), 0);
        const int to = std::min(int(std::floor((box.right() + 1 - left) / grid.pitch)), cells - 1);
        for (int c = from; c <= to; ++c) {
            const int cellLeft = int(std::floor(left + c * grid.pitch));
            const int cellRight = int(std::ceil(left + (c + 1) * grid.pitch)) - 1;
            const QRect part = box.intersected(
                QRect(QPoint(cellLeft, box.top()), QPoint(cellRight, box.bottom())));
            if (part.width() * 4 < grid.pitch)
                continue;
            ink[c] = ink[c].united(part);
            solid[c] = solid[c] || box.height() >= kExtensionMark * height;
        }
    }
    int first = margin;
    int last = margin + lastCell - firstCell;
    while (first > 0 && solid[first - 1])
        --first;
    while (last < cells - 1 && solid[last + 1])
        ++last;

    GridLine line;
    line.pitch = grid.pitch;
    line.firstCentreX = grid.origin + (firstCell - margin + first) * grid.pitch;
    line.centreY = centreY;
    line.slope = slope;
    line.markHeight = height;
    line.cellCount = last - first + 1;
    line.cellInk.assign(ink.begin() + first, ink.begin() + last + 1);
    return line;
}

} // namespace

std::vector<GridLine> findGridLines(const std::vector<QRect>& inkBoxes, int shortestLine) {
    std::vector<Mark> marks;
    for (size_t i = 0; i < inkBoxes.size(); ++i) {
        const QRect& r = inkBoxes[i];
        if (looksLikeCharacter(r))
            marks.push_back(
                {r.x() + r.width() / 2.0, r.y() + r.height() / 2.0, double(r.height()), int(i)});
    }
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.cx < b.cx; });

    const std::vector<int> next = rightNeighbours(marks);
    std::vector<bool> hasPrevious(marks.size(), false);
    for (int n : next)
        if (n >= 0)
            hasPrevious[n] = true;
    std::vector<Segment> segments;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (hasPrevious[i] || next[i] < 0)
            continue;
        std::vector<int> chain;
        for (int m = int(i); m >= 0; m = next[m])
            chain.push_back(m);
        if (int(chain.size()) >= kShortestSegment)
            segments.push_back(segmentOf(marks, std::move(chain)));
    }

    std::vector<GridLine> lines;
    for (const std::vector<int>& members : joinedSegments(marks, std::move(segments))) {
        if (int(members.size()) < shortestLine / 2)
            continue;
        const Segment whole = segmentOf(marks, members);
        if (std::abs(whole.slope) > kSteepestSlope)
            continue;
        const GridFit grid = fitGrid(marks, members, whole.pitch);
        if (grid.residual > kLargestGridResidual)
            continue;
        const int lastCell = int(std::lround((whole.endX - grid.origin) / grid.pitch));
        GridLine line =
            placeInk(inkBoxes, grid, whole.centreY, whole.slope, whole.height, 0, lastCell);
        if (line.cellCount >= shortestLine)
            lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end(),
              [](const GridLine& a, const GridLine& b) { return a.cellCount > b.cellCount; });
    return lines;
}

} // namespace vardelto::mrz
