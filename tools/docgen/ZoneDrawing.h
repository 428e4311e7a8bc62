#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// How a page's machine-readable zone is drawn. Kinds without a zone ignore it.
namespace vardelto::docgen {

enum class ZoneAdvance {
    Pitch,   // OCR-B stretched to exactly 10 characters to the inch, as the ICAO layout prints it
    Natural, // OCR-B at the font's own advance, as other renderers and many real documents do
};

struct ZoneDrawing {
    ZoneAdvance advance = ZoneAdvance::Pitch;
    // Guilloche curves, a tinted gradient and a faint photo-like texture under the zone instead
    // of the plain band; they stay lighter than the ink.
    bool backgroundPattern = false;

    bool operator==(const ZoneDrawing&) const = default;
};

// "pitch" and "natural", as the command line and the ground truth name them.
QString zoneAdvanceName(ZoneAdvance advance);
std::optional<ZoneAdvance> zoneAdvanceFromName(QStringView name);

} // namespace vardelto::docgen
