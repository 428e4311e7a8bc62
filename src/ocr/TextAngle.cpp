#include "ocr/TextAngle.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace vardelto {

namespace {

// Fewer marks than this make no lines to measure.
constexpr size_t kFewestMarks = 20;
// Each mark looks at its few nearest neighbours within this many mark heights: along a line the
// next character, across lines the one above or below.
constexpr int kNeighbours = 3;
constexpr double kReachInHeights = 2.5;
// Neighbours of like size only: a speck beside a letter points anywhere.
constexpr double kLikeSize = 1.7;
constexpr double kBinDegrees = 0.5;
constexpr int kBins = int(90 / kBinDegrees);
constexpr double kAgreeingDegrees = 2.0;

struct Mark {
    double x, y, size;
};

double foldedToQuarter(double degrees) {
    return degrees - 90.0 * std::round(degrees / 90.0);
}

int binOf(double folded) {
    const int bin = int(std::floor((folded + 45.0) / kBinDegrees));
    return ((bin % kBins) + kBins) % kBins;
}

// Directions from every mark to its nearest like-sized neighbours, folded into −45…45°.
std::vector<double> neighbourDirections(const std::vector<Mark>& marks, double typicalSize) {
    const double cell = kReachInHeights * typicalSize;
    QHash<quint64, std::vector<int>> grid;
    const auto key = [](int cx, int cy) { return (quint64(quint32(cx)) << 32) | quint32(cy); };
    for (int i = 0; i < int(marks.size()); ++i)
        grid[key(int(std::floor(marks[i].x / cell)), int(std::floor(marks[i].y / cell)))].push_back(
            i);

    std::vector<double> directions;
    directions.reserve(marks.size() * kNeighbours);
    std::vector<std::pair<double, int>> near;
    for (int i = 0; i < int(marks.size()); ++i) {
        const Mark& m = marks[i];
        const int cx = int(std::floor(m.x / cell));
        const int cy = int(std::floor(m.y / cell));
        const double reach = kReachInHeights * std::max(m.size, typicalSize * 0.5);
        near.clear();
        for (int gy = cy - 1; gy <= cy + 1; ++gy) {
            for (int gx = cx - 1; gx <= cx + 1; ++gx) {
                const auto found = grid.constFind(key(gx, gy));
                if (found == grid.constEnd())
                    continue;
                for (const int j : *found) {
                    if (j == i)
                        continue;
                    const Mark& n = marks[j];
                    const double ratio = std::max(m.size, n.size) / std::min(m.size, n.size);
                    const double distance = std::hypot(n.x - m.x, n.y - m.y);
                    if (ratio <= kLikeSize && distance <= reach && distance > 0)
                        near.emplace_back(distance, j);
                }
            }
        }
        const size_t kept = std::min(near.size(), size_t(kNeighbours));
        std::partial_sort(near.begin(), near.begin() + kept, near.end());
        for (size_t k = 0; k < kept; ++k) {
            const Mark& n = marks[near[k].second];
            directions.push_back(foldedToQuarter(std::atan2(n.y - m.y, n.x - m.x) * 180.0 / M_PI));
        }
    }
    return directions;
}

} // namespace

TextAngle measureTextAngle(const std::vector<QRect>& characterBoxes) {
    TextAngle angle;
    if (characterBoxes.size() < kFewestMarks)
        return angle;
    std::vector<Mark> marks;
    marks.reserve(characterBoxes.size());
    std::vector<double> sizes;
    for (const QRect& box : characterBoxes) {
        // A mark's size whatever way it lies: the longer side of its box.
        const double size = std::max(box.width(), box.height());
        marks.push_back({box.x() + box.width() / 2.0, box.y() + box.height() / 2.0, size});
        sizes.push_back(size);
    }
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const std::vector<double> directions = neighbourDirections(marks, sizes[sizes.size() / 2]);
    if (directions.size() < kFewestMarks)
        return angle;

    // The densest direction, over bins smoothed by their neighbours (the fold makes them a ring).
    std::array<double, kBins> histogram{};
    for (const double d : directions)
        histogram[binOf(d)] += 1;
    int peak = 0;
    double peakWeight = -1;
    for (int b = 0; b < kBins; ++b) {
        double weight = 0;
        for (int k = -2; k <= 2; ++k)
            weight += (3 - std::abs(k)) * histogram[((b + k) % kBins + kBins) % kBins];
        if (weight > peakWeight) {
            peakWeight = weight;
            peak = b;
        }
    }
    const double peakDegrees = -45.0 + (peak + 0.5) * kBinDegrees;
    // The mean of the directions near the peak, each taken relative to it across the fold.
    double sum = 0;
    int agreeing = 0;
    for (const double d : directions) {
        const double off = foldedToQuarter(d - peakDegrees);
        if (std::abs(off) <= kAgreeingDegrees) {
            sum += off;
            ++agreeing;
        }
    }
    angle.degrees = foldedToQuarter(peakDegrees + (agreeing > 0 ? sum / agreeing : 0));
    angle.pairs = int(directions.size());
    angle.certainty = double(agreeing) / double(directions.size());
    return angle;
}

} // namespace vardelto
