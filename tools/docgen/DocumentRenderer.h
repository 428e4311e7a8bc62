#pragma once

#include "DocumentKinds.h"
#include "ZoneDrawing.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

namespace vardelto::docgen {

// One text printed in the visual zone, with its box in page pixels.
struct PrintedText {
    QString text;
    QString role;  // "title", "label" or "value"
    QString field; // the field's name for labels and values, e.g. "surname"
    QRectF box;
};

struct RenderedPage {
    QImage image; // Format_RGB888, page size at the dpi, dots per metre set
    QList<PrintedText> printed;
    QList<QRectF> zoneLineBoxes; // one per zone line, page pixels
    double zonePitchMm = 0;      // the distance from one zone character to the next
};

// The page of `kind` for an adapted holder, with the given zone lines (may be empty), its zone
// drawn as `drawing` says.
RenderedPage renderPage(const DocumentKind& kind, const Person& person, const QStringList& zone,
                        int dpi, const ZoneDrawing& drawing = {});

// What a visual field shows for the holder; empty when the document has nothing to print.
QString printedValue(const DocumentKind& kind, const Person& person, VisualField field);

// The field's name in ground truth files.
QString visualFieldName(VisualField field);

} // namespace vardelto::docgen
