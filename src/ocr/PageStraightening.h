#pragma once

#include "ocr/PageGeometry.h"

#include <QImage>
#include <QPolygonF>
#include <optional>

struct Pix;

namespace vardelto {

// How a page is brought straight before it is read: a document photographed on a desk is cut
// out along its outline and its perspective undone; a page lying askew is turned back. Quarter
// turns are left to the recogniser, which tells which way up a page lies.
struct Straightening {
    QPolygonF outline;  // the document's corners (see findDocumentOutline); empty: none
    double degrees = 0; // without an outline: the page's text runs at this angle (clockwise)

    bool needed() const { return !outline.isEmpty() || degrees != 0; }
    bool operator==(const Straightening&) const = default;
};

struct StraighteningChoice {
    Straightening first; // how the page is read; not needed: as it lies
    // How it is read again when the first reading finds nothing at all: the next likeliest way,
    // which may be as it lies; none when there is no other.
    std::optional<Straightening> second;
};

// From the grey page and its measured ink. An upright page, or one askew by less than the
// recogniser copes with, needs nothing: it is read as it is.
StraighteningChoice chooseStraightening(Pix* grey, const PageGeometry& geometry);

// The image brought straight: the document inside the outline as an upright rectangle, or the
// whole image turned back (the canvas grows to hold it, filled white).
QImage straightenedImage(const QImage& image, const Straightening& how);

} // namespace vardelto
