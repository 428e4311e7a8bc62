#pragma once

#include "DocumentKinds.h"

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
};

// The page of `kind` for an adapted holder, with the given zone lines (may be empty).
RenderedPage renderPage(const DocumentKind& kind, const Person& person, const QStringList& zone,
                        int dpi);

// What a visual field shows for the holder; empty when the document has nothing to print.
QString printedValue(const DocumentKind& kind, const Person& person, VisualField field);

// The field's name in ground truth files.
QString visualFieldName(VisualField field);

} // namespace vardelto::docgen
