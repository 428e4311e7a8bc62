#include "image/ImageSharpen.h"

#include <QRgb>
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
    // A 32-bit colour picture (a photo, a colour scan) is unpacked a row at a time on the way
    // rather than copied whole into three bytes a pixel.
    const bool unpacked = image.format() == QImage::Format_RGB32;
    const QImage source = image.format() == QImage::Format_Grayscale8 || unpacked
                              ? image
                              : image.convertToFormat(QImage::Format_RGB888);
    const bool grey = source.format() == QImage::Format_Grayscale8;
    const int channels = grey ? 1 : 3;
    const int width = source.width();
    const int height = source.height();
    const int samples = width * channels;
    const auto samplesOf = [&](int y, std::vector<uchar>& buffer) -> const uchar* {
        if (!unpacked)
            return source.constScanLine(y);
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            buffer[3 * x] = uchar(qRed(pixels[x]));
            buffer[3 * x + 1] = uchar(qGreen(pixels[x]));
            buffer[3 * x + 2] = uchar(qBlue(pixels[x]));
        }
        return buffer.data();
    };
    std::vector<uchar> blurInput(unpacked ? samples : 0);
    std::vector<uchar> sharpenInput(unpacked ? samples : 0);

    // The horizontal blurs of the rows the vertical taps reach, kept in a ring: a photo's whole
    // page of them would take four bytes a sample, several times the picture itself.
    constexpr int kRingRows = int(kTaps.size());
    std::vector<int> ring(std::size_t(samples) * kRingRows);
    std::array<int, kRingRows> rowInSlot;
    rowInSlot.fill(-1);
    const auto blurredRow = [&](int y) -> const int* {
        int* slot = &ring[std::size_t(y % kRingRows) * samples];
        if (rowInSlot[y % kRingRows] != y) {
            blurRow(samplesOf(y, blurInput), width, channels, slot);
            rowInSlot[y % kRingRows] = y;
        }
        return slot;
    };

    QImage result(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < height; ++y) {
        std::array<const int*, kTaps.size()> rows;
        for (int t = -kTapRadius; t <= kTapRadius; ++t)
            rows[t + kTapRadius] = blurredRow(qBound(0, y + t, height - 1));
        const uchar* in = samplesOf(y, sharpenInput);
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
