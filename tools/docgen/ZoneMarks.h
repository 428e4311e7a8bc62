#pragma once

#include <QImage>
#include <QRectF>
#include <QtGlobal>

namespace vardelto::docgen {

// What a person draws over a document's zone: a ballpoint ring round it (as when pointing a
// clerk at it), a pen line through it, a highlighter's tint over it. Coloured inks and tints,
// laid over the print as ink on paper is: black print stays black under them.
struct ZoneMarks {
    bool penRing = false;
    bool penLine = false;
    bool tint = false;

    bool any() const { return penRing || penLine || tint; }
    bool operator==(const ZoneMarks&) const = default;
};

// The page with the marks drawn over `zone` (page pixels); the seed chooses the inks, the tint's
// colour and the hand's wobble. The page's resolution (dots per metre) sizes the strokes.
QImage markedOverZone(const QImage& page, const QRectF& zone, const ZoneMarks& marks, quint32 seed);

} // namespace vardelto::docgen
