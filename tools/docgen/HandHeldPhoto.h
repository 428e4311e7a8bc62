#pragma once

#include <QImage>
#include <QSize>
#include <QTransform>
#include <QtGlobal>

namespace vardelto::docgen {

// A phone photo of a page lying on a desk: the frame is the phone's picture (2160 × 3840, or
// turned), the page lies off its centre on a wood or stone texture, and a finger may hold it
// down over one of its side edges. The page's own skew, tilt and perspective come before.
struct HandHeldPhoto {
    QSize frame;         // the photo's size in pixels; empty: no photo
    bool finger = false; // a finger over a side edge of the page, clear of the zone

    bool taken() const { return !frame.isEmpty(); }
    bool operator==(const HandHeldPhoto&) const = default;
};

// The page, as the earlier steps left it in `image` (`pageToImage` maps the page's own pixels
// there, `page` is its size), laid on a desk in the photo's frame; everything of `image` beyond the
// page's edges and rounded corners is left out. `imageToPhoto` receives where points of `image`
// land. The seed places the page, chooses the desk and places the finger.
QImage photographed(const QImage& image, const QTransform& pageToImage, const QSizeF& page,
                    const HandHeldPhoto& photo, quint32 seed, QTransform* imageToPhoto = nullptr);

} // namespace vardelto::docgen
