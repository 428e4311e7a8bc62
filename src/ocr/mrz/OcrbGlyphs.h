#pragma once

#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <vector>

namespace vardelto::mrz {

// The characters of a zone, in the order of every per-character table here.
inline constexpr QLatin1StringView kZoneAlphabet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ<");

// Templates are drawn at one font size; cells are brought to that size before they are
// compared. Their windows hold the tallest glyph with a margin and a glyph's width but not
// its neighbours'.
inline constexpr double kTemplatePixelSize = 32;
inline constexpr int kTemplateWidth = 26;
inline constexpr int kTemplateHeight = 30;

// Blurs come in steps (Gaussian standard deviation in template pixels) to match the page's
// sharpness.
inline constexpr double kTemplateBlurStep = 0.8;
inline constexpr int kTemplateBlurSteps = 4;

// The zone alphabet drawn from the OCR-B font with one blur, each glyph's ink centred in the
// window; the values are ink (not paper), less their mean, scaled to unit length, ready for
// correlation.
struct GlyphTemplates {
    int blurStep = 0;
    std::vector<std::vector<float>> glyphs; // kZoneAlphabet order, width × height each
};

// Where the font is looked for (Debian fonts-ocr-b).
QString ocrbFontPath();

// The ink height of each character of the alphabet per pixel of font size; empty when the font
// file is missing or unreadable, or when the program has no GUI application to draw with.
const std::vector<double>& ocrbInkHeights();

// The templates of one blur step (0 .. kTemplateBlurSteps - 1), drawn once per process. Null
// when the font is missing. Safe to call from any thread.
std::shared_ptr<const GlyphTemplates> ocrbTemplates(int blurStep);

} // namespace vardelto::mrz
