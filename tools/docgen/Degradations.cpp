/*
 * Turns a clean page image into one that looks scanned or photographed, and tracks where the
 * page's points end up. degrade() checks the parameters and runs the steps in a fixed order:
 * marks, perspective, light, rotation, photo, quarter turn, blur, noise and JPEG. Steps that move
 * pixels report a transform, and their product maps page coordinates to the final image. The pixel
 * loops work on RGB888, three bytes per pixel, which asRgb888() provides. Random steps mix the
 * common seed with a constant of their own, so equal settings give equal images.
 */
#include "Degradations.h"
#include "SampleRandom.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace vardelto::docgen {

namespace {

// validateDegradation() holds the settings to these limits. Its messages spell the numbers out, so
// a changed limit needs a changed message.
constexpr double kMaxSkew = 3.0;
constexpr double kMaxBlur = 20.0;
constexpr double kMaxNoise = 128.0;
constexpr double kMaxPerspective = 0.08;
constexpr double kMaxUnevenLight = 0.6;
constexpr double kMaxTilt = 180.0;
// A photo smaller than this holds no legible document; larger ones are no phone's.
constexpr int kSmallestPhotoSide = 320;
constexpr int kLargestPhotoSide = 8000;

// An image already in this format is returned as a shared copy; Qt detaches it on the first
// scanLine() call for writing, so the caller's image stays as it was.
QImage asRgb888(const QImage& image) {
    return image.format() == QImage::Format_RGB888 ? image
                                                   : image.convertToFormat(QImage::Format_RGB888);
}

// A newly created QImage has a default resolution, so steps that build one copy the source's over;
// otherwise the page's size in millimetres would be lost.
void keepResolution(QImage& target, const QImage& source) {
    target.setDotsPerMeterX(source.dotsPerMeterX());
    target.setDotsPerMeterY(source.dotsPerMeterY());
}

// Rounds first and then limits: 254.6 gives 255 and -3.2 gives 0. A bare cast would wrap values
// outside the range round to the other end.
quint8 clampToByte(double value) {
    return quint8(std::clamp(std::lround(value), 0L, 255L));
}

// The image drawn through a transform onto a white canvas of the given size, smoothed; the
// transform is handed back as where the page's points land.
QImage drawnThrough(const QImage& image, const QTransform& transform, const QSizeF& size,
                    QTransform* pageToImage) {
    // Rounded up, so a fraction of a pixel at the right or bottom edge still gets its column or
    // row.
    QImage result(int(std::ceil(size.width())), int(std::ceil(size.height())),
                  QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        // The block ends the painter before the image is converted; an image should not be
        // replaced while it is being painted on.
        QPainter painter(&result);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        painter.setTransform(transform);
        painter.drawImage(0, 0, image);
    }
    if (pageToImage)
        *pageToImage = transform;
    result = result.convertToFormat(QImage::Format_RGB888);
    keepResolution(result, image);
    return result;
}

} // namespace

// Throws at the first setting out of range, before any pixel is touched. The floating-point tests
// are written as a negated "is in range", because comparisons with NaN are false and NaN is thus
// refused as well.
void validateDegradation(const Degradation& d) {
    if (d.jpegQuality < 0 || d.jpegQuality > 100)
        throw std::invalid_argument("JPEG quality must be between 1 and 100 (0: no JPEG)");
    if (!(d.noiseSigma >= 0 && d.noiseSigma <= kMaxNoise))
        throw std::invalid_argument("noise sigma must be between 0 and 128 grey levels");
    if (!(d.blurRadius >= 0 && d.blurRadius <= kMaxBlur))
        throw std::invalid_argument("blur radius must be between 0 and 20 pixels");
    if (!(std::abs(d.skewDegrees) <= kMaxSkew))
        throw std::invalid_argument("skew must be between -3 and 3 degrees");
    if (d.rotationClockwise != 0 && d.rotationClockwise != 90 && d.rotationClockwise != 180 &&
        d.rotationClockwise != 270)
        throw std::invalid_argument("rotation must be 0, 90, 180 or 270 degrees");
    if (!(d.perspective >= 0 && d.perspective <= kMaxPerspective))
        throw std::invalid_argument("perspective must be between 0 and 0.08 of the page's size");
    if (!(d.unevenLight >= 0 && d.unevenLight <= kMaxUnevenLight))
        throw std::invalid_argument("uneven light must be between 0 and 0.6");
    if (!(std::abs(d.tiltDegrees) <= kMaxTilt))
        throw std::invalid_argument("tilt must be between -180 and 180 degrees");
    // Both a default QSize, which is -1 by -1, and 0 by 0 mean that no photo is asked for; any
    // other size must pass the limits.
    const QSize frame = d.handHeld.frame;
    const bool noPhoto = frame == QSize() || frame.isNull();
    if (!noPhoto && (std::min(frame.width(), frame.height()) < kSmallestPhotoSide ||
                     std::max(frame.width(), frame.height()) > kLargestPhotoSide))
        throw std::invalid_argument("a photo's sides must be between 320 and 8000 pixels");
    if (d.handHeld.finger && !d.handHeld.taken())
        throw std::invalid_argument("a finger needs a hand-held photo");
}

