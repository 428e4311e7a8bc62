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

// The zone alphabet drawn from one face with one blur, each glyph's ink centred in the window;
// the values are ink (not paper), less their mean, scaled to unit length, ready for
// correlation.
struct GlyphTemplates {
    int blurStep = 0;
    std::vector<std::vector<float>> glyphs; // kZoneAlphabet order, width × height each
};

// Faces the templates are drawn from: OCR-B, which zones are printed in, first; then the other
// monospaced faces installed, for zones printed in a face of their own (renders, some cards).
// A face whose alphabet is not complete or not of one advance is left out.
inline constexpr int kOcrbFace = 0;

// Where OCR-B is looked for (Debian fonts-ocr-b).
QString ocrbFontPath();

// How many faces there are: none when OCR-B is missing or unreadable, or when the program has no
// GUI application to draw with.
int glyphFaceCount();

// The ink height of each character of the alphabet per pixel of font size, in a face.
const std::vector<double>& glyphInkHeights(int face);

// The templates of one face and blur step (0 .. kTemplateBlurSteps - 1), drawn once per process.
// Null for a face that does not exist. Safe to call from any thread.
std::shared_ptr<const GlyphTemplates> glyphTemplates(int face, int blurStep);

} // namespace vardelto::mrz
