/*
 * Turns text into font outlines at one large reference size and scales them to a cap height given
 * in millimetres. Font families and measured capital heights sit in one process-wide table that
 * loadDocumentFonts fills once; the constructor and naturalZoneAdvanceMm call it first, because
 * the scaling divides by those heights. Whole strings are fitted to a width by draw, which
 * drawCentred reuses, while drawZoneLine places characters one at a time; both paths paint through
 * fill.
 */
#include "TextPainter.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <mutex>
#include <stdexcept>

namespace vardelto::docgen {

namespace {

// Outlines are measured and built at this same size, so it cancels out of the final scale and does
// not set the printed size.
constexpr int kReferencePixels = 200;
constexpr double kMinSqueeze = 0.8;

struct FontFile {
    TextStyle style;
    const char* path;
};
constexpr FontFile kFontFiles[] = {
    {TextStyle::Regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {TextStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {TextStyle::Zone, "/usr/share/fonts/opentype/ocr-b/OCRB.otf"},
};

// Both arrays are indexed by int(TextStyle), so a new style needs a larger size here and an entry
// in kFontFiles.
struct LoadedFonts {
    QString families[3];
    double capHeights[3] = {0, 0, 0};
};

LoadedFonts& loadedFonts() {
    static LoadedFonts fonts;
    return fonts;
}

QFont referenceFont(TextStyle style) {
    QFont font(loadedFonts().families[int(style)]);
    font.setPixelSize(kReferencePixels);
    font.setBold(style == TextStyle::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Zone characters must keep their fixed advance, so pair kerning is off for them.
    font.setKerning(style != TextStyle::Zone);
    return font;
}

} // namespace

void loadDocumentFonts() {
    static std::once_flag once;
    static QString failure;
    // A failure is stored rather than thrown, so the once flag counts as used: later calls do not
    // retry the files but throw the same message again.
    std::call_once(once, [] {
        for (const FontFile& file : kFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file.path));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (id < 0 || families.isEmpty()) {
                failure = QStringLiteral("cannot load the font %1 (packages fonts-dejavu-core and "
                                         "fonts-ocr-b)")
                              .arg(QString::fromUtf8(file.path));
                return;
            }
            loadedFonts().families[int(file.style)] = families.first();
        }
        // This needs a second pass because referenceFont looks up the family names stored by the
        // first. The height comes from the outline of a flat-topped "H", in reference pixels.
        for (const FontFile& file : kFontFiles) {
            QPainterPath capital;
            capital.addText(0, 0, referenceFont(file.style), QStringLiteral("H"));
            loadedFonts().capHeights[int(file.style)] = capital.boundingRect().height();
        }
    });
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

double naturalZoneAdvanceMm(double capMm) {
    loadDocumentFonts();
    // OCR-B is monospaced: every character of the zone alphabet has this advance.
    const double advance = QFontMetricsF(referenceFont(TextStyle::Zone)).horizontalAdvance(u'<');
    // Advance over cap height is a plain ratio, so the reference size drops out: 120 over 150 with
    // 3 mm capitals would give 2.4 mm.
    return advance * capMm / loadedFonts().capHeights[int(TextStyle::Zone)];
}

TextPainter::TextPainter(QPainter& painter, double pixelsPerMm)
    : m_painter(painter)
    , m_pixelsPerMm(pixelsPerMm) {
    loadDocumentFonts();
}

TextPainter::Shape TextPainter::shape(const QString& text, TextStyle style) const {
    Shape result;
    result.path.addText(0, 0, referenceFont(style), text);
    result.capHeight = loadedFonts().capHeights[int(style)];
    return result;
}

QRectF TextPainter::fill(const QPainterPath& path, const QTransform& transform,
                         const QColor& colour) {
    const QPainterPath placed = transform.map(path);
    m_painter.fillPath(placed, colour);
    return placed.boundingRect();
}

QRectF TextPainter::draw(const QString& text, TextStyle style, double capMm, double xMm,
                         double topMm, double maxWidthMm, const QColor& colour) {
    const Shape s = shape(text, style);
    double scale = capMm * m_pixelsPerMm / s.capHeight;
    const double advance = QFontMetricsF(referenceFont(style)).horizontalAdvance(text) * scale;
    const double maxWidth = maxWidthMm * m_pixelsPerMm;
    // Long texts are condensed a little, as printers do, and only then made smaller; the
    // capitals stay on the same top line.
    double squeeze = advance > maxWidth && advance > 0 ? maxWidth / advance : 1.0;
    // Below the limit, the rest of the reduction goes into the overall scale. An advance of 100 in
    // a width of 60 gives 0.6, so the scale falls to 0.75 of itself and the squeeze stays 0.8: 100
    // * 0.75 * 0.8 = 60.
    if (squeeze < kMinSqueeze) {
        scale *= squeeze / kMinSqueeze;
        squeeze = kMinSqueeze;
    }
    // Taken after the scale may have shrunk, so that the baseline moves up with smaller capitals
    // and their top stays at topMm.
    const double cap = s.capHeight * scale;
    QTransform transform;
    transform.translate(xMm * m_pixelsPerMm, topMm * m_pixelsPerMm + cap);
    transform.scale(scale * squeeze, scale);
    return fill(s.path, transform, colour);
}

QRectF TextPainter::drawCentred(const QString& text, TextStyle style, double capMm,
                                double centreXMm, double topMm, double maxWidthMm,
                                const QColor& colour) {
    const Shape s = shape(text, style);
    const double scale = capMm / s.capHeight;
    // Capped because draw reduces a longer text to exactly maxWidthMm, whether by squeezing alone
    // or by shrinking too; centring on the uncapped width would shift it left.
    const double width =
        std::min(QFontMetricsF(referenceFont(style)).horizontalAdvance(text) * scale, maxWidthMm);
    return draw(text, style, capMm, centreXMm - width / 2, topMm, maxWidthMm, colour);
}

QRectF TextPainter::drawZoneLine(const QString& line, double leftMm, double centreYMm, double capMm,
                                 double pitchMm, const QColor& colour) {
    const QFont font = referenceFont(TextStyle::Zone);
    const QFontMetricsF metrics(font);
    const double capHeight = loadedFonts().capHeights[int(TextStyle::Zone)];
    const double scale = capMm * m_pixelsPerMm / capHeight;
    const double baseline = (centreYMm + capMm / 2) * m_pixelsPerMm;
    QRectF box;
    for (qsizetype i = 0; i < line.size(); ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(line[i]));
        const double advance = metrics.horizontalAdvance(line[i]) * scale;
        const double cellLeft = (leftMm + double(i) * pitchMm) * m_pixelsPerMm;
        QTransform transform;
        // Half the spare width goes on each side: a 2.2 mm advance in a 2.54 mm pitch starts 0.17
        // mm into its cell. A wider advance makes this negative and spills evenly over both edges.
        transform.translate(cellLeft + (pitchMm * m_pixelsPerMm - advance) / 2, baseline);
        transform.scale(scale, scale);
        fill(glyph, transform, colour);
    }
    const double cap = capMm * m_pixelsPerMm;
    // The box covers the full cells at cap height, not the ink, so its width depends only on the
    // character count and the pitch.
    box = QRectF(leftMm * m_pixelsPerMm, baseline - cap,
                 double(line.size()) * pitchMm * m_pixelsPerMm, cap);
    return box;
}

} // namespace vardelto::docgen