// Draws four target corners and maps the page onto them. For example, strength 0.08 with a draw of
// 0.5 and a positive sign gives across = 0.08 * 0.75 = 0.06: the top edge loses 6 % of the width
// at either end, apart from the jitter, and the bottom edge keeps its length.
QImage warpedInPerspective(const QImage& image, double strength, quint32 seed,
                           QTransform* pageToImage) {
    if (strength <= 0) {
        // The caller multiplies the transforms of the steps, so an untouched image has to report
        // the identity.
        if (pageToImage)
            *pageToImage = QTransform();
        return asRgb888(image);
    }
    // A camera tilted about both axes: one pair of opposite edges comes closer at one end, the
    // other pair a little less, and every corner strays a bit on its own.
    SampleRandom random(0x9E75EC7ULL ^ seed);
    const double w = image.width();
    const double h = image.height();
    const double sign = random.chance(0.5) ? 1.0 : -1.0;
    // Between half and all of the strength, so a requested perspective can be seen for any seed.
    const double across = sign * strength * (0.5 + 0.5 * random.unit());
    const double down = strength * (random.unit() * 2 - 1) * 0.6;
    // Draws anew at each call, so each coordinate strays on its own, by up to 15 % of the
    // strength.
    const auto jitter = [&] { return (random.unit() * 2 - 1) * strength * 0.15; };
    // Inward offsets of the corners, as shares of the page's width and height.
    const double topInset = std::max(0.0, across);
    // across has one sign, so at most one of the top and bottom insets is above zero; the same
    // holds for left and right with down.
    const double bottomInset = std::max(0.0, -across);
    const double leftInset = std::max(0.0, down);
    const double rightInset = std::max(0.0, -down);
    // Corners run clockwise from the top left. The target below must keep this order, because
    // quadToQuad() pairs the points by index.
    const QPolygonF page({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    QPolygonF target({
        QPointF((topInset + jitter()) * w, (leftInset + jitter()) * h),
        QPointF((1 - topInset + jitter()) * w, (rightInset + jitter()) * h),
        QPointF((1 - bottomInset + jitter()) * w, (1 - rightInset + jitter()) * h),
        QPointF((bottomInset + jitter()) * w, (1 - leftInset + jitter()) * h),
    });
    // Some room around the page, as a photo has.
    const double margin = 0.02 * std::min(w, h);
    const QRectF bounds = target.boundingRect().adjusted(-margin, -margin, margin, margin);
    // Jitter can push corners to negative coordinates, and the margin is outside the page anyway.
    // Moving the bounds' corner to the origin brings everything onto the canvas.
    target.translate(-bounds.left(), -bounds.top());
    QTransform transform;
    if (!QTransform::quadToQuad(page, target, transform))
        throw std::logic_error("the perspective's corners do not form a quadrilateral");
    return drawnThrough(image, transform, bounds.size(), pageToImage);
}

// Changes brightness alone and moves nothing, so it reports no transform. It goes over the pixels
// twice: the extremes of the shade have to be known before the shade can be scaled to the
// strength.
QImage withUnevenLight(const QImage& image, double strength, quint32 seed) {
    QImage result = asRgb888(image);
    if (strength <= 0)
        return result;
    // Light falling off along one direction and a vignette around a spot off the centre; the
    // brightest place of their mix keeps all its light, the darkest exactly 1 - strength.
    SampleRandom random(0x11647ULL ^ seed);
    const double w = result.width();
    const double h = result.height();
    const double angle = 2 * M_PI * random.unit();
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    // Between 30 and 70 % of either side, so the vignette's centre stays within the page.
    const QPointF spot(w * (0.3 + 0.4 * random.unit()), h * (0.3 + 0.4 * random.unit()));
    const double gradientShare = 0.3 + 0.4 * random.unit();
    const double reach = std::hypot(w, h) / 2;
    // The projections of the four corners onto the light's direction. Their least and greatest
    // values bound those of the pixels, so along runs within 0 to 1 whatever the angle.
    const double lowest = std::min({0.0, dx * w, dy * h, dx * w + dy * h});
    const double highest = std::max({0.0, dx * w, dy * h, dx * w + dy * h});
    // The width is widened to size_t before multiplying, so the product is not computed in int.
    std::vector<double> shade(size_t(result.width()) * result.height());
    double deepest = 0;
    double shallowest = 1e9;
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const double along = (dx * x + dy * y - lowest) / std::max(1.0, highest - lowest);
            const double off = std::hypot(x - spot.x(), y - spot.y()) / reach;
            const double value = gradientShare * along + (1 - gradientShare) * off * off;
            shade[size_t(y) * result.width() + x] = value;
            deepest = std::max(deepest, value);
            shallowest = std::min(shallowest, value);
        }
    }
    // The floor avoids a division by zero when all shades are equal, as in an image of one pixel.
    const double depth = std::max(deepest - shallowest, 1e-9);
    for (int y = 0; y < result.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            const double value = shade[size_t(y) * result.width() + x];
            // With strength 0.6 the brightest place has light 1.0 and the darkest 0.4, so a byte
            // of 200 there becomes 80.
            const double light = 1.0 - strength * (value - shallowest) / depth;
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] = clampToByte(line[3 * x + c] * light);
        }
    }
    return result;
}

