#include "recognition/ocr/mrz/TemplateFitting.h"

#include <algorithm>
#include <cmath>

namespace vardelto::mrz {

namespace {

// Capitals fill 0.72 of the font size, digits 0.79, the filler 0.63: the median mark of a zone
// is near the capitals.
constexpr double kTypicalInkHeight = 0.72;
constexpr double kWindowHeight = 1.2; // times the tallest character
// Sizes and blurs come in steps, so that pages of one resolution share their templates.
constexpr double kSizeRatio = 1.02;
constexpr double kBlurStep = 0.025; // of the font size
constexpr int kBlurSteps = 4;
// The binarised ink of a blurred page stands taller than the print: the search looks mostly
// below the size the ink tells.
constexpr int kCoarseSizeSteps[] = {-6, -4, -2, 0, 2};

double median(std::vector<double> values) {
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct ShapeSteps {
    int size = 0;
    int blur = 0;
};

TemplateShape shapeOf(ShapeSteps steps, double pitch) {
    const std::vector<double>& heights = ocrbInkHeights();
    const double tallest = *std::max_element(heights.begin(), heights.end());
    TemplateShape shape;
    shape.pixelSize = std::pow(kSizeRatio, steps.size);
    shape.blur = steps.blur * kBlurStep * shape.pixelSize;
    shape.width = int(std::lround(pitch));
    shape.height = int(std::lround(tallest * shape.pixelSize * kWindowHeight));
    return shape;
}

int sizeStepOf(double pixelSize) {
    return int(std::lround(std::log(pixelSize) / std::log(kSizeRatio)));
}

class ShapeSearch {
public:
    ShapeSearch(Pix* grey, const std::vector<CellPlace>& sample, double pitch)
        : m_grey(grey)
        , m_sample(sample)
        , m_pitch(pitch) {}

    // The size the sample's ink tells once its characters are known from a first reading.
    int sizeFromInk() const {
        std::vector<double> heights;
        for (const CellPlace& cell : m_sample)
            heights.push_back(cell.box.height());
        const auto templates =
            ocrbTemplates(shapeOf({sizeStepOf(median(heights) / kTypicalInkHeight), 0}, m_pitch));
        std::vector<double> sizes;
        for (const CellPlace& cell : m_sample) {
            const QChar read = readCell(m_grey, cell, *templates).front().character;
            sizes.push_back(cell.box.height() / ocrbInkHeights()[kZoneAlphabet.indexOf(read)]);
        }
        return sizeStepOf(median(sizes));
    }

    // Keeps the steps when the sample correlates better with them than with any tried before.
    void tryShape(ShapeSteps steps) {
        const auto templates = ocrbTemplates(shapeOf(steps, m_pitch));
        double total = 0;
        for (const CellPlace& cell : m_sample)
            total += readCell(m_grey, cell, *templates).front().score;
        if (total > m_bestScore) {
            m_bestScore = total;
            m_best = steps;
        }
    }

    ShapeSteps best() const { return m_best; }

private:
    Pix* m_grey;
    const std::vector<CellPlace>& m_sample;
    double m_pitch;
    ShapeSteps m_best;
    double m_bestScore = -1e9;
};

} // namespace

std::optional<TemplateShape> fitTemplateShape(Pix* grey, const std::vector<CellPlace>& sample,
                                              double pitch) {
    if (ocrbInkHeights().empty() || sample.empty())
        return std::nullopt;
    ShapeSearch search(grey, sample, pitch);
    const int inkSize = search.sizeFromInk();
    // Blur first at the ink's size, then the size with that blur, coarse steps then fine.
    for (int blur = 0; blur < kBlurSteps; ++blur)
        search.tryShape({inkSize, blur});
    const int blur = search.best().blur;
    for (int offset : kCoarseSizeSteps)
        search.tryShape({inkSize + offset, blur});
    const int coarse = search.best().size;
    search.tryShape({coarse - 1, blur});
    search.tryShape({coarse + 1, blur});
    return shapeOf(search.best(), pitch);
}

} // namespace vardelto::mrz
