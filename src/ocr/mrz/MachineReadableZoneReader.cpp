#include "ocr/mrz/MachineReadableZoneReader.h"

#include "ocr/LeptonicaPix.h"
#include "ocr/mrz/InkComponents.h"
#include "ocr/mrz/ZoneAssembly.h"
#include "ocr/mrz/ZoneCellReading.h"
#include "ocr/mrz/ZoneInterpretation.h"

#include <leptonica/allheaders.h>

namespace vardelto {

std::optional<MrzZone> readMachineReadableZone(Pix* greyUprightPage) {
    using namespace mrz;
    if (!greyUprightPage || pixGetDepth(greyUprightPage) != 8)
        return std::nullopt;
    // A palette page is read through its grey values.
    PixPtr withoutPalette;
    if (pixGetColormap(greyUprightPage)) {
        withoutPalette.reset(pixRemoveColormap(greyUprightPage, REMOVE_CMAP_TO_GRAYSCALE));
        if (!withoutPalette || pixGetDepth(withoutPalette.get()) != 8)
            return std::nullopt;
        greyUprightPage = withoutPalette.get();
    }
    const InkComponents ink = findInkComponents(greyUprightPage);
    const std::optional<ZoneGeometry> geometry =
        assembleZone(findGridLines(ink.boxes, kShortestZoneLine));
    if (!geometry)
        return std::nullopt;
    const std::vector<LinePlaces> places = cellPlaces(*geometry);
    const auto candidates = readZoneCells(greyUprightPage, places);
    if (!candidates)
        return std::nullopt;
    const auto interpreted = interpretZone(geometry->lineLength, *candidates, geometry->rows);
    if (!interpreted)
        return std::nullopt;

    MrzZone zone;
    zone.format = QString(interpreted->format->name);
    zone.lines.resize(interpreted->format->lineCount);
    for (size_t found = 0; found < places.size(); ++found) {
        const int index = interpreted->lineOfRow[found];
        const ChosenLine& chosen = interpreted->chosen.lines[index];
        MrzLine& line = zone.lines[index];
        line.text = chosen.text;
        line.confidence = chosen.confidence;
        for (const CellPlace& cell : places[found]) {
            line.cells.append(cell.box);
            zone.bounds = zone.bounds.united(cell.box);
        }
    }
    return zone;
}

} // namespace vardelto