QImage skewed(const QImage& image, double degrees, QTransform* pageToImage) {
    if (degrees == 0) {
        if (pageToImage)
            *pageToImage = QTransform();
        return asRgb888(image);
    }
    QTransform rotation;
    rotation.rotate(degrees); // y grows downwards: positive angles turn clockwise
    // Rotation is about the origin, the page's top left, so part of the page lands at negative
    // coordinates. In Qt's products the left factor is applied first: the page is turned, then
    // shifted by the bounds' corner.
    const QRectF bounds = rotation.mapRect(QRectF(image.rect()));
    const QTransform transform =
        rotation * QTransform::fromTranslate(-bounds.left(), -bounds.top());
    return drawnThrough(image, transform, bounds.size(), pageToImage);
}

// Moves whole pixels and so loses no sharpness, unlike drawing through a rotation.
QImage rotatedClockwise(const QImage& image, int degrees, QTransform* pageToImage) {
    const QImage source = asRgb888(image);
    const int w = source.width();
    const int h = source.height();
    // Brings negative angles and those beyond a full turn into 0 to 3: -90 gives -1, then 3, which
    // is the same as 270.
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (pageToImage) {
        // These map points on the page, not pixel indices: after one turn the corner (0, 0) lies
        // at (h, 0). The pixel loop uses h - 1 - y, since pixel 0 covers the span from 0 to 1.
        const QTransform turnsByQuarter[] = {QTransform(), QTransform(0, 1, -1, 0, h, 0),
                                             QTransform(-1, 0, 0, -1, w, h),
                                             QTransform(0, -1, 1, 0, 0, w)};
        *pageToImage = turnsByQuarter[turns];
    }
    if (turns == 0)
        return source;
    // One and three quarter turns swap width and height.
    QImage result(turns == 2 ? w : h, turns == 2 ? h : w, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const uchar* in = source.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            int tx = 0;
            int ty = 0;
            if (turns == 1) {
                tx = h - 1 - y;
                ty = x;
            } else if (turns == 2) {
                tx = w - 1 - x;
                ty = h - 1 - y;
            } else {
                tx = y;
                ty = w - 1 - x;
            }
            uchar* out = result.scanLine(ty) + 3 * tx;
            out[0] = in[3 * x];
            out[1] = in[3 * x + 1];
            out[2] = in[3 * x + 2];
        }
    }
    keepResolution(result, source);
    return result;
}

