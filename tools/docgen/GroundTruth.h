#pragma once

#include "CivilRegistry.h"
#include "Degradations.h"
#include "DocumentKinds.h"
#include "DocumentRenderer.h"

#include <QJsonObject>
#include <QStringList>

namespace vardelto::docgen {

struct TruthInput {
    const DocumentKind& kind;
    int dpi;
    const Person& person; // adapted to the kind
    const QStringList& zone;
    const RenderedPage& page;
    const DegradedImage& degraded;
    const Degradation& degradation;
    const ZoneDrawing& drawing;
    const CivilRegistry* registry = nullptr; // form kinds only
};

QJsonObject buildGroundTruth(const TruthInput& input);

// The printed words in drawing order (texts split at blanks).
QStringList printedWords(const QList<PrintedText>& printed);

// Surname and given names as the zone holds them (fillers between names as blanks); the
// transliterated names when the kind has no zone.
struct ZoneNames {
    QString surname;
    QString givenNames;
};
ZoneNames zoneNames(const DocumentKind& kind, const Person& person, const QStringList& zone);

} // namespace vardelto::docgen
