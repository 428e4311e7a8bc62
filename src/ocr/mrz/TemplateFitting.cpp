#include "ocr/mrz/TemplateFitting.h"

#include "ocr/mrz/Median.h"

#include <algorithm>
#include <cmath>

namespace vardelto::mrz {

namespace {

// Capitals fill 0.72 of the font size, digits 0.79, the filler 0.63: the median mark of a zone
// is near the capitals.
constexpr double kTypicalInkHeight = 0.72;
constexpr double kScaleRatio = 1.02;
// The binarised ink of a blurred page stands taller than the print: the search looks mostly
// below the size the ink tells.
constexpr int kCoarseScaleSteps[] = {-6, -4, -2, 0, 2};

class FitSearch {
public:
    FitSearch(Pix* grey, const std::vector<CellPlace>& sample, int face)
        : m_grey(grey)
        , m_sample(sample) {
        m_best.face = face;
    }

    // The scale the sample's ink tells once its characters are known from a first reading.
    double scaleFromInk() const {
        std::vector<double> heights;
        for (const CellPlace& cell : m_sample)
            heights.push_back(cell.box.height());
        const double guess = median(heights) / kTypicalInkHeight / kTemplatePixelSize;
        const auto templates = glyphTemplates(m_best.face, 0);
        std::vector<double> scales;
        for (const CellPlace& cell : m_sample) {
            const QChar read = correlate(sampleCell(m_grey, cell, guess), *templates)[0].character;
            const double inkHeight = glyphInkHeights(m_best.face)[kZoneAlphabet.indexOf(read)];
            scales.push_back(cell.box.height() / inkHeight / kTemplatePixelSize);
        }
        return median(scales);
    }

    // Every blur at one scale: the cells are sampled once for all of them.
    void tryBlurs(double scale) {
        std::vector<CellImage> images;
        for (const CellPlace& cell : m_sample)
            images.push_back(sampleCell(m_grey, cell, scale));
        for (int blur = 0; blur < kTemplateBlurSteps; ++blur)
            keepIfBetter(images, scale, blur);
    }

    void tryScale(double scale) {
        std::vector<CellImage> images;
        for (const CellPlace& cell : m_sample)
            images.push_back(sampleCell(m_grey, cell, scale));
        keepIfBetter(images, scale, m_best.blurStep);
    }

    const TemplateFit& best() const { return m_best; }

private:
    void keepIfBetter(const std::vector<CellImage>& images, double scale, int blurStep) {
        const auto templates = glyphTemplates(m_best.face, blurStep);
        double total = 0;
        for (const CellImage& image : images)
            total += correlate(image, *templates)[0].score;
        if (total > m_bestTotal) {
            m_bestTotal = total;
            m_best = {m_best.face, scale, blurStep, total / double(images.size())};
        }
    }

    Pix* m_grey;
    const std::vector<CellPlace>& m_sample;
    TemplateFit m_best;
    double m_bestTotal = -1e9;
};

} // namespace

std::optional<TemplateFit> fitTemplates(Pix* grey, const std::vector<CellPlace>& sample, int face) {
    if (!glyphTemplates(face, 0) || sample.empty())
        return std::nullopt;
    FitSearch search(grey, sample, face);
    const double inkScale = search.scaleFromInk();
    // Blur first at the ink's scale, then the scale with that blur, coarse steps then fine.
    search.tryBlurs(inkScale);
    // Another face is only like the print: a smaller template sitting inside strokes of another
    // shape correlates better over the sample, yet tells like glyphs (D and O) apart worse than
    // at the size the ink tells.
    if (face != kOcrbFace)
        return search.best();
    for (int step : kCoarseScaleSteps)
        if (step != 0)
            search.tryScale(inkScale * std::pow(kScaleRatio, step));
    const double coarse = search.best().scale;
    search.tryScale(coarse / kScaleRatio);
    search.tryScale(coarse * kScaleRatio);
    return search.best();
}

} // namespace vardelto::mrz
