#include "ocr/PageGeometry.h"

#include "ocr/LeptonicaPix.h"

#include <algorithm>
#include <leptonica/allheaders.h>
#include <vector>

namespace vardelto {

namespace {

// Photos, frames and specks of noise are not characters. A character is at most a fifth of
// the page's shorter side and not a thin rule.
bool isCharacterSized(int w, int h, int pageShortSide) {
    const int longSide = std::max(w, h);
    const int shortSide = std::min(w, h);
    return longSide >= 5 && longSide <= pageShortSide / 5 && shortSide >= 2 &&
           longSide <= 10 * shortSide;
}

// The background map needs at least five of its tiles (10 × 15 pixels) each way; a small region
// is thresholded as it is.
bool backgroundCanBeMapped(Pix* grey) {
    return pixGetWidth(grey) >= 50 && pixGetHeight(grey) >= 75;
}

PixPtr binarise(Pix* grey) {
    PixPtr normalised(backgroundCanBeMapped(grey) ? pixBackgroundNormSimple(grey, nullptr, nullptr)
                                                  : nullptr);
    Pix* source = normalised ? normalised.get() : grey;
    // Otsu's split of the whole page's histogram, as Leptonica's adaptive threshold finds it
    // with one tile, without the copies of the page it makes on the way (a photo's are tens of
    // megabytes).
    l_int32 threshold = 128;
    if (Numa* histogram = pixGetGrayHistogram(source, 1)) {
        numaSplitDistribution(histogram, 0.0f, &threshold, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
        numaDestroy(&histogram);
    }
    return PixPtr(pixThresholdToBinary(source, threshold));
}

// How far the darkest fiftieth of a page with print lies below its middle grey, at least.
constexpr l_uint32 kLeastPrintContrast = 48;

} // namespace

bool holdsPrint(Pix* grey) {
    l_uint32 dark = 0;
    l_uint32 middle = 0;
    return pixGetRankValue(grey, 1, 0.02f, &dark) == 0 &&
           pixGetRankValue(grey, 1, 0.5f, &middle) == 0 && middle >= dark + kLeastPrintContrast;
}

PageGeometry measurePageGeometry(Pix* grey) {
    PageGeometry geometry;
    const PixPtr binary = binarise(grey);
    if (!binary)
        return geometry;
    const int shortSide = std::min(pixGetWidth(binary.get()), pixGetHeight(binary.get()));

    Boxa* boxes = pixConnCompBB(binary.get(), 8);
    if (!boxes)
        return geometry;
    std::vector<int> heights;
    int taller = 0;
    int wider = 0;
    const int count = boxaGetCount(boxes);
    for (int i = 0; i < count; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        if (!isCharacterSized(w, h, shortSide))
            continue;
        heights.push_back(std::max(w, h));
        geometry.glyphs.emplace_back(x, y, w, h);
        taller += h > w;
        wider += w > h;
    }
    boxaDestroy(&boxes);

    geometry.glyphCount = static_cast<int>(heights.size());
    if (heights.empty())
        return geometry;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    geometry.glyphHeight = heights[heights.size() / 2];
    // Capitals and digits stand taller than they are wide; on a page turned a quarter they
    // lie wider. A skewed line does not change that, as it would a projection profile.
    geometry.linesAreVertical = wider > taller;
    geometry.angle = measureTextAngle(geometry.glyphs);
    return geometry;
}

} // namespace vardelto
