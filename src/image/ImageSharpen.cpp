#include "image/ImageSharpen.h"

#include <QtGlobal>

#include <array>
#include <vector>

namespace vardelto {

namespace {

// Gaussian sigma 1 sampled at -2..2, in 1/256: 14 62 104 62 14.
constexpr std::array<int, 5> kTaps{14, 62, 104, 62, 14};
constexpr int kTapRadius = 2;
// Both passes together scale the blur by 256 × 256.
constexpr int kBlurShift = 16;
constexpr qint64 kThresholdScaled = qint64(kSharpenThreshold) << kBlurShift;
// The amount in 1/256, applied to a difference scaled by 2^16.
constexpr qint64 kAmount256 = qint64(kSharpenAmount * 256 + 0.5);
constexpr int kAmountShift = kBlurShift + 8;

// The horizontal blur of one row (in 1/256): samples past the ends repeat the edge.
void blurRow(const uchar* row, int width, int channels, int* out) {
    auto tapAt = [&](int x, int c) { return int(row[qBound(0, x, width - 1) * channels + c]); };
    for (int x = 0; x < width; ++x) {
        const bool inside = x >= kTapRadius && x < width - kTapRadius;
        for (int c = 0; c < channels; ++c) {
            int sum = 0;
            if (inside) {
                const uchar* centre = row + x * channels + c;
                for (int t = -kTapRadius; t <= kTapRadius; ++t)
                    sum += kTaps[t + kTapRadius] * centre[t * channels];
            } else {
                for (int t = -kTapRadius; t <= kTapRadius; ++t)
                    sum += kTaps[t + kTapRadius] * tapAt(x + t, c);
            }
            out[x * channels + c] = sum;
        }
    }
}

} // namespace

QImage sharpened(const QImage& image) {
    if (image.isNull())
        return image;
    const QImage source = image.format() == QImage::Format_Grayscale8
                              ? image
                              : image.convertToFormat(QImage::Format_RGB888);
    const int channels = source.format() == QImage::Format_Grayscale8 ? 1 : 3;
    const int width = source.width();
    const int height = source.height();
    const int samples = width * channels;

    std::vector<int> horizontal(std::size_t(samples) * height);
    for (int y = 0; y < height; ++y)
        blurRow(source.constScanLine(y), width, channels, &horizontal[std::size_t(y) * samples]);

    QImage result(width, height, source.format());
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < height; ++y) {
        std::array<const int*, kTaps.size()> rows;
        for (int t = -kTapRadius; t <= kTapRadius; ++t)
            rows[t + kTapRadius] = &horizontal[std::size_t(qBound(0, y + t, height - 1)) * samples];
        const uchar* in = source.constScanLine(y);
        uchar* out = result.scanLine(y);
        for (int s = 0; s < samples; ++s) {
            int blurred = 0;
            for (std::size_t t = 0; t < kTaps.size(); ++t)
                blurred += kTaps[t] * rows[t][s];
            const qint64 difference = (qint64(in[s]) << kBlurShift) - blurred;
            if (difference < kThresholdScaled && difference > -kThresholdScaled) {
                out[s] = in[s];
                continue;
            }
            // Rounded to the nearest level, halves away from zero.
            const qint64 lift = kAmount256 * difference;
            const qint64 half = qint64(1) << (kAmountShift - 1);
            const int change =
                int(lift >= 0 ? (lift + half) >> kAmountShift : -((-lift + half) >> kAmountShift));
            out[s] = uchar(qBound(0, in[s] + change, 255));
        }
    }
    return result;
}

} // namespace vardelto
