#include "ocr/PrintScale.h"

#include <algorithm>

namespace vardelto {

namespace {

// The median mark of an identity document (capitals, small letters, digits) is some 23 pixels
// tall in a 300-dpi scan, which the recogniser reads well. Small text (a web picture, a 100-dpi
// scan) is enlarged well past that, to about 28 pixels: measured on generated documents, a
// 100-dpi page then reads as well as a 300-dpi one, while enlarging 300-dpi pages only costs.
// Very large text (a phone photo) is reduced, which saves time.
constexpr double kSmallGlyphs = 15.0;
constexpr double kLargeGlyphs = 60.0;

} // namespace

double scaleForGlyphs(double glyphHeight) {
    if (glyphHeight <= 0)
        return 1.0;
    if (glyphHeight < kSmallGlyphs)
        return std::min(kLargestEnlargement, kTargetGlyphs / glyphHeight);
    if (glyphHeight > kLargeGlyphs)
        return kReducedGlyphs / glyphHeight;
    return 1.0;
}

} // namespace vardelto
