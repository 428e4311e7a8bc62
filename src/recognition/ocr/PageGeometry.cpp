#include "recognition/ocr/PageGeometry.h"

#include "recognition/ocr/LeptonicaPix.h"

#include <algorithm>
#include <leptonica/allheaders.h>
#include <vector>

namespace vardelto {

namespace {

// Large photos and frames would swamp the line structure; pictures that big are at most a
// fifth of the page's shorter side for a character.
bool isCharacterSized(int w, int h, int pageShortSide)
{
    const int longSide = std::max(w, h);
    const int shortSide = std::min(w, h);
    return longSide >= 5 && longSide <= pageShortSide / 5 && shortSide >= 2 &&
           longSide <= 10 * shortSide;
}

// Sharp rises and falls of a profile: text lines make a comb across them, nothing along them.
double edgeEnergy(const std::vector<double>& profile)
{
    double energy = 0;
    for (size_t i = 1; i < profile.size(); ++i) {
        const double step = profile[i] - profile[i - 1];
        energy += step * step;
    }
    return energy;
}

PixPtr binarise(Pix* grey)
{
    PixPtr normalised(pixBackgroundNormSimple(grey, nullptr, nullptr));
    Pix* source = normalised ? normalised.get() : grey;
    Pix* binary = nullptr;
    const int w = pixGetWidth(source);
    const int h = pixGetHeight(source);
    if (pixOtsuAdaptiveThreshold(source, std::max(w, 16), std::max(h, 16), 0, 0, 0.0f, nullptr,
                                 &binary) != 0)
        return PixPtr(pixThresholdToBinary(source, 128));
    return PixPtr(binary);
}

} // namespace

PageGeometry measurePageGeometry(Pix* grey)
{
    PageGeometry geometry;
    const PixPtr binary = binarise(grey);
    if (!binary)
        return geometry;
    const int width = pixGetWidth(binary.get());
    const int height = pixGetHeight(binary.get());
    const int shortSide = std::min(width, height);

    Boxa* boxes = pixConnCompBB(binary.get(), 8);
    if (!boxes)
        return geometry;
    std::vector<int> heights;
    std::vector<double> rows(height, 0.0);
    std::vector<double> columns(width, 0.0);
    const int count = boxaGetCount(boxes);
    for (int i = 0; i < count; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        if (!isCharacterSized(w, h, shortSide))
            continue;
        heights.push_back(std::max(w, h));
        // Each mark fills its box's rows and columns with its extent across.
        for (int r = y; r < y + h && r < height; ++r)
            rows[r] += w;
        for (int c = x; c < x + w && c < width; ++c)
            columns[c] += h;
    }
    boxaDestroy(&boxes);

    geometry.glyphCount = static_cast<int>(heights.size());
    if (heights.empty())
        return geometry;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    geometry.glyphHeight = heights[heights.size() / 2];
    geometry.linesAreVertical = edgeEnergy(columns) / height > edgeEnergy(rows) / width;
    return geometry;
}

} // namespace vardelto
