/*
 * Converts raw SANE frames to 8-bit images, whatever the sample depth. Grey and interleaved colour
 * frames each produce a whole image at once, while single-colour frames fill one channel each of
 * an image kept between addFrame calls. The caller decides when the page is complete.
 */
#include "platform/SaneImageBuilder.h"

#include <cstring>

namespace vardelto {

namespace {

// The sample of channel `channel` (of `channels`) at pixel x of a line, as 8 bits.
uchar sampleOf(const uchar* line, int x, int channel, int channels, int depth) {
    // Samples are counted across the line: pixel 2, channel 1 of 3 is sample 7. At depth 1 that is
    // the lowest bit of byte 0, as the leftmost sample sits in the highest bit.
    const int index = x * channels + channel;
    switch (depth) {
    case 1:
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 16: {
        quint16 sample;
        // Copied rather than cast, since a line may start at an odd address. The shift then gives
        // the high byte on either byte order: 0x1234 becomes 0x12.
        std::memcpy(&sample, line + index * 2, sizeof sample);
        return uchar(sample >> 8);
    }
    default:
        return line[index];
    }
}

int channelOf(SANE_Frame frame) {
    return frame == SANE_FRAME_RED ? 0 : frame == SANE_FRAME_GREEN ? 1 : 2;
}

} // namespace

// All checks come before the image is touched, so a refused frame leaves the earlier image as it
// was.
bool SaneImageBuilder::addFrame(const SANE_Parameters& parameters, const QByteArray& data,
                                QString& error) {
    const int depth = parameters.depth;
    if (depth != 1 && depth != 8 && depth != 16) {
        error = QStringLiteral("Tarayıcının %1 bitlik görüntüsü okunamıyor").arg(depth);
        return false;
    }
    const int bytesPerLine = parameters.bytes_per_line;
    const int width = parameters.pixels_per_line;
    // A hand scanner does not know its height beforehand: the data tells it.
    const int lines = bytesPerLine > 0 ? int(data.size() / bytesPerLine) : 0;
    if (width <= 0 || lines <= 0) {
        error = QStringLiteral("Tarayıcıdan boş görüntü geldi");
        return false;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());

    switch (parameters.format) {
    case SANE_FRAME_GRAY: {
        m_image = QImage(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            uchar* out = m_image.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = sampleOf(bytes + y * bytesPerLine, x, 0, 1, depth);
        }
        return true;
    }
    case SANE_FRAME_RGB: {
        m_image = QImage(width, lines, QImage::Format_RGB888);
        for (int y = 0; y < lines; ++y) {
            uchar* out = m_image.scanLine(y);
            for (int x = 0; x < width * 3; ++x)
                out[x] = sampleOf(bytes + y * bytesPerLine, x / 3, x % 3, 3, depth);
        }
        return true;
    }
    case SANE_FRAME_RED:
    case SANE_FRAME_GREEN:
    case SANE_FRAME_BLUE: {
        // The first pass, or one of another size, starts a new image; later passes add their
        // channel to it, in whatever order the colours come. Black keeps channels that have not
        // arrived at 0.
        if (m_image.format() != QImage::Format_RGB888 || m_image.width() != width ||
            m_image.height() != lines) {
            m_image = QImage(width, lines, QImage::Format_RGB888);
            m_image.fill(Qt::black);
        }
        const int channel = channelOf(parameters.format);
        for (int y = 0; y < lines; ++y) {
            uchar* out = m_image.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x * 3 + channel] = sampleOf(bytes + y * bytesPerLine, x, 0, 1, depth);
        }
        return true;
    }
    default:
        error = QStringLiteral("Tarayıcının görüntü biçimi okunamıyor (%1)").arg(parameters.format);
        return false;
    }
}

} // namespace vardelto
