#include "ocr/mrz/MarkRuns.h"

#include "ocr/mrz/Median.h"

#include <algorithm>
#include <cmath>

namespace vardelto::mrz {

namespace {

// OCR-B capitals, digits and the filler are all nearly as tall as the capitals and 0.45–0.8 as
// wide as tall; at 10 characters to the inch the pitch is 1.05–1.3 capital heights. Centres
// of neighbours are therefore 0.75–1.75 of a mark's height apart.
constexpr int kSmallestCharacter = 8;
constexpr double kNearestNeighbour = 0.75;
constexpr double kFarthestNeighbour = 1.75;
constexpr double kNeighbourRise = 0.25; // of the height, skew and digit overshoot together
// Neighbours' heights differ at most this much: a filler stands lower than a capital, the
// more so in fonts other than OCR-B.
constexpr double kHeightRatio = 1.6;
constexpr int kShortestSegment = 5;        // chains shorter than this are not kept
constexpr double kLargestSegmentGap = 5.0; // pitches between segments of one line
// A run of fillers is some 20% lower than a run of digits, in other fonts up to 40%.
constexpr double kSegmentHeightAgreement = 0.45;
constexpr double kSegmentPitchAgreement = 0.1;

// Marks this much lower than a line's tallest are fillers (or broken pieces), not letters.
constexpr double kLowerThanCharacters = 0.8;

bool looksLikeCharacter(const QRect& r) {
    return r.height() >= kSmallestCharacter && r.width() >= 0.2 * r.height() &&
           r.width() <= 1.1 * r.height();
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

// The height of the line's letters and digits. A name line is mostly fillers, which some fonts
// print far lower than the letters: the median of every mark would be the filler's.
double characterHeight(std::vector<double> heights) {
    std::sort(heights.begin(), heights.end());
    // The second tallest, so that one mark merged with something below does not set it.
    const double tall = heights[heights.size() - std::min<size_t>(2, heights.size())];
    std::erase_if(heights, [tall](double h) { return h < kLowerThanCharacters * tall; });
    return median(heights);
}

MarkRun runOf(const std::vector<Mark>& marks, std::vector<int> members) {
    MarkRun s;
    std::vector<double> steps;
    std::vector<double> heights;
    for (size_t i = 0; i < members.size(); ++i) {
        heights.push_back(marks[members[i]].h);
        if (i > 0)
            steps.push_back(marks[members[i]].cx - marks[members[i - 1]].cx);
    }
    s.pitch = median(steps);
    s.height = characterHeight(std::move(heights));
    s.startX = marks[members.front()].cx;
    s.endX = marks[members.back()].cx;
    fitLine(marks, members, s.centreY, s.slope);
    s.marks = std::move(members);
    return s;
}

// Whether `b` continues `a` to the right: same size and pitch, on a's line, a whole number of
// pitches after it.
bool continues(const MarkRun& a, const MarkRun& b) {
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

// Chains broken by a lost or merged character, joined again.
std::vector<MarkRun> joinedSegments(const std::vector<Mark>& marks, std::vector<MarkRun> segments) {
    std::sort(segments.begin(), segments.end(),
              [](const MarkRun& a, const MarkRun& b) { return a.startX < b.startX; });
    std::vector<bool> taken(segments.size(), false);
    std::vector<MarkRun> runs;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (taken[i])
            continue;
        MarkRun current = segments[i];
        std::vector<int> members = current.marks;
        for (size_t j = i + 1; j < segments.size(); ++j) {
            if (taken[j] || !continues(current, segments[j]))
                continue;
            taken[j] = true;
            members.insert(members.end(), segments[j].marks.begin(), segments[j].marks.end());
            current = runOf(marks, members);
        }
        runs.push_back(std::move(current));
    }
    return runs;
}

} // namespace

std::vector<Mark> characterMarks(const std::vector<QRect>& inkBoxes) {
    std::vector<Mark> marks;
    for (const QRect& r : inkBoxes)
        if (looksLikeCharacter(r))
            marks.push_back(
                {r.x() + r.width() / 2.0, r.y() + r.height() / 2.0, double(r.height())});
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.cx < b.cx; });
    return marks;
}

std::vector<MarkRun> markRuns(const std::vector<Mark>& marks, int shortest) {
    const std::vector<int> next = rightNeighbours(marks);
    std::vector<bool> hasPrevious(marks.size(), false);
    for (int n : next)
        if (n >= 0)
            hasPrevious[n] = true;
    std::vector<MarkRun> segments;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (hasPrevious[i] || next[i] < 0)
            continue;
        std::vector<int> chain;
        for (int m = int(i); m >= 0; m = next[m])
            chain.push_back(m);
        if (int(chain.size()) >= kShortestSegment)
            segments.push_back(runOf(marks, std::move(chain)));
    }
    std::vector<MarkRun> runs = joinedSegments(marks, std::move(segments));
    std::erase_if(runs,
                  [shortest](const MarkRun& run) { return int(run.marks.size()) < shortest; });
    return runs;
}

} // namespace vardelto::mrz
