#include "ocr/mrz/OcrbGlyphs.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace vardelto::mrz {

namespace {

constexpr double kMeasuringSize = 100.0;
// Advances of a monospaced face's zone characters differ by rounding at most.
constexpr double kAdvanceTolerance = 0.01;

// One face the templates are drawn from: OCR-B from its file, the others by their family.
struct Face {
    QByteArray bytes; // the file's contents, for OCR-B
    QString family;   // an installed family, for the others
    std::vector<double> inkHeights;

    // QRawFont lives in one thread only: every use makes, uses and drops its own.
    QRawFont at(double pixelSize) const {
        if (!bytes.isEmpty())
            return QRawFont(bytes, pixelSize, QFont::PreferNoHinting);
        QFont font(family);
        font.setHintingPreference(QFont::PreferNoHinting);
        QRawFont raw = QRawFont::fromFont(font);
        raw.setPixelSize(pixelSize);
        return raw;
    }
};

// The ink height of each zone character per pixel of font size; empty when the face lacks one
// of them or, asked to be monospaced, gives them different advances.
std::vector<double> measuredInkHeights(const QRawFont& font, bool monospaced) {
    if (!font.isValid())
        return {};
    const QList<quint32> indexes = font.glyphIndexesForString(kZoneAlphabet);
    if (indexes.size() != kZoneAlphabet.size() || indexes.contains(0u))
        return {};
    if (monospaced) {
        const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
        const auto [narrowest, widest] =
            std::minmax_element(advances.begin(), advances.end(),
                                [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        if (narrowest->x() <= 0 || widest->x() > narrowest->x() * (1 + kAdvanceTolerance))
            return {};
    }
    std::vector<double> heights;
    for (quint32 index : indexes)
        heights.push_back(font.pathForGlyph(index).boundingRect().height() / font.pixelSize());
    return heights;
}

bool haveGuiApplication() {
    // Fonts need a GUI application; without one there is nothing to draw with.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

const Face& ocrbFace() {
    static Face face;
    static std::once_flag once;
    std::call_once(once, [] {
        QFile file(ocrbFontPath());
        if (!file.open(QIODevice::ReadOnly))
            return;
        Face read;
        read.bytes = file.readAll();
        read.inkHeights = measuredInkHeights(read.at(kMeasuringSize), false);
        if (!read.inkHeights.empty())
            face = std::move(read);
    });
    return face;
}

// A family's name without the foundry the font database adds when two foundries share it.
QString withoutFoundry(const QString& family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

// Every face: OCR-B first, then the other monospaced families installed, each once (an alias
// such as "Monospace" names one of them), in the order of their names. OCR-B's own variants
// (inverted, outlined) are left out. Looked up only when a zone needs them.
const std::vector<Face>& faces() {
    static std::vector<Face> all;
    static std::once_flag once;
    std::call_once(once, [] {
        const Face& ocrb = ocrbFace();
        if (ocrb.inkHeights.empty())
            return;
        all.push_back(ocrb);
        const QString ocrbFamily = withoutFoundry(ocrb.at(kMeasuringSize).familyName());
        QStringList seen;
        QStringList families = QFontDatabase::families();
        families.sort();
        for (const QString& family : families) {
            if (!QFontDatabase::isFixedPitch(family))
                continue;
            Face face;
            face.family = family;
            const QRawFont font = face.at(kMeasuringSize);
            const QString resolved = withoutFoundry(font.familyName());
            if (resolved.startsWith(ocrbFamily) || seen.contains(resolved))
                continue;
            face.inkHeights = measuredInkHeights(font, true);
            if (face.inkHeights.empty())
                continue;
            seen << resolved;
            all.push_back(std::move(face));
        }
    });
    return all;
}

const Face* faceAt(int face) {
    if (!haveGuiApplication())
        return nullptr;
    if (face == kOcrbFace) {
        const Face& ocrb = ocrbFace();
        return ocrb.inkHeights.empty() ? nullptr : &ocrb;
    }
    const std::vector<Face>& all = faces();
    return face > 0 && face < int(all.size()) ? &all[size_t(face)] : nullptr;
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
std::vector<std::vector<float>> drawGlyphs(const Face& face) {
    const QRawFont font = face.at(kTemplatePixelSize);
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

int glyphFaceCount() {
    return haveGuiApplication() && !ocrbFace().inkHeights.empty() ? int(faces().size()) : 0;
}

const std::vector<double>& glyphInkHeights(int face) {
    static const std::vector<double> none;
    const Face* found = faceAt(face);
    return found ? found->inkHeights : none;
}

std::shared_ptr<const GlyphTemplates> glyphTemplates(int face, int blurStep) {
    const Face* found = faceAt(face);
    if (!found || blurStep < 0 || blurStep >= kTemplateBlurSteps)
        return nullptr;
    struct Drawn {
        std::vector<std::vector<float>> ink;
        std::shared_ptr<const GlyphTemplates> blurs[kTemplateBlurSteps];
    };
    static QMutex mutex;
    static std::map<int, Drawn> drawn;
    QMutexLocker lock(&mutex);
    Drawn& ofFace = drawn[face];
    if (!ofFace.blurs[blurStep]) {
        if (ofFace.ink.empty())
            ofFace.ink = drawGlyphs(*found);
        auto templates = std::make_shared<GlyphTemplates>();
        templates->blurStep = blurStep;
        for (const std::vector<float>& ink : ofFace.ink) {
            templates->glyphs.push_back(
                blurred(ink, kTemplateWidth, kTemplateHeight, blurStep * kTemplateBlurStep));
            normalise(templates->glyphs.back());
        }
        ofFace.blurs[blurStep] = std::move(templates);
    }
    return ofFace.blurs[blurStep];
}

} // namespace vardelto::mrz
