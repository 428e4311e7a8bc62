#pragma once

#include <QRect>
#include <vector>

namespace vardelto::mrz {

// A mark of character size: the centre and height of its ink box.
struct Mark {
    double cx = 0;
    double cy = 0;
    double h = 0;
};

// Marks standing side by side on one straight line at a steady step, left to right.
struct MarkRun {
    std::vector<int> marks; // indices into the mark list
    double pitch = 0;       // median step between neighbours
    double height = 0;      // of its letters and digits, fillers left out
    double startX = 0;
    double endX = 0;
    double centreY = 0; // line fit y = centreY + slope * x
    double slope = 0;
};

// The marks among the ink boxes that could be whole zone characters, sorted by x.
std::vector<Mark> characterMarks(const std::vector<QRect>& inkBoxes);

// Chains each mark to its right neighbour of like size on its line, and joins chains that
// continue one another across a few lost characters. Runs shorter than `shortest` are dropped.
std::vector<MarkRun> markRuns(const std::vector<Mark>& marks, int shortest);

} // namespace vardelto::mrz
