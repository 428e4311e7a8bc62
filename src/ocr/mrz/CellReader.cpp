#include "ocr/mrz/CellReader.h"

#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>

namespace vardelto::mrz {

namespace {

constexpr int kShift = 1;
constexpr int kAreaWidth = kTemplateWidth + 2 * kShift;
constexpr int kAreaHeight = kTemplateHeight + 2 * kShift;
// Only the best characters at the centred place are tried at the other places: the rest are
// far behind wherever they stand.
constexpr size_t kRefinedCandidates = 8;
// Interpolating between page pixels takes in every pixel up to this many page pixels per
// template pixel; larger reductions average several points.
constexpr double kLargestStep = 1.5;

// Where one sample along an axis falls: the page pixel before it and the weight of the next.
struct Tap {
    int index;
    float weight;
};

// Sample positions along one axis: `count` template pixels from `start` (page pixel-centre
// coordinates) `step` apart, each averaged over `samples` points.
std::vector<Tap> taps(double start, double step, int count, int samples) {
    std::vector<Tap> result;
    result.reserve(size_t(count) * samples);
    for (int i = 0; i < count; ++i) {
        for (int s = 0; s < samples; ++s) {
            const double at = start + (i + (s + 0.5) / samples) * step;
            const int index = int(std::floor(at));
            result.push_back({index, float(at - index)});
        }
    }
    return result;
}

// Ink (255 less the grey value) of the page's pixels; outside the page is paper.
class PageInk {
public:
    explicit PageInk(Pix* grey)
        : m_width(int(pixGetWidth(grey)))
        , m_height(int(pixGetHeight(grey)))
        , m_wpl(pixGetWpl(grey))
        , m_data(pixGetData(grey)) {}

    // One row of ink from `first` on, `count` pixels (the two neighbours of every tap).
    void row(int y, int first, int count, float* out) const {
        if (y < 0 || y >= m_height) {
            std::fill(out, out + count, 0.0f);
            return;
        }
        const l_uint32* line = m_data + y * m_wpl;
        for (int i = 0; i < count; ++i) {
            const int x = first + i;
            out[i] = x >= 0 && x < m_width ? float(255 - GET_DATA_BYTE(line, x)) : 0.0f;
        }
    }

private:
    int m_width;
    int m_height;
    int m_wpl;
    const l_uint32* m_data;
};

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

// One placement of the template window in the cell's area, its values ready for products.
class Placement {
public:
    Placement(const CellImage& cell, int dx, int dy)
        : m_values(size_t(kTemplateWidth) * kTemplateHeight) {
        double sum = 0;
        double squares = 0;
        for (int y = 0; y < kTemplateHeight; ++y) {
            const float* row = cell.ink.data() + size_t(y + dy) * kAreaWidth + dx;
            std::copy(row, row + kTemplateWidth, m_values.begin() + size_t(y) * kTemplateWidth);
            for (int x = 0; x < kTemplateWidth; ++x) {
                sum += row[x];
                squares += double(row[x]) * row[x];
            }
        }
        const double spread = squares - sum * sum / double(m_values.size());
        m_scale = spread > 1e-6 ? float(1.0 / std::sqrt(spread)) : 0.0f;
    }

    // The templates have no mean, so the window's mean drops out of the product.
    double correlation(const std::vector<float>& glyph) const {
        return m_scale > 0 ? dot(glyph.data(), m_values.data(), int(m_values.size())) * m_scale
                           : -1.0;
    }

private:
    std::vector<float> m_values;
    float m_scale = 0;
};

} // namespace

CellImage sampleCell(Pix* grey, const CellPlace& cell, double scale) {
    // Enough points per template pixel that reductions skip no page pixel.
    const int samples = std::max(1, int(std::ceil(scale / kLargestStep)));
    // Page coordinates of template pixel centres; pixel i of the page has its centre at i + 0.5.
    const std::vector<Tap> columns =
        taps(cell.centre.x() - (kAreaWidth / 2.0) * scale - 0.5, scale, kAreaWidth, samples);
    const std::vector<Tap> rows =
        taps(cell.centre.y() - (kAreaHeight / 2.0) * scale - 0.5, scale, kAreaHeight, samples);
    // The page pixels under the area, copied once as ink.
    const int left = columns.front().index;
    const int width = columns.back().index + 2 - left;
    const int top = rows.front().index;
    const int height = rows.back().index + 2 - top;
    std::vector<float> page(size_t(width) * height);
    const PageInk ink(grey);
    for (int y = 0; y < height; ++y)
        ink.row(top + y, left, width, page.data() + size_t(y) * width);

    // Rows first: each sampled row, interpolated between its two page rows.
    std::vector<float> across(size_t(rows.size()) * kAreaWidth, 0.0f);
    for (size_t r = 0; r < rows.size(); ++r) {
        const float* upper = page.data() + size_t(rows[r].index - top) * width;
        const float* lower = upper + width;
        const float w = rows[r].weight;
        float* out = across.data() + r * kAreaWidth;
        for (size_t c = 0; c < columns.size(); ++c) {
            const int x = columns[c].index - left;
            const float f = columns[c].weight;
            const float above = upper[x] + f * (upper[x + 1] - upper[x]);
            const float below = lower[x] + f * (lower[x + 1] - lower[x]);
            out[c / samples] += above + w * (below - above);
        }
    }
    CellImage image;
    image.ink.assign(size_t(kAreaWidth) * kAreaHeight, 0.0f);
    const float share = 1.0f / float(samples * samples);
    for (size_t r = 0; r < rows.size(); ++r) {
        float* out = image.ink.data() + (r / samples) * kAreaWidth;
        const float* in = across.data() + r * kAreaWidth;
        for (int u = 0; u < kAreaWidth; ++u)
            out[u] += in[u] * share;
    }
    return image;
}

CellCandidates correlate(const CellImage& cell, const GlyphTemplates& templates) {
    // Every character at the centred place, then the likeliest few moved around it.
    const Placement centred(cell, kShift, kShift);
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
            const Placement moved(cell, dx, dy);
            for (size_t i = 0; i < refined; ++i) {
                const auto g = size_t(kZoneAlphabet.indexOf(candidates[i].character));
                candidates[i].score =
                    std::max(candidates[i].score, moved.correlation(templates.glyphs[g]));
            }
        }
    }
    std::sort(candidates.begin(), candidates.begin() + qsizetype(refined),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return candidates;
}

} // namespace vardelto::mrz
