#include "recognition/ocr/mrz/CellReader.h"

#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>

namespace vardelto::mrz {

namespace {

constexpr int kShift = 1;
// Only the best characters at the centred place are tried at the other places: the rest are
// far behind wherever they stand.
constexpr size_t kRefinedCandidates = 8;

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

// One placement of the window in the area around the cell, its values ready for products.
class Placement {
public:
    Placement(const std::vector<float>& area, int areaWidth, int dx, int dy, int w, int h)
        : m_values(size_t(w) * h) {
        double sum = 0;
        double squares = 0;
        for (int y = 0; y < h; ++y) {
            const float* row = area.data() + size_t(y + dy) * areaWidth + dx;
            std::copy(row, row + w, m_values.begin() + size_t(y) * w);
            for (int x = 0; x < w; ++x) {
                sum += row[x];
                squares += double(row[x]) * row[x];
            }
        }
        const double spread = squares - sum * sum / double(m_values.size());
        m_scale = spread > 1e-6 ? float(1.0 / std::sqrt(spread)) : 0.0f;
    }

    // The templates have no mean, so the window's mean drops out of the product.
    float correlation(const std::vector<float>& glyph) const {
        return m_scale > 0 ? dot(glyph.data(), m_values.data(), int(m_values.size())) * m_scale
                           : -1.0f;
    }

private:
    std::vector<float> m_values;
    float m_scale = 0;
};

} // namespace

CellCandidates readCell(Pix* grey, const CellPlace& cell, const GlyphTemplates& templates) {
    const QPointF inkCentre = cell.centre;
    const int w = templates.shape.width;
    const int h = templates.shape.height;
    const int left = int(std::lround(inkCentre.x() - w / 2.0)) - kShift;
    const int top = int(std::lround(inkCentre.y() - h / 2.0)) - kShift;
    const int areaWidth = w + 2 * kShift;
    const std::vector<float> area = inkAround(grey, left, top, areaWidth, h + 2 * kShift);

    // Every character at the centred place, then the likeliest few moved around it.
    const Placement centred(area, areaWidth, kShift, kShift, w, h);
    CellCandidates candidates;
    for (size_t g = 0; g < templates.glyphs.size(); ++g)
        candidates.push_back(
            {kZoneAlphabet[qsizetype(g)], centred.correlation(templates.glyphs[g])});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const size_t refined = std::min(candidates.size(), kRefinedCandidates);
    for (int dy = 0; dy <= 2 * kShift; ++dy) {
        for (int dx = 0; dx <= 2 * kShift; ++dx) {
            if (dx == kShift && dy == kShift)
                continue;
            const Placement moved(area, areaWidth, dx, dy, w, h);
            for (size_t i = 0; i < refined; ++i) {
                const int g = int(kZoneAlphabet.indexOf(candidates[i].character));
                candidates[i].score =
                    std::max(candidates[i].score, double(moved.correlation(templates.glyphs[g])));
            }
        }
    }
    std::sort(candidates.begin(), candidates.begin() + refined,
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return candidates;
}

} // namespace vardelto::mrz
