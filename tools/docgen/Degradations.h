#pragma once

#include "HandHeldPhoto.h"
#include "ZoneMarks.h"

#include <QByteArray>
#include <QImage>
#include <QTransform>
#include <QtGlobal>

namespace vardelto::docgen {

// What happens to a page between the printer and the reader: a scanner's faults, and a phone
// photo's (perspective, uneven light). Every part is optional (zero leaves it out) and the result
// depends only on these values.
struct Degradation {
    int jpegQuality = 0;       // 1–100: the page goes through JPEG at this quality (last step)
    double noiseSigma = 0;     // Gaussian noise, standard deviation in grey levels (0–255)
    double blurRadius = 0;     // Gaussian blur, standard deviation in pixels
    double skewDegrees = 0;    // −3…3, clockwise positive; the canvas grows, filled white
    int rotationClockwise = 0; // 0, 90, 180 or 270: exact quarter turns
    quint32 seed = 1;          // drives the noise, the perspective's corners and the light
    // 0–0.08: a projective warp as from a camera held a little askew; each page corner moves by
    // up to this share of the page's size. The canvas grows to hold the whole page, filled white.
    double perspective = 0;
    // 0–0.6: a brightness gradient and a vignette over the image; the darkest place keeps
    // 1 − unevenLight of its light.
    double unevenLight = 0;
    // −180…180, clockwise positive: a page lying at any angle on the glass or on a desk, turned
    // with the skew. The canvas grows to hold the page, filled white.
    double tiltDegrees = 0;
    // Marks drawn over the zone on the paper itself, before anything else (zone kinds only).
    ZoneMarks zoneMarks = {};
    // The page photographed by hand on a desk, after its perspective, light, skew and tilt.
    HandHeldPhoto handHeld = {};

    bool operator==(const Degradation&) const = default;
};

// Throws std::invalid_argument with a readable message when a value is out of range.
void validateDegradation(const Degradation& degradation);

struct DegradedImage {
    QImage image;           // Format_RGB888
    QTransform pageToImage; // maps page pixels to pixels of `image`
    QByteArray jpegBytes;   // the encoded file when jpegQuality > 0
};

// Applies, in this order: zone marks, perspective, uneven light, skew and tilt, the hand-held
// photo, quarter rotation, blur, noise, JPEG. `zone` is where the page's zone lies (page pixels);
// marks need one.
DegradedImage degrade(const QImage& page, const Degradation& degradation, const QRectF& zone = {});

// The single steps, for tests.
QImage warpedInPerspective(const QImage& image, double strength, quint32 seed,
                           QTransform* pageToImage = nullptr);
QImage withUnevenLight(const QImage& image, double strength, quint32 seed);
// Any angle; the canvas grows to hold the turned image, filled white.
QImage skewed(const QImage& image, double degrees, QTransform* pageToImage = nullptr);
QImage rotatedClockwise(const QImage& image, int degrees, QTransform* pageToImage = nullptr);
QImage gaussianBlurred(const QImage& image, double sigma);
QImage withGaussianNoise(const QImage& image, double sigma, quint32 seed);
QByteArray jpegEncoded(const QImage& image, int quality);

} // namespace vardelto::docgen
