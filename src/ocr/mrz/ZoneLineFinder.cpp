#include "ocr/mrz/ZoneLineFinder.h"

#include "ocr/mrz/MarkRuns.h"

#include <algorithm>
#include <cmath>

namespace vardelto::mrz {

namespace {

constexpr double kLargestGridResidual = 0.12; // of the pitch, root mean square
constexpr double kSteepestSlope = 0.1;        // nearly 6 degrees
constexpr double kBand = 0.45;                // of the mark height, around the centre line
constexpr double kSmallestPiece = 0.25;       // of the mark height: smaller marks are dust
constexpr double kExtensionMark = 0.5;        // a mark that extends a line at its ends
constexpr int kLongestExtension = 3;

struct GridFit {
    double origin = 0; // centre x of cell 0
    double pitch = 0;
    double residual = 0;
};

// Least squares of x = origin + pitch * cell, the cells counted from the first mark. Cells are
// counted step by step from neighbour to neighbour: a pitch a few percent off, counted over a
// whole line, would put the far marks a cell out.
GridFit fitGrid(const std::vector<Mark>& marks, const std::vector<int>& members, double pitch) {
    GridFit fit{marks[members.front()].cx, pitch, 0};
    for (int round = 0; round < 2; ++round) {
        double sk = 0, sx = 0, skk = 0, skx = 0;
        double k = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            const int m = members[i];
            if (i > 0)
                k +=
                    std::max(1.0, std::round((marks[m].cx - marks[members[i - 1]].cx) / fit.pitch));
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
GridLine placeInk(const std::vector<QRect>& boxes, const GridFit& grid, const MarkRun& run,
                  int lastCell) {
    const double centreY = run.centreY;
    const double slope = run.slope;
    const double height = run.height;
    const int margin = kLongestExtension;
    const int cells = lastCell + 1 + 2 * margin;
    std::vector<QRect> ink(cells);
    std::vector<bool> solid(cells, false);
    const double left = grid.origin + (-margin - 0.5) * grid.pitch;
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
    int last = margin + lastCell;
    while (first > 0 && solid[first - 1])
        --first;
    while (last < cells - 1 && solid[last + 1])
        ++last;

    GridLine line;
    line.pitch = grid.pitch;
    line.firstCentreX = grid.origin + (first - margin) * grid.pitch;
    line.centreY = centreY;
    line.slope = slope;
    line.markHeight = height;
    line.cellCount = last - first + 1;
    line.cellInk.assign(ink.begin() + first, ink.begin() + last + 1);
    return line;
}

} // namespace

std::vector<GridLine> findGridLines(const std::vector<QRect>& inkBoxes, int shortestLine) {
    const std::vector<Mark> marks = characterMarks(inkBoxes);
    std::vector<GridLine> lines;
    for (const MarkRun& run : markRuns(marks, shortestLine / 2)) {
        if (std::abs(run.slope) > kSteepestSlope)
            continue;
        const GridFit grid = fitGrid(marks, run.marks, run.pitch);
        if (grid.residual > kLargestGridResidual)
            continue;
        const int lastCell = int(std::lround((run.endX - grid.origin) / grid.pitch));
        GridLine line = placeInk(inkBoxes, grid, run, lastCell);
        if (line.cellCount >= shortestLine)
            lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end(),
              [](const GridLine& a, const GridLine& b) { return a.cellCount > b.cellCount; });
    return lines;
}

} // namespace vardelto::mrz
