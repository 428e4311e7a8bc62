#include "ocr/mrz/MachineReadableZoneReader.h"

#include "ocr/LeptonicaPix.h"
#include "ocr/mrz/InkComponents.h"
#include "ocr/mrz/ZoneAssembly.h"
#include "ocr/mrz/ZoneCellDoubt.h"
#include "ocr/mrz/ZoneCellReading.h"
#include "ocr/mrz/ZoneInterpretation.h"
#include "ocr/mrz/ZoneLineAlignment.h"
#include "ocr/mrz/ZoneLineModel.h"

#include <cmath>
#include <leptonica/allheaders.h>

namespace vardelto {

namespace {

using namespace mrz;

// Ways a page is tried: as it lies and upside down first, then the quarter turns, which a page
// whose text runs across needs only when it shows no zone either of the first ways.
constexpr int kTurnOrder[] = {0, 2, 1, 3};
constexpr double kLargestWorkingPixels = 4e6;

struct TurnedReading {
    MrzZone zone;
    int balance = 0; // check digits that hold less those that fail
    double confidence = 0;
    bool whole = false; // every line of the format read, no check digit failing
    // What the zone was read from: the page so turned, its lines and their cells' candidates.
    PixPtr page;
    ZoneGeometry geometry;
    int linesRead = 0; // lines of the format found on the page
    std::vector<LinePlaces> places;
    std::vector<LineCandidates> cells;

