#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace vardelto::docgen {

enum class TextStyle { Regular, Bold, Zone };

// Loads the fonts from their files (DejaVu Sans and OCR-B), so that the output does not depend
// on the machine's font configuration. Throws std::runtime_error when a file is missing.
void loadDocumentFonts();

// The advance of an OCR-B character whose capitals stand `capMm` tall: the font's own
// character width, narrower than the 10-per-inch pitch at the heights zones use.
double naturalZoneAdvanceMm(double capMm);

// Draws text as outlines scaled to a cap height in millimetres: no hinting and no whole-pixel
// font sizes, so the layout is the same at every dpi. Returns the drawn box in pixels.
class TextPainter {
public:
    TextPainter(QPainter& painter, double pixelsPerMm);

    // Text whose capitals start at `topMm`, from `xMm`, squeezed to at most `maxWidthMm`.
    QRectF draw(const QString& text, TextStyle style, double capMm, double xMm, double topMm,
                double maxWidthMm, const QColor& colour);
    // The same, centred on `centreXMm`.
    QRectF drawCentred(const QString& text, TextStyle style, double capMm, double centreXMm,
                       double topMm, double maxWidthMm, const QColor& colour);
    // A zone line: every character in its own cell of `pitchMm`, starting at `leftMm`, its
    // capitals centred on `centreYMm`.
    QRectF drawZoneLine(const QString& line, double leftMm, double centreYMm, double capMm,
                        double pitchMm, const QColor& colour);

private:
    struct Shape {
        QPainterPath path; // at the reference size, baseline at 0
        double capHeight;  // at the reference size
    };
    Shape shape(const QString& text, TextStyle style) const;
    QRectF fill(const QPainterPath& path, const QTransform& transform, const QColor& colour);

    QPainter& m_painter;
    double m_pixelsPerMm;
};

} // namespace vardelto::docgen
