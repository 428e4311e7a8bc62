/*
 * Turns a grey page into boxes of dark marks and judges from those boxes whether the print is too
 * small to read. A threshold is picked from the page's own histogram, the page is made binary with
 * it, and connected marks of a plausible size are kept. The enlargement is worked out from such
 * boxes, so they must be found first; after enlarging, the caller finds them again, as the old
 * ones are in the smaller page's pixels.
 */
#include "ocr/mrz/InkComponents.h"

#include "ocr/mrz/Median.h"

#include <algorithm>
#include <array>
#include <leptonica/allheaders.h>

namespace vardelto::mrz {

namespace {

// Smallest mark kept: fillers of a zone small enough to be read are several pixels tall.
constexpr int kSmallestSide = 3;
// Marks lower than this are dust when print is measured.
constexpr int kSmallestMark = 5;
// Character marks under this height are enlarged to the working height, at most so much.
constexpr double kSmallMarks = 14.0;
constexpr double kWorkingMarks = 24.0;
constexpr double kLargestEnlargement = 4.0;
constexpr int kSmallestMapped = 100;

// Tries each grey level as the split between dark and light and keeps the one whose two groups lie
// farthest apart, weighted by their sizes.
int otsuThreshold(Pix* grey) {
    std::array<double, 256> histogram{};
    const int w = pixGetWidth(grey);
    const int h = pixGetHeight(grey);
    const int wpl = pixGetWpl(grey);
    const l_uint32* data = pixGetData(grey);
    // Every second row and column: the threshold needs no more.
    for (int y = 0; y < h; y += 2) {
        const l_uint32* line = data + y * wpl;
        for (int x = 0; x < w; x += 2)
            histogram[GET_DATA_BYTE(line, x)] += 1;
    }
    double total = 0;
    double sum = 0;
    for (int i = 0; i < 256; ++i) {
        total += histogram[i];
        sum += i * histogram[i];
    }
    double below = 0;
    double sumBelow = 0;
    double bestSpread = -1;
    // Stays at 128 when the sampled pixels share one grey level, since no split then has pixels on
    // both sides.
    int best = 128;
    for (int t = 0; t < 256; ++t) {
        below += histogram[t];
        sumBelow += t * histogram[t];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / below;
        const double meanAbove = (sum - sumBelow) / above;
        const double spread = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (spread > bestSpread) {
            bestSpread = spread;
            // Binarising takes levels strictly below the threshold as ink, so level t itself needs
            // t + 1.
            best = t + 1;
        }
    }
    return best;
}

} // namespace

InkComponents findInkComponents(Pix* grey, Lighting lighting) {
    InkComponents result;
    if (!grey || pixGetDepth(grey) != 8)
        return result;
    // The background map needs several of its tiles each way.
    Pix* flattened = lighting == Lighting::Uneven && pixGetWidth(grey) >= kSmallestMapped &&
                             pixGetHeight(grey) >= kSmallestMapped
                         ? pixBackgroundNormSimple(grey, nullptr, nullptr)
                         : nullptr;
    Pix* source = flattened ? flattened : grey;
    result.threshold = otsuThreshold(source);
    Pix* binary = pixThresholdToBinary(source, result.threshold);
    // From here `source` may dangle; the grey page stays the caller's.
    pixDestroy(&flattened);
    if (!binary)
        return result;
    Boxa* boxes = pixConnCompBB(binary, 8);
    pixDestroy(&binary);
    if (!boxes)
        return result;
    // A page 50 pixels tall would allow only 5, so the limit never drops below 6.
    const int tallest = std::max(pixGetHeight(grey) / 10, 2 * kSmallestSide);
    const int count = boxaGetCount(boxes);
    result.boxes.reserve(count);
    for (int i = 0; i < count; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        // The longer side decides, so a thin stroke 1 wide and 3 tall stays.
        if (std::max(w, h) < kSmallestSide || h > tallest)
            continue;
        result.boxes.emplace_back(x, y, w, h);
    }
    boxaDestroy(&boxes);
    return result;
}

double enlargementForMarks(const std::vector<QRect>& inkBoxes) {
    std::vector<double> heights;
    for (const QRect& r : inkBoxes)
        if (r.height() >= kSmallestMark && r.width() >= 0.2 * r.height() &&
            r.width() <= 1.2 * r.height())
            heights.push_back(r.height());
    if (heights.empty())
        return 1.0;
    const double typical = median(heights);
    if (typical >= kSmallMarks)
        return 1.0;
    // Marks typically 8 tall give 24 / 8 = 3; at 5 tall, 4.8 is cut to 4.
    return std::min(kLargestEnlargement, kWorkingMarks / typical);
}

} // namespace vardelto::mrz
