#pragma once

#include <QRect>
#include <vector>

namespace vardelto {

// The angle at which a page's text lines run, told by its characters alone: neighbouring marks
// of like size stand side by side along a line and above one another across lines, so the
// directions from each mark to its nearest neighbours gather at the lines' angle, taken modulo a
// quarter turn. Works at any angle; which quarter is up is for the recogniser to tell.
struct TextAngle {
    double degrees = 0;   // −45…45, clockwise positive as the image shows it
    double certainty = 0; // share of neighbour directions within 2° of the angle
    int pairs = 0;        // neighbour directions counted
};

// From the boxes of the page's character-sized marks; nothing certain when they are too few.
TextAngle measureTextAngle(const std::vector<QRect>& characterBoxes);

} // namespace vardelto
