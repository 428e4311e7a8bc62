#include "ocr/mrz/OcrbGlyphs.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <mutex>

namespace vardelto::mrz {

namespace {

constexpr double kMeasuringSize = 100.0;

struct FontData {
    QByteArray bytes;
    std::vector<double> inkHeights;
};

const FontData& fontData() {
    static FontData data;
    // Fonts need a GUI application; without one there is nothing to draw with.
    static const FontData none;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return none;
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
        if (indexes.size() != kZoneAlphabet.size())
            return;
        for (quint32 index : indexes)
            data.inkHeights.push_back(font.pathForGlyph(index).boundingRect().height() /
                                      kMeasuringSize);
        data.bytes = bytes;
    });
    return data;
}

std::vector<float> gaussianKernel(double sigma) {
    const int radius = int(std::ceil(2.5 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (float& k : kernel)
        k /= total;
    return kernel;
}

// A Gaussian blur, rows then columns; outside the window is paper.
std::vector<float> blurred(const std::vector<float>& values, int width, int height, double sigma) {
    if (sigma <= 0)
        return values;
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int radius = int(kernel.size() / 2);
    std::vector<float> rows(values.size(), 0.0f);
    std::vector<float> padded(width + 2 * radius, 0.0f);
    for (int y = 0; y < height; ++y) {
        std::copy_n(values.begin() + y * width, width, padded.begin() + radius);
        float* out = rows.data() + y * width;
        for (size_t k = 0; k < kernel.size(); ++k)
            for (int x = 0; x < width; ++x)
                out[x] += kernel[k] * padded[x + k];
    }
    std::vector<float> result(values.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        float* out = result.data() + y * width;
        for (int i = std::max(-radius, -y); i <= radius && y + i < height; ++i) {
            const float* in = rows.data() + (y + i) * width;
            for (int x = 0; x < width; ++x)
                out[x] += kernel[i + radius] * in[x];
        }
    }
    return result;
}

// Less the mean, scaled to unit length.
void normalise(std::vector<float>& values) {
    double sum = 0;
    for (float v : values)
        sum += v;
    const float mean = float(sum / double(values.size()));
    double squares = 0;
    for (float& v : values) {
        v -= mean;
        squares += double(v) * v;
    }
    const float scale = squares > 0 ? float(1.0 / std::sqrt(squares)) : 0.0f;
    for (float& v : values)
        v *= scale;
}

// The glyphs' ink (0–255), each centred in its window.
std::vector<std::vector<float>> drawGlyphs(const QByteArray& bytes) {
    // QRawFont lives in one thread only; this one is made, used and dropped here.
    const QRawFont font(bytes, kTemplatePixelSize, QFont::PreferNoHinting);
    std::vector<std::vector<float>> glyphs;
    QImage image(kTemplateWidth, kTemplateHeight, QImage::Format_ARGB32_Premultiplied);
    for (quint32 index : font.glyphIndexesForString(kZoneAlphabet)) {
        const QPainterPath path = font.pathForGlyph(index);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = path.boundingRect().center();
        painter.translate(kTemplateWidth / 2.0 - centre.x(), kTemplateHeight / 2.0 - centre.y());
        painter.fillPath(path, Qt::black);
        painter.end();
        std::vector<float> ink;
        ink.reserve(size_t(kTemplateWidth) * kTemplateHeight);
        for (int y = 0; y < kTemplateHeight; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < kTemplateWidth; ++x)
                ink.push_back(float(qAlpha(line[x])));
        }
        glyphs.push_back(std::move(ink));
    }
    return glyphs;
}

} // namespace

QString ocrbFontPath() {
    return QStringLiteral("/usr/share/fonts/opentype/ocr-b/OCRB.otf");
}

const std::vector<double>& ocrbInkHeights() {
    return fontData().inkHeights;
}

std::shared_ptr<const GlyphTemplates> ocrbTemplates(int blurStep) {
    const FontData& data = fontData();
    if (data.inkHeights.empty() || blurStep < 0 || blurStep >= kTemplateBlurSteps)
        return nullptr;
    static QMutex mutex;
    static std::vector<std::vector<float>> drawn;
    static std::shared_ptr<const GlyphTemplates> made[kTemplateBlurSteps];
    QMutexLocker lock(&mutex);
    if (!made[blurStep]) {
        if (drawn.empty())
            drawn = drawGlyphs(data.bytes);
        auto templates = std::make_shared<GlyphTemplates>();
        templates->blurStep = blurStep;
        for (const std::vector<float>& ink : drawn) {
            templates->glyphs.push_back(
                blurred(ink, kTemplateWidth, kTemplateHeight, blurStep * kTemplateBlurStep));
            normalise(templates->glyphs.back());
        }
        made[blurStep] = std::move(templates);
    }
    return made[blurStep];
}

} // namespace vardelto::mrz
