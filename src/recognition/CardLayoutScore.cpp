/*
 * Rates a read page against the front and back layouts of the identity card and names the better
 * side. Each side starts from its layout match and gains from reference words in its own vertical
 * band. Texts of other documents lower both sides equally, while the title texts can lift only the
 * front.
 */
#include "recognition/CardLayoutScore.h"

#include "core/Settings.h"
#include "fields/RecognitionContext.h"
#include "recognition/Score.h"
#include "recognition/TCLayouts.h"

namespace vardelto {

namespace {

// Texts of documents that are surely not the Turkish identity card, each counted once.
const QStringList kForeignTexts = {
    QStringLiteral("PASSPORT"),       QStringLiteral("<<<<<"),  QStringLiteral("DRIVING LICENCE"),
    QStringLiteral("SÜRÜCÜ BELGESİ"), QStringLiteral("TIBBEN"),
};

// The front title with and without its dots, each counted once.
const QStringList kFrontTitles = {QStringLiteral("NÜFUS C"), QStringLiteral("NUFUS C")};

double layoutScore(const ScanLayout& layout, const WordList& words) {
    int maxF = 0;
    int maxW = 0;
    double score = 0;
    Score::GetBestMatch(layout, words, maxF, maxW, score);
    return score;
}

// One per word that holds the reference and lies strictly inside the band.
int referenceWords(const WordList& words, const QString& reference, int yMin, int yMax) {
    // QString::contains is true for an empty text, so without this return an unset reference would
    // count every word in the band.
    if (reference.isEmpty())
        return 0;
    int count = 0;
    for (const SWord& word : words) {
        // With a band of 100 to 200, a word from 101 to 199 counts, one starting at 100 does not.
        if (word.text.contains(reference) && word.y1 > yMin && word.y2 < yMax)
            ++count;
    }
    return count;
}

// Adds 0 or 1 per text, however often the page repeats it.
int occurring(const QStringList& texts, const QString& plainText) {
    int count = 0;
    for (const QString& text : texts)
        count += plainText.contains(text);
    return count;
}

} // namespace

bool CalculateBestScore(const Settings& s, const RecognitionContext& page, const TCLayouts& layouts,
                        CardScores& scores) {
    const WordList& words = page.words;
    const QString& plainText = page.plainText;

    scores = CardScores{};
    scores.onScore = layoutScore(layouts.TCOnData, words);
    scores.arkaScore = layoutScore(layouts.TCArkaData, words);
    scores.onScore +=
        referenceWords(words, s.NufusOnRefAlan, s.NufusOnRefAlanYMIN, s.NufusOnRefAlanYMAX);
    scores.arkaScore +=
        referenceWords(words, s.NufusArkaRefAlan, s.NufusArkaRefAlanYMIN, s.NufusArkaRefAlanYMAX);
    // A front of 0.6 with one reference word and one title spelling reaches 2.6; one foreign text
    // makes it 1.6.
    const int foreign = occurring(kForeignTexts, plainText);
    scores.onScore -= foreign;
    scores.arkaScore -= foreign;
    scores.onScore += occurring(kFrontTitles, plainText);

    if (scores.onScore > scores.bestScore) {
        scores.bestScore = scores.onScore;
        scores.bestIDType = kNufusOn;
    }
    if (scores.arkaScore > scores.bestScore) {
        scores.bestScore = scores.arkaScore;
        scores.bestIDType = kNufusArka;
    }
    // bestIDType stays filled when this is false, so callers must check the result before using
    // the side.
    return scores.bestScore > s.MinScore;
}

} // namespace vardelto
