#pragma once

#include <QRect>
#include <QString>

namespace vardelto {

// A rectangle of a taught definition: left, top, right, bottom on the 150-dpi grid with the
// origin at the scan's top-left corner, as stored in the text «183,56,253,72».
struct StandardRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    bool operator==(const StandardRect&) const = default;
};

// The four parts of a rectangle text; a part that is not an integer, or is missing, reads as 0.
StandardRect parseStandardRect(const QString& text);

// «left,top,right,bottom», no blanks.
QString standardRectText(const StandardRect& rect);

// A stored value in pixels of a scan at dpi: truncate(s × dpi / 150), toward zero.
qint32 toScanPixels(qint32 standard, double dpi);

// The rectangle in pixels of a scan at dpi, each corner converted on its own.
QRect scanPixelRect(const StandardRect& rect, double dpi);

// A pixel of a scan at dpi on the 150-dpi grid: truncate(p × 150 / dpi), toward zero.
qint32 toStandardUnits(qint32 pixel, double dpi);

// The reverse of scanPixelRect: a rectangle of scan pixels (right and bottom edges being
// left + width and top + height) on the 150-dpi grid.
StandardRect standardRectFromPixels(const QRect& pixels, double dpi);

} // namespace vardelto