// Blurs along rows and then along columns, which for a Gaussian equals a two-dimensional blur,
// apart from rounding in between, at a cost that grows with the radius and not with its square.
QImage gaussianBlurred(const QImage& image, double sigma) {
    QImage source = asRgb888(image);
    if (sigma <= 0)
        return source;
    // Weights beyond three sigma are negligible. Sigma 1.5 gives radius 5 and 11 weights.
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(2 * radius + 1);
    double total = 0;
    for (int k = -radius; k <= radius; ++k)
        total += kernel[k + radius] = std::exp(-(k * k) / (2 * sigma * sigma));
    // The weights must add up to 1, or evenly coloured areas would change their brightness.
    for (double& weight : kernel)
        weight /= total;

    const int w = source.width();
    const int h = source.height();
    QImage across(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = across.scanLine(y);
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Positions beyond the edge repeat the edge pixel, so the borders do not darken.
                const uchar* pixel = in + 3 * std::clamp(x + k, 0, w - 1);
                for (int c = 0; c < 3; ++c)
                    sum[c] += kernel[k + radius] * pixel[c];
            }
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = clampToByte(sum[c]);
        }
    }
    QImage result(w, h, QImage::Format_RGB888);
    // The column pass adds up whole weighted lines, keeping doubles until the sum is complete, and
    // so reads memory in order instead of jumping from line to line for each pixel.
    std::vector<double> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        for (int k = -radius; k <= radius; ++k) {
            const uchar* in = across.constScanLine(std::clamp(y + k, 0, h - 1));
            const double weight = kernel[k + radius];
            for (size_t i = 0; i < row.size(); ++i)
                row[i] += weight * in[i];
        }
        uchar* out = result.scanLine(y);
        for (size_t i = 0; i < row.size(); ++i)
            out[i] = clampToByte(row[i]);
    }
    keepResolution(result, source);
    return result;
}

QImage withGaussianNoise(const QImage& image, double sigma, quint32 seed) {
    QImage result = asRgb888(image);
    if (sigma <= 0)
        return result;
    // The constant sets this step's random sequence apart from those of the other steps, which
    // receive the same seed.
    SampleRandom random(0x4E015E00ULL ^ seed);
    for (int y = 0; y < result.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            // One offset for all three channels: scanner noise is mostly in brightness.
            const double offset = random.gaussian() * sigma;
            // Near white and black the offset is cut off, so a white page can only get darker
            // specks.
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] = clampToByte(line[3 * x + c] + offset);
        }
    }
    return result;
}

// The buffer writes straight into bytes, which must be declared first to outlive it. save()
// returns false when no JPEG plugin is available, and an empty result is not passed on.
QByteArray jpegEncoded(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality))
        throw std::runtime_error("JPEG encoding is not available (Qt's image format plugins)");
    return bytes;
}

// The geometric steps come before blur and noise, so those keep the strength asked for in pixels
// of the final image and are not smoothed by a later redraw.
DegradedImage degrade(const QImage& page, const Degradation& degradation, const QRectF& zone) {
    validateDegradation(degradation);
    // Marks are placed relative to the zone, so asking for them on a page without one is refused
    // instead of being ignored.
    if (degradation.zoneMarks.any() && zone.isEmpty())
        throw std::invalid_argument("marks over the zone need a page with a zone");
    DegradedImage result;
    // Default transforms are identities; photoTransform stays one when no photo is taken, and the
    // product below needs no special case.
    QTransform warpTransform;
    QTransform skewTransform;
    QTransform photoTransform;
    QTransform turnTransform;
    // Marks belong to the paper, so they come first and go through each later distortion together
    // with the page.
    QImage image = markedOverZone(page, zone, degradation.zoneMarks, degradation.seed);
    image = warpedInPerspective(image, degradation.perspective, degradation.seed, &warpTransform);
    image = withUnevenLight(image, degradation.unevenLight, degradation.seed);
    // Skew and tilt are added and drawn as one rotation, so the image is resampled once instead of
    // twice.
    image = skewed(image, degradation.skewDegrees + degradation.tiltDegrees, &skewTransform);
    if (degradation.handHeld.taken()) {
        // The second argument tells where the page lies in the image as it is at this point, after
        // perspective and rotation.
        image = photographed(image, warpTransform * skewTransform, QSizeF(page.size()),
                             degradation.handHeld, degradation.seed, &photoTransform);
    }
    image = rotatedClockwise(image, degradation.rotationClockwise, &turnTransform);
    // Multiplied in the order the steps ran, as Qt applies the left factor first. Blur, noise and
    // JPEG leave points where they are, so the mapping is complete here.
    result.pageToImage = warpTransform * skewTransform * photoTransform * turnTransform;
    image = gaussianBlurred(image, degradation.blurRadius);
    image = withGaussianNoise(image, degradation.noiseSigma, degradation.seed);
    if (degradation.jpegQuality > 0) {
        result.jpegBytes = jpegEncoded(image, degradation.jpegQuality);
        // The result takes the decoded pixels, compression traces included, so that image and
        // jpegBytes show the same picture. The decoder may choose another pixel format, hence the
        // conversion afterwards.
        QImage decoded = QImage::fromData(result.jpegBytes, "JPEG");
        keepResolution(decoded, image);
        image = asRgb888(decoded);
    }
    result.image = image;
    return result;
}

} // namespace vardelto::docgen
