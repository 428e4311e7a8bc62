#include "ocr/mrz/ZoneCellReading.h"

#include "ocr/mrz/TemplateFitting.h"

namespace vardelto::mrz {

namespace {

constexpr size_t kSampleCells = 16; // cells the templates are fitted to
// Where a cell shows no ink, the character is looked for as wide as a glyph, as tall as the
// line's marks.
constexpr double kEmptyCellWidth = 0.6;
// Ink this much shorter than the line's marks is also read where the line puts a character.
// The filler stands a little lower than letters and digits; a letter with a lost stroke less.
constexpr double kShortInk = 0.85;

// Inked cells spread over the zone.
std::vector<CellPlace> fitSample(const std::vector<LinePlaces>& places) {
    std::vector<CellPlace> inked;
    for (const LinePlaces& line : places)
        for (const CellPlace& cell : line)
            if (cell.inked)
                inked.push_back(cell);
    if (inked.size() <= kSampleCells)
        return inked;
    std::vector<CellPlace> sample;
    for (size_t i = 0; i < kSampleCells; ++i)
        sample.push_back(inked[i * inked.size() / kSampleCells]);
    return sample;
}

// How far a cell's best character stands ahead of the next.
double lead(const CellCandidates& cell) {
    return cell.size() > 1 ? cell[0].score - cell[1].score : 1.0;
}

} // namespace

std::vector<LinePlaces> cellPlaces(const ZoneGeometry& zone) {
    std::vector<LinePlaces> places;
    for (const GridLine& line : zone.lines) {
        LinePlaces cells;
        for (int c = 0; c < line.cellCount; ++c) {
            const QRect& ink = line.cellInk[c];
            if (!ink.isEmpty()) {
                const QPointF centre = QRectF(ink).center();
                CellPlace place{centre, ink, true, std::nullopt};
                if (ink.height() < kShortInk * line.markHeight)
                    place.onLine = QPointF(centre.x(), line.centreYAt(centre.x()));
                cells.push_back(place);
                continue;
            }
            const double x = line.cellCentreX(c);
            const QPointF centre(x, line.centreYAt(x));
            const QSizeF size(kEmptyCellWidth * line.pitch, line.markHeight);
            const QRectF box(centre - QPointF(size.width(), size.height()) / 2, size);
            cells.push_back({centre, box.toRect(), false, std::nullopt});
        }
        places.push_back(std::move(cells));
    }
    return places;
}

std::optional<TemplateFit> fitZone(Pix* grey, const std::vector<LinePlaces>& places, int face) {
    return fitTemplates(grey, fitSample(places), face);
}

std::optional<TemplateFit> betterFittingFace(Pix* grey, const std::vector<LinePlaces>& places,
                                             const TemplateFit& ocrb) {
    const std::vector<CellPlace> sample = fitSample(places);
    std::optional<TemplateFit> best;
    for (int face = kOcrbFace + 1; face < glyphFaceCount(); ++face) {
        const std::optional<TemplateFit> fit = fitTemplates(grey, sample, face);
        if (fit && fit->match > (best ? best->match : ocrb.match))
            best = fit;
    }
    return best;
}

std::vector<LineCandidates> readZoneCells(Pix* grey, const std::vector<LinePlaces>& places,
                                          const TemplateFit& fit) {
    const auto templates = glyphTemplates(fit.face, fit.blurStep);
    std::vector<LineCandidates> lines;
    for (const LinePlaces& line : places) {
        LineCandidates cells;
        for (const CellPlace& cell : line) {
            CellCandidates read = correlate(sampleCell(grey, cell, fit.scale), *templates);
            // Short ink is read at the line's middle too; where the best character stands further
            // ahead of the next is where the character sits.
            if (cell.onLine) {
                CellPlace moved = cell;
                moved.centre = *cell.onLine;
                CellCandidates there = correlate(sampleCell(grey, moved, fit.scale), *templates);
                if (lead(there) > lead(read))
                    read = std::move(there);
            }
            cells.push_back(std::move(read));
        }
        lines.push_back(std::move(cells));
    }
    return lines;
}

} // namespace vardelto::mrz
