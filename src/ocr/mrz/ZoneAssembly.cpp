#include "ocr/mrz/ZoneAssembly.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vardelto::mrz {

namespace {

constexpr std::array<int, 3> kLineLengths = {30, 36, 44};
constexpr int kLongestLine = 44;
constexpr int kMissingCells = 2; // cells a line may lack at its ends and still count
constexpr double kPitchAgreement = 0.06;
// A line of fillers has lower marks than a line of digits, the more so in fonts other than
// OCR-B.
constexpr double kHeightAgreement = 0.45;
// Lines of a zone stand 1.4–2.5 pitches apart as printed; farther means a line in between is
// missing.
constexpr double kFarthestSpacing = 2.8;
constexpr double kClosestSpacing = 1.0;
constexpr int kLargestRowStep = 2;

int lineCountFor(int length) {
    return length == 30 ? 3 : 2;
}

double middleY(const GridLine& line) {
    return line.centreYAt(line.cellCentreX(line.cellCount / 2));
}

// Where the line's first cell stands along the lines of a zone that is turned a few degrees:
// on a turned zone the lines start further along the lower they stand.
double startAlong(const GridLine& line) {
    return line.firstCentreX + line.slope * line.centreYAt(line.firstCentreX);
}

struct Group {
    std::vector<const GridLine*> lines;
    std::vector<int> rows;
};

bool fitsGroup(const Group& group, const GridLine& line, int& rowStep) {
    const GridLine& last = *group.lines.back();
    if (std::abs(line.pitch / last.pitch - 1) > kPitchAgreement ||
        std::abs(line.markHeight / last.markHeight - 1) > kHeightAgreement)
        return false;
    const double distance = middleY(line) - middleY(last);
    if (distance < kClosestSpacing * last.pitch)
        return false;
    rowStep = int(std::ceil(distance / (kFarthestSpacing * last.pitch)));
    if (rowStep < 1 || rowStep > kLargestRowStep)
        return false;
    const double shift = (startAlong(line) - startAlong(*group.lines.front())) / last.pitch;
    return std::abs(shift - std::round(shift)) < 0.35 &&
           std::abs(shift) <= kLongestLine - kShortestLinePart;
}

// The line's cells moved onto the zone's cells, which start at `zoneStart` along the lines.
GridLine onZoneCells(const GridLine& line, double zoneStart, int length) {
    const int offset = int(std::lround((zoneStart - startAlong(line)) / line.pitch));
    GridLine placed = line;
    placed.firstCentreX = line.firstCentreX + offset * line.pitch;
    placed.cellCount = length;
    placed.cellInk.assign(length, QRect());
    for (int c = 0; c < length; ++c) {
        const int own = c + offset;
        if (own >= 0 && own < line.cellCount)
            placed.cellInk[c] = line.cellInk[own];
    }
    return placed;
}

std::optional<ZoneGeometry> zoneOf(Group group) {
    double start = startAlong(*group.lines.front());
    double pitch = group.lines.front()->pitch;
    int span = 0;
    for (const GridLine* line : group.lines) {
        const double shift = std::round((startAlong(*line) - start) / pitch);
        if (shift < 0) {
            span -= int(shift);
            start = startAlong(*line);
        }
        span =
            std::max(span, int(std::lround((startAlong(*line) - start) / pitch)) + line->cellCount);
    }
    const auto length =
        std::find_if(kLineLengths.begin(), kLineLengths.end(), [span](int l) { return l >= span; });
    if (length == kLineLengths.end() || *length - span > kMissingCells)
        return std::nullopt;
    ZoneGeometry zone;
    zone.lineLength = *length;
    zone.lineCount = lineCountFor(*length);
    // More stacked lines than the zone has: the zone is the lowest of them.
    while (group.rows.back() - group.rows.front() + 1 > zone.lineCount) {
        group.lines.erase(group.lines.begin());
        group.rows.erase(group.rows.begin());
    }
    for (size_t i = 0; i < group.lines.size(); ++i) {
        zone.lines.push_back(onZoneCells(*group.lines[i], start, zone.lineLength));
        zone.rows.push_back(group.rows[i] - group.rows.front());
    }
    return zone;
}

} // namespace

std::optional<ZoneGeometry> assembleZone(const std::vector<GridLine>& lines) {
    std::vector<const GridLine*> candidates;
    for (const GridLine& line : lines)
        if (line.cellCount >= kShortestLinePart && line.cellCount <= kLongestLine)
            candidates.push_back(&line);
    std::sort(candidates.begin(), candidates.end(),
              [](const GridLine* a, const GridLine* b) { return middleY(*a) < middleY(*b); });

    std::vector<Group> groups;
    for (const GridLine* line : candidates) {
        bool placed = false;
        for (Group& group : groups) {
            int step = 0;
            if (fitsGroup(group, *line, step)) {
                group.lines.push_back(line);
                group.rows.push_back(group.rows.back() + step);
                placed = true;
                break;
            }
        }
        if (!placed)
            groups.push_back({{line}, {0}});
    }

    std::optional<ZoneGeometry> best;
    for (const Group& group : groups) {
        std::optional<ZoneGeometry> zone = zoneOf(group);
        if (!zone)
            continue;
        // The most lines wins; among equals the lower one, zones sitting at a document's foot.
        if (!best || zone->lines.size() > best->lines.size() ||
            (zone->lines.size() == best->lines.size() &&
             middleY(zone->lines.front()) > middleY(best->lines.front())))
            best = std::move(zone);
    }
    return best;
}

} // namespace vardelto::mrz
