#pragma once

#include <QImage>

namespace vardelto {

// Sharpens a scan before reading, by an unsharp mask: each sample moves away from the local
// average by kSharpenAmount of the difference, where the difference is at least
// kSharpenThreshold. The result is Grayscale8 for a grey image, RGB888 otherwise.
//
// Scans have always been sharpened with intensity 68 and rate 0.035. We keep their meaning: the
// intensity becomes the amount (68 % of the edge contrast added back) and the rate the share of
// the full scale below which a difference counts as paper grain or sensor noise and is left
// alone (0.035 × 255 ≈ 9 levels). The blur is a Gaussian of radius 1 pixel (sigma 1, five taps):
// at the 150–300 dpi of a scan a character's stroke is 2–6 pixels wide, so a one-pixel mask
// lifts the stroke edges without ringing into the counters of small letters.
QImage sharpened(const QImage& image);

inline constexpr double kSharpenAmount = 0.68;
inline constexpr int kSharpenThreshold = 9;

} // namespace vardelto
