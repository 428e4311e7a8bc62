/*
 * Sharpens by unsharp masking: the image is blurred with a five-tap Gaussian, and each sample is
 * pushed away from its blurred value by kSharpenAmount times the difference. The blur is split
 * into a horizontal and a vertical pass, with the first kept for the whole image because the
 * second needs two rows above and below. The input is left unchanged.
 */
#include "recognition/image/ImageSharpen.h"

#include <QtGlobal>

#include <array>
#include <cmath>
#include <vector>

namespace vardelto {

namespace {

// Gaussian sigma 1 sampled at -2..2, in 1/256: 14 62 104 62 14.
constexpr std::array<int, 5> kTaps{14, 62, 104, 62, 14};
constexpr int kTapRadius = 2;
// The taps add up to 256, so flat areas keep their value: 100 becomes 100 * 65536 after both
// passes, and dividing by 256 twice gives 100 again.
constexpr int kTapScale = 256;

} // namespace

QImage sharpened(const QImage& image) {
    if (image.isNull())
        return image;
    // Anything but 8-bit grey is worked on as RGB888, so an alpha channel does not survive.
    const QImage source = image.format() == QImage::Format_Grayscale8
                              ? image
                              : image.convertToFormat(QImage::Format_RGB888);
    const int channels = source.format() == QImage::Format_Grayscale8 ? 1 : 3;
    const int width = source.width();
    const int height = source.height();
    const int samples = width * channels;

    // Horizontal pass into a buffer (in 1/256), then the vertical pass and the mask row by row.
    std::vector<int> horizontal(std::size_t(samples) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = source.constScanLine(y);
        int* out = &horizontal[std::size_t(y) * samples];
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                // Columns past the edge repeat the edge pixel: at x = 0 the taps for -2, -1 and 0
                // all read column 0, together 180 of 256.
                for (int t = -kTapRadius; t <= kTapRadius; ++t)
                    sum += kTaps[t + kTapRadius] * row[qBound(0, x + t, width - 1) * channels + c];
                out[x * channels + c] = sum;
            }
        }
    }

    QImage result(width, height, source.format());
    // A new QImage starts with a default resolution, so the source's is carried over.
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < height; ++y) {
        std::array<const int*, kTaps.size()> rows;
        for (int t = -kTapRadius; t <= kTapRadius; ++t)
            rows[t + kTapRadius] = &horizontal[std::size_t(qBound(0, y + t, height - 1)) * samples];
        const uchar* in = source.constScanLine(y);
        uchar* out = result.scanLine(y);
        for (int s = 0; s < samples; ++s) {
            // At most 255 * 65536 = 16'711'680, well within an int.
            int sum = 0;
            for (std::size_t t = 0; t < kTaps.size(); ++t)
                sum += kTaps[t] * rows[t][s];
            const double difference = in[s] - double(sum) / (kTapScale * kTapScale);
            const double value = std::abs(difference) < kSharpenThreshold
                                     ? in[s]
                                     : in[s] + kSharpenAmount * difference;
            // Bounded before the cast, since 260 would otherwise wrap to 4.
            out[s] = uchar(qBound(0, int(std::lround(value)), 255));
        }
    }
    return result;
}

} // namespace vardelto
