/*
 * Turns the OCR-B font into ink templates that page cells can be correlated with. The font file is
 * read and measured once, on first use, and its bytes and ink heights then stay in one shared
 * static. A template request checks those heights first, looks for a kept set of the same size and
 * window, and only then renders a new one from the bytes. The kept sets are shared between threads
 * under a mutex.
 */
#include "recognition/ocr/mrz/OcrbGlyphs.h"

#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <deque>
#include <mutex>

namespace vardelto::mrz {

namespace {

constexpr double kMeasuringSize = 100.0;
constexpr size_t kKeptSizes = 8;
// Sizes closer than this (in font pixels) share their templates.
constexpr double kSizeStep = 0.25;

struct FontData {
    QByteArray bytes;
    std::vector<double> inkHeights;
};

// A failed load is final too: call_once does not run again after an early return, so a font
// installed later is noticed only after a restart. Empty inkHeights is the sign of failure.
const FontData& fontData() {
    static FontData data;
    static std::once_flag once;
    std::call_once(once, [] {
        QFile file(ocrbFontPath());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        // QRawFont lives in one thread only; this one is made, used and dropped here.
        const QRawFont font(bytes, kMeasuringSize, QFont::PreferNoHinting);
        if (!font.isValid())
            return;
        const QList<quint32> indexes = font.glyphIndexesForString(kZoneAlphabet);
        // Heights and glyphs are looked up by position in kZoneAlphabet, so there must be exactly
        // one glyph index per character.
        if (indexes.size() != kZoneAlphabet.size())
            return;
        for (quint32 index : indexes)
            data.inkHeights.push_back(font.pathForGlyph(index).boundingRect().height() /
                                      kMeasuringSize);
        data.bytes = bytes;
    });
    return data;
}

// Takes coverage from the alpha channel, subtracts the mean and scales to unit length. Two pixels
// of 255 and 0 have mean 127.5 and become about 0.707 and -0.707.
std::vector<float> normalised(const QImage& image) {
    std::vector<float> values;
    values.reserve(size_t(image.width()) * image.height());
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            values.push_back(float(qAlpha(line[x])));
            sum += values.back();
        }
    }
    const float mean = float(sum / double(values.size()));
    double squares = 0;
    for (float& v : values) {
        v -= mean;
        squares += double(v) * v;
    }
    // An evenly covered image has no spread; it becomes all zeros instead of dividing by zero.
    const float scale = squares > 0 ? float(1.0 / std::sqrt(squares)) : 0.0f;
    for (float& v : values)
        v *= scale;
    return values;
}

std::shared_ptr<const GlyphTemplates> render(const QByteArray& bytes, double pixelSize, int width,
                                             int height) {
    const QRawFont font(bytes, pixelSize, QFont::PreferNoHinting);
    auto templates = std::make_shared<GlyphTemplates>();
    templates->pixelSize = pixelSize;
    templates->width = width;
    templates->height = height;
    for (quint32 index : font.glyphIndexesForString(kZoneAlphabet)) {
        const QPainterPath path = font.pathForGlyph(index);
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = path.boundingRect().center();
        // Puts the middle of the glyph's bounding box at the middle of the window: in a window 20
        // wide, a glyph centred at x = 7 moves right by 3.
        painter.translate(width / 2.0 - centre.x(), height / 2.0 - centre.y());
        painter.fillPath(path, Qt::black);
        painter.end();
        templates->glyphs.push_back(normalised(image));
    }
    return templates;
}

} // namespace

QString ocrbFontPath() {
    return QStringLiteral("/usr/share/fonts/opentype/ocr-b/OCRB.otf");
}

const std::vector<double>& ocrbInkHeights() {
    return fontData().inkHeights;
}

std::shared_ptr<const GlyphTemplates> ocrbTemplates(double pixelSize, int width, int height) {
    const FontData& data = fontData();
    if (data.inkHeights.empty() || pixelSize <= 0 || width <= 0 || height <= 0)
        return nullptr;
    // 23.4 becomes 94 steps, or 23.5. Multiples of a quarter are exact in binary, so the == on
    // sizes below is reliable.
    const double size = std::round(pixelSize / kSizeStep) * kSizeStep;
    static QMutex mutex;
    static std::deque<std::shared_ptr<const GlyphTemplates>> kept;
    {
        QMutexLocker lock(&mutex);
        for (const auto& t : kept)
            if (t->pixelSize == size && t->width == width && t->height == height)
                return t;
    }
    // Rendered with the mutex released, so other threads can fetch kept sets meanwhile.
    auto templates = render(data.bytes, size, width, height);
    QMutexLocker lock(&mutex);
    kept.push_front(templates);
    // Drops the set made longest ago, however recently it was used; callers still holding it keep
    // it alive.
    if (kept.size() > kKeptSizes)
        kept.pop_back();
    return templates;
}

} // namespace vardelto::mrz
