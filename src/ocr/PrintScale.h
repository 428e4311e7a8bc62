#pragma once

namespace vardelto {

// The median character height in pixels the recogniser reads best (a 300-dpi scan's is about 23).
inline constexpr double kTargetGlyphs = 28.0;
// Very large print (a photo held close) is read at this height, where it still reads as well.
inline constexpr double kReducedGlyphs = kTargetGlyphs * 1.5;
// The most a page or region is enlarged.
inline constexpr double kLargestEnlargement = 4.0;

// The scale that brings a page's print, of this median character height in pixels, to the size
// the recogniser reads well: small print enlarged, very large print (a photo held close)
// reduced, the rest left alone. 1 when the height is unknown (0).
double scaleForGlyphs(double glyphHeight);

} // namespace vardelto
