#pragma once

#include <QPolygonF>
#include <optional>

struct Pix;

namespace vardelto {

// The four edges of a document photographed on a desk or scanned under a dark lid: long straight
// steps of brightness, all four with the paper on the same side (lighter than its surroundings,
// or darker), crossing at four corners inside the picture. A finger or a shadow over part of an
// edge is borne; a page filling the whole picture has no outline.
// The corners are in the page's pixels, top-left, top-right, bottom-right, bottom-left as the
// picture shows them.
std::optional<QPolygonF> findDocumentOutline(Pix* grey);

} // namespace vardelto
