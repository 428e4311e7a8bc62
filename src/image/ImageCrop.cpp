/*
 * Trims images in two ways: by a border colour that the pixels themselves show, or by a rectangle
 * given by the caller. For the first, autoCropped moves four edges inwards, asking BorderTest
 * about whole rows and then about columns between the rows that remain. Both functions return the
 * image as it came when there is nothing to cut or nothing would be left.
 */
#include "image/ImageCrop.h"

namespace vardelto {

namespace {

// Reads pixels as colours without alpha, fast for the formats scans come in.
class BorderTest {
public:
    // Formats other than these are converted to RGB32 once, so isBorder has just two pixel layouts
    // to read.
    BorderTest(const QImage& image, QRgb colour)
        : m_image(image.format() == QImage::Format_Grayscale8 || isDirect32(image.format())
                      ? image
                      : image.convertToFormat(QImage::Format_RGB32))
        , m_colour(colour & RGB_MASK)
        , m_grey(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour))
        , m_greyLevel(uchar(qRed(colour))) {}

    bool isBorder(int x, int y) const {
        // A grey pixel can equal the colour only if that colour has equal red, green and blue;
        // otherwise no pixel here counts as border.
        if (m_image.format() == QImage::Format_Grayscale8)
            return m_grey && m_image.constScanLine(y)[x] == m_greyLevel;
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        return (line[x] & RGB_MASK) == m_colour;
    }

    bool rowIsBorder(int y, int left, int right) const {
        for (int x = left; x <= right; ++x) {
            if (!isBorder(x, y))
                return false;
        }
        return true;
    }

    bool columnIsBorder(int x, int top, int bottom) const {
        for (int y = top; y <= bottom; ++y) {
            if (!isBorder(x, y))
                return false;
        }
        return true;
    }

private:
    static bool isDirect32(QImage::Format format) {
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
               format == QImage::Format_ARGB32_Premultiplied;
    }

    QImage m_image;
    QRgb m_colour;
    bool m_grey;
    uchar m_greyLevel;
};

} // namespace

QImage autoCropped(const QImage& image, QRgb colour) {
    if (image.isNull())
        return image;
    const BorderTest test(image, colour);
    int top = 0;
    int bottom = image.height() - 1;
    int left = 0;
    int right = image.width() - 1;
    while (top <= bottom && test.rowIsBorder(top, left, right))
        ++top;
    if (top > bottom)
        return image; // nothing but border
    // Row top now holds a pixel that is not border, which stops this loop and the two column loops
    // inside the image without bounds checks.
    while (test.rowIsBorder(bottom, left, right))
        --bottom;
    while (test.columnIsBorder(left, top, bottom))
        ++left;
    while (test.columnIsBorder(right, top, bottom))
        --right;
    // Both corners are inclusive: left 2 and right 7 give a width of 6.
    const QRect content(QPoint(left, top), QPoint(right, bottom));
    return content == image.rect() ? image : image.copy(content);
}

QImage croppedTo(const QImage& image, const QRect& selection) {
    const QRect inside = selection.normalized().intersected(image.rect());
    if (inside.isEmpty() || inside == image.rect())
        return image;
    return image.copy(inside);
}

} // namespace vardelto
