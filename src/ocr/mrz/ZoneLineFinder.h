#pragma once

#include <QRect>
#include <vector>

namespace vardelto::mrz {

// A run of marks that stand on one straight line at a fixed pitch, as the characters of a
// zone line do (OCR-B, 10 to the inch, fillers included, no gaps). Positions are page pixels;
// the line may be skewed a few degrees.
struct GridLine {
    double firstCentreX = 0; // centre of the first cell
    double pitch = 0;        // horizontal distance between cell centres
    double centreY = 0;      // y of the line's centre at x = 0
    double slope = 0;        // dy / dx
    double markHeight = 0;   // height of its letters and digits
    int cellCount = 0;
    std::vector<QRect> cellInk; // per cell the box of its ink; empty where none was found

    double cellCentreX(int cell) const { return firstCentreX + cell * pitch; }
    double centreYAt(double x) const { return centreY + slope * x; }
};

// Finds the lines of fixed-pitch marks among the ink boxes of a page, longest first. A line
// holds at least `shortestLine` cells.
std::vector<GridLine> findGridLines(const std::vector<QRect>& inkBoxes, int shortestLine);

} // namespace vardelto::mrz