    // Read the wrong way up, a zone's characters match the font poorly, yet a check digit may
    // hold by chance: more checks holding win only with a match at least as good.
    bool beats(const TurnedReading& other) const {
        if (confidence < other.confidence)
            return false;
        return balance != other.balance ? balance > other.balance : confidence > other.confidence;
    }
};

// Whether a zone reads worse than another reading of the same cells: fewer checks holding, or as
// many but more of them only after a repair.
bool readsWorse(const InterpretedZone& a, const InterpretedZone& b) {
    const int balanceA = a.chosen.checksPassed - a.chosen.checksFailed;
    const int balanceB = b.chosen.checksPassed - b.chosen.checksFailed;
    if (balanceA != balanceB)
        return balanceA < balanceB;
    return a.chosen.checksPassedAsRead < b.chosen.checksPassedAsRead;
}

// A box of a page as it stands on the page turned by quarter turns clockwise.
QRect turnedBox(const QRect& r, int width, int height, int turns) {
    switch (turns) {
    case 1:
        return QRect(height - r.y() - r.height(), r.x(), r.height(), r.width());
    case 2:
        return QRect(width - r.x() - r.width(), height - r.y() - r.height(), r.width(), r.height());
    case 3:
        return QRect(r.y(), width - r.x() - r.width(), r.height(), r.width());
    default:
        return r;
    }
}

QRect scaledBack(const QRect& r, double factor) {
    if (factor == 1.0)
        return r;
    const auto back = [factor](int v) { return int(std::lround(v / factor)); };
    return QRect(QPoint(back(r.left()), back(r.top())),
                 QPoint(back(r.right() + 1) - 1, back(r.bottom() + 1) - 1));
}

// The zone's lines as interpreted, into the reading.
void takeInterpretation(TurnedReading& reading, const InterpretedZone& interpreted) {
    MrzZone& zone = reading.zone;
    zone.format = QString(interpreted.format->name);
    zone.lines = QVector<MrzLine>(interpreted.format->lineCount);
    zone.bounds = QRect();
    double confidence = 0;
    for (size_t found = 0; found < reading.places.size(); ++found) {
        const int index = interpreted.lineOfRow[found];
        const ChosenLine& chosen = interpreted.chosen.lines[index];
        MrzLine& line = zone.lines[index];
        line.text = chosen.text;
        line.confidence = chosen.confidence;
        line.unsureCells = unsureCharacters(reading.places[found], reading.cells[found], chosen);
        confidence += chosen.confidence;
        for (const CellPlace& cell : reading.places[found]) {
            line.cells.append(cell.box);
            zone.bounds = zone.bounds.united(cell.box);
        }
    }
    reading.balance = interpreted.chosen.checksPassed - interpreted.chosen.checksFailed;
    reading.confidence = confidence / double(reading.places.size());
    reading.linesRead = int(reading.places.size());
    reading.whole =
        reading.linesRead == interpreted.format->lineCount && interpreted.chosen.checksFailed == 0;
}

// Of two readings of one zone from differently made pages: the one that found more of its
// lines, then the one whose check digits hold better, then the better match.
bool readsMoreOf(const TurnedReading& a, const TurnedReading& b) {
    if (a.linesRead != b.linesRead)
        return a.linesRead > b.linesRead;
    if (a.balance != b.balance)
        return a.balance > b.balance;
    return a.confidence > b.confidence;
}

// The zone of the page turned so many quarter turns, from its ink boxes so turned. `sawLines`
// is set when the ink holds lines of zone characters, whether or not they make a zone.
std::optional<TurnedReading> readTurned(Pix* page, int turns, const std::vector<QRect>& inkBoxes,
                                        bool& sawLines) {
    const std::vector<GridLine> lines = findGridLines(inkBoxes, kShortestLinePart);
    sawLines = sawLines || !lines.empty();
    std::optional<ZoneGeometry> geometry = assembleZone(lines);
    if (!geometry)
        return std::nullopt;
    TurnedReading reading;
    // The page itself is turned only for a zone to read: turning a large page costs.
    reading.page = rotateQuarterTurns(page, turns);
    Pix* turned = reading.page.get();
    reading.places = cellPlaces(*geometry);
    const std::optional<TemplateFit> ocrb = fitZone(turned, reading.places);
    if (!ocrb)
        return std::nullopt;
    reading.cells = readZoneCells(turned, reading.places, *ocrb);
    std::optional<InterpretedZone> interpreted =
        interpretZone(geometry->lineLength, reading.cells, geometry->rows);
    // A zone printed in another monospaced face matches that face better than OCR-B, which may
    // yet read it with its checks repaired into holding. Both readings are weighed: the checks
    // first, then those that held as read, then the face that fits the print.
    if (const std::optional<TemplateFit> other = betterFittingFace(turned, reading.places, *ocrb)) {
        std::vector<LineCandidates> cells = readZoneCells(turned, reading.places, *other);
        std::optional<InterpretedZone> inOther =
            interpretZone(geometry->lineLength, cells, geometry->rows);
        if (inOther && (!interpreted || !readsWorse(*inOther, *interpreted))) {
            interpreted = std::move(inOther);
            reading.cells = std::move(cells);
        }
    }
    if (!interpreted)
        return std::nullopt;
    reading.geometry = std::move(*geometry);
    takeInterpretation(reading, *interpreted);
    return reading;
}

// Letters the templates cannot tell apart on blurred print (G and Q, E and F) are read again,
// by the model trained on real zone lines, in the chosen reading only: the model costs as much
// as the rest of the zone's reading.
void settleDoubts(TurnedReading& reading) {
    const LineReader readWithModel = [&reading](size_t found) {
        QRect box;
        for (const CellPlace& cell : reading.places[found])
            box = box.united(cell.box);
        QString cells;
        for (const CellCandidates& cell : reading.cells[found])
            cells += cell.front().character;
        return alignedToCells(
            readLineWithModel(reading.page.get(), box, reading.geometry.lines[found].markHeight),
            cells);
    };
    const std::optional<InterpretedZone> settled = interpretZone(
        reading.geometry.lineLength, reading.cells, reading.geometry.rows, readWithModel);
    if (settled)
        takeInterpretation(reading, *settled);
}

struct ZoneSearch {
    std::optional<TurnedReading> best;
    bool sawLines = false; // the ink held lines of zone characters
};

// The zone of a page lying any way, from its ink boxes as it lies.
ZoneSearch readAnyWayUp(Pix* page, const std::vector<QRect>& inkBoxes) {
    const int width = pixGetWidth(page);
    const int height = pixGetHeight(page);
    ZoneSearch search;
    std::optional<TurnedReading>& best = search.best;
    for (const int turns : kTurnOrder) {
        // A zone read upright with more check digits holding than failing is the page's way up.
        if (best && best->balance > 0 && best->zone.quarterTurns == 0)
            break;
        // Across or along: the quarter turns are tried only when neither way across held.
        if (best && turns % 2 == 1 && best->zone.quarterTurns % 2 == 0)
            break;
        std::vector<QRect> boxes;
        boxes.reserve(inkBoxes.size());
        for (const QRect& box : inkBoxes)
            boxes.push_back(turnedBox(box, width, height, turns));
        std::optional<TurnedReading> reading = readTurned(page, turns, boxes, search.sawLines);
        if (!reading)
            continue;
        reading->zone.quarterTurns = turns;
        if (!best || reading->beats(*best))
            best = std::move(reading);
    }
    return search;
}

// The zone of a page by one threshold over it and, failing that, with the paper's own shade
// taken out: one threshold loses a zone in a photo's shade or beside a dark surrounding, and
// taking the shade out costs.
ZoneSearch searchPage(Pix* page, const std::vector<QRect>& evenInk) {
    ZoneSearch search = readAnyWayUp(page, evenInk);
    if (search.best)
        return search;
    ZoneSearch uneven = readAnyWayUp(page, findInkComponents(page, Lighting::Uneven).boxes);
    uneven.sawLines = uneven.sawLines || search.sawLines;
    return uneven;
}

} // namespace

std::optional<MrzZone> readMachineReadableZone(Pix* greyPage, const PageMaker& colourless) {
    if (!greyPage || pixGetDepth(greyPage) != 8)
        return std::nullopt;
    // A palette page is read through its grey values.
    PixPtr withoutPalette;
    if (pixGetColormap(greyPage)) {
        withoutPalette.reset(pixRemoveColormap(greyPage, REMOVE_CMAP_TO_GRAYSCALE));
        if (!withoutPalette || pixGetDepth(withoutPalette.get()) != 8)
            return std::nullopt;
        greyPage = withoutPalette.get();
    }
    // Small print is enlarged until its marks can be told apart and measured.
    InkComponents ink = findInkComponents(greyPage);
    // A large page whose marks are small is mostly texture (a photo): it is enlarged no further
    // than a working size, which its zone, if any, needs no more.
    const double pixels = double(pixGetWidth(greyPage)) * pixGetHeight(greyPage);
    const double enlargement = std::max(
        1.0, std::min(enlargementForMarks(ink.boxes), std::sqrt(kLargestWorkingPixels / pixels)));
    PixPtr page(pixClone(greyPage));
    if (enlargement > 1.0) {
        page = scaled(greyPage, enlargement);
        ink = findInkComponents(page.get());
    }
    ZoneSearch search = searchPage(page.get(), ink.boxes);
    // A pen's line or a highlighter over the zone breaks its lines in grey, where coloured ink is
    // as dark as print. Where the page shows zone lines but no whole zone, the page without its
    // colour is read too, and the reading that finds more of the zone wins.
    if (colourless && search.sawLines && !(search.best && search.best->whole)) {
        const PixPtr made = colourless();
        if (made && pixGetWidth(made.get()) == pixGetWidth(greyPage) &&
            pixGetHeight(made.get()) == pixGetHeight(greyPage)) {
            const PixPtr uncoloured = scaled(made.get(), enlargement);
            ZoneSearch again =
                searchPage(uncoloured.get(), findInkComponents(uncoloured.get()).boxes);
            if (again.best && (!search.best || readsMoreOf(*again.best, *search.best)))
                search.best = std::move(again.best);
        }
    }
    std::optional<TurnedReading>& best = search.best;
    if (!best)
        return std::nullopt;
    settleDoubts(*best);
    MrzZone zone = std::move(best->zone);
    zone.bounds = scaledBack(zone.bounds, enlargement);
    for (MrzLine& line : zone.lines)
        for (QRect& cell : line.cells)
            cell = scaledBack(cell, enlargement);
    return zone;
}

} // namespace vardelto
