#pragma once

#include <QString>

namespace vardelto {

struct RecognitionContext;
struct Settings;
struct TCLayouts;

inline const QString kNufusOn = QStringLiteral("NUFUSON");
inline const QString kNufusArka = QStringLiteral("NUFUSARKA");

// The scores of the two sides of the Turkish identity card for the page read.
struct CardScores {
    double onScore = 0;
    double arkaScore = 0;
    double bestScore = 0;
    QString bestIDType; // "NUFUSON", "NUFUSARKA" or empty
};

// Scores the page against both card layouts (0..1 each), then adds 1 per reference word in its
// band (the title on the front, "MAHALLE" on the back), takes 1 from both sides per foreign
// keyword of the plain text, adds 1 per spelling of the front title in it, and keeps the better
// side (the front on a tie, nothing at 0 or less). True when the best score is above MinScore.
bool CalculateBestScore(const Settings& settings, const RecognitionContext& page,
                        const TCLayouts& layouts, CardScores& scores);

} // namespace vardelto
