#include "recognition/ocr/mrz/CellReader.h"

#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>

namespace vardelto::mrz {

namespace {

constexpr int kShift = 1;

// The page's ink (255 less the grey value) in a rectangle; outside the page is paper.
std::vector<float> inkAround(Pix* grey, int left, int top, int width, int height) {
    std::vector<float> ink(size_t(width) * height, 0.0f);
    const int pageWidth = int(pixGetWidth(grey));
    const int pageHeight = int(pixGetHeight(grey));
    const int wpl = pixGetWpl(grey);
    const l_uint32* data = pixGetData(grey);
    for (int y = 0; y < height; ++y) {
        const int py = top + y;
        if (py < 0 || py >= pageHeight)
            continue;
        const l_uint32* line = data + py * wpl;
        float* out = ink.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const int px = left + x;
            if (px >= 0 && px < pageWidth)
                out[x] = float(255 - GET_DATA_BYTE(line, px));
        }
    }
    return ink;
}

float dot(const float* a, const float* b, int n) {
    // Four sums side by side: the compiler keeps them in one vector register.
    float s[4] = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
            s[k] += a[i + k] * b[i + k];
    float total = s[0] + s[1] + s[2] + s[3];
    for (; i < n; ++i)
        total += a[i] * b[i];
    return total;
}

} // namespace

CellCandidates readCell(Pix* grey, QPointF inkCentre, const GlyphTemplates& templates) {
    const int w = templates.width;
    const int h = templates.height;
    const int left = int(std::lround(inkCentre.x() - w / 2.0)) - kShift;
    const int top = int(std::lround(inkCentre.y() - h / 2.0)) - kShift;
    const int areaWidth = w + 2 * kShift;
    const std::vector<float> area = inkAround(grey, left, top, areaWidth, h + 2 * kShift);

    std::vector<float> best(templates.glyphs.size(), -1.0f);
    std::vector<float> window(size_t(w) * h);
    for (int dy = 0; dy <= 2 * kShift; ++dy) {
        for (int dx = 0; dx <= 2 * kShift; ++dx) {
            double sum = 0;
            double squares = 0;
            for (int y = 0; y < h; ++y) {
                const float* row = area.data() + size_t(y + dy) * areaWidth + dx;
                std::copy(row, row + w, window.begin() + size_t(y) * w);
                for (int x = 0; x < w; ++x) {
                    sum += row[x];
                    squares += double(row[x]) * row[x];
                }
            }
            const double n = double(w) * h;
            const double spread = squares - sum * sum / n;
            if (spread <= 1e-6)
                continue;
            // The templates have no mean, so the window's mean drops out of the product.
            const float scale = float(1.0 / std::sqrt(spread));
            for (size_t g = 0; g < templates.glyphs.size(); ++g) {
                const float score = dot(templates.glyphs[g].data(), window.data(), w * h) * scale;
                best[g] = std::max(best[g], score);
            }
        }
    }
    CellCandidates candidates;
    for (size_t g = 0; g < best.size(); ++g)
        candidates.push_back({kZoneAlphabet[qsizetype(g)], std::max(best[g], -1.0f)});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return candidates;
}

} // namespace vardelto::mrz
