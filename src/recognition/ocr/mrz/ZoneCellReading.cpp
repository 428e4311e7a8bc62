#include "recognition/ocr/mrz/ZoneCellReading.h"

#include "recognition/ocr/mrz/CellReader.h"
#include "recognition/ocr/mrz/OcrbGlyphs.h"

#include <algorithm>
#include <cmath>

namespace vardelto::mrz {

namespace {

// Capitals fill 0.72 of the font size, digits 0.79, the filler 0.63: a line's median mark is
// near the capitals.
constexpr double kTypicalInkHeight = 0.72;
constexpr double kWindowHeight = 1.2; // times the tallest character
constexpr int kSizingSample = 3;      // every third cell tells the size
constexpr double kSizeFactors[] = {0.90, 0.94, 0.97, 1.0, 1.03};

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::shared_ptr<const GlyphTemplates> templatesAt(double pixelSize, double pitch) {
    const std::vector<double>& heights = ocrbInkHeights();
    const double tallest = *std::max_element(heights.begin(), heights.end());
    return ocrbTemplates(pixelSize, int(std::lround(pitch)),
                         int(std::lround(tallest * pixelSize * kWindowHeight)));
}

int alphabetIndex(QChar c) {
    return int(kZoneAlphabet.indexOf(c));
}

std::vector<const CellPlace*> sizingSample(const std::vector<LinePlaces>& places) {
    std::vector<const CellPlace*> sample;
    for (const LinePlaces& line : places)
        for (size_t c = 0; c < line.size(); c += kSizingSample)
            if (!line[c].box.isEmpty())
                sample.push_back(&line[c]);
    return sample;
}

// Mean best correlation of the sample cells with templates of one size.
double meanBestScore(Pix* grey, const std::vector<const CellPlace*>& sample, double pixelSize,
                     double pitch) {
    const auto templates = templatesAt(pixelSize, pitch);
    double total = 0;
    for (const CellPlace* cell : sample)
        total += readCell(grey, cell->centre, *templates).front().score;
    return total / double(sample.size());
}

// The font size that makes the templates as large as the page's characters. A few cells read
// at a first guess tell the size from their ink and what they were read as; the binarised
// ink of a blurred page stands a little taller than the print, so the size that correlates
// best near that one is taken.
double measuredPixelSize(Pix* grey, const std::vector<LinePlaces>& places, double pitch) {
    const std::vector<const CellPlace*> sample = sizingSample(places);
    if (sample.empty())
        return 0;
    std::vector<double> heights;
    for (const CellPlace* cell : sample)
        heights.push_back(cell->box.height());
    const double guess = median(heights) / kTypicalInkHeight;
    const auto templates = templatesAt(guess, pitch);
    std::vector<double> sizes;
    for (const CellPlace* cell : sample) {
        const CellCandidates read = readCell(grey, cell->centre, *templates);
        sizes.push_back(cell->box.height() /
                        ocrbInkHeights()[alphabetIndex(read.front().character)]);
    }
    const double measured = median(sizes);
    double bestSize = measured;
    double bestScore = -1;
    for (double factor : kSizeFactors) {
        const double score = meanBestScore(grey, sample, measured * factor, pitch);
        if (score > bestScore) {
            bestScore = score;
            bestSize = measured * factor;
        }
    }
    return bestSize;
}

} // namespace

std::vector<LinePlaces> cellPlaces(const ZoneGeometry& zone) {
    std::vector<LinePlaces> places;
    for (const GridLine& line : zone.lines) {
        LinePlaces cells;
        for (int c = 0; c < line.cellCount; ++c) {
            const QRect& ink = line.cellInk[c];
            if (!ink.isEmpty()) {
                cells.push_back({QRectF(ink).center(), ink});
                continue;
            }
            const double x = line.cellCentreX(c);
            const QPointF centre(x, line.centreYAt(x));
            const QSizeF size(0.6 * line.pitch, line.markHeight);
            cells.push_back(
                {centre, QRectF(centre - QPointF(size.width(), size.height()) / 2, size).toRect()});
        }
        places.push_back(std::move(cells));
    }
    return places;
}

std::optional<std::vector<LineCandidates>>
readZoneCells(Pix* grey, const std::vector<LinePlaces>& places, double pitch) {
    if (ocrbInkHeights().empty())
        return std::nullopt;
    const double pixelSize = measuredPixelSize(grey, places, pitch);
    const auto templates = templatesAt(pixelSize, pitch);
    if (!templates)
        return std::nullopt;
    std::vector<LineCandidates> lines;
    for (const LinePlaces& line : places) {
        LineCandidates cells;
        for (const CellPlace& cell : line)
            cells.push_back(readCell(grey, cell.centre, *templates));
        lines.push_back(std::move(cells));
    }
    return lines;
}

} // namespace vardelto::mrz
