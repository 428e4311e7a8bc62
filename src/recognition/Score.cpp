#include "recognition/Score.h"

#include "fields/FieldSet.h"

#include <QPoint>
#include <QVector>
#include <algorithm>

namespace vardelto::Score {

namespace {

// The layout's origin when word w is taken as the place of field f: the word's centre is the
// field's position. Integer division truncates toward zero, as the layouts were measured so.
QPoint anchorOf(const SWord& w, const SScanInfo& f) {
    return {(w.x1 + w.x2) / 2 - f.x, (w.y1 + w.y2) / 2 - f.y};
}

// The field's expected point lies inside the word's box widened by the tolerance.
bool liesOn(const SWord& w, const SScanInfo& f, QPoint anchor) {
    const qint32 px = anchor.x() + f.x;
    const qint32 py = anchor.y() + f.y;
    return w.x1 < px + kPlacementTolerance && w.x2 > px - kPlacementTolerance &&
           w.y1 < py + kPlacementTolerance && w.y2 > py - kPlacementTolerance;
}

} // namespace

bool Match(qint32 mask, QChar c) {
    const char16_t u = c.unicode();
    return ((mask & ccDigit) && u >= u'0' && u <= u'9') ||
           ((mask & ccLower) && u >= u'a' && u <= u'z') ||
           ((mask & ccUpper) && u >= u'A' && u <= u'Z') || ((mask & ccDot) && u == u'.') ||
           ((mask & ccBlank) && u == u' ') || ((mask & ccFiller) && u == u'<');
}

qint32 min(qint32 a, qint32 b, qint32 c) {
    return std::min({a, b, c});
}

qint32 Levenhstein(const Pattern& pattern, QStringView text) {
    const qint32 length = qint32(text.size());
    if (pattern.patternType == DynamicPattern) {
        return qint32(std::count_if(text.begin(), text.end(),
                                    [&](QChar c) { return !Match(pattern.dpMask, c); }));
    }

    const qint32 rows = std::clamp(pattern.spLength, 0, MAX_PATTERN_LENGTH);
    // D[i][j]: distance of the first i masks to the first j characters.
    QVector<QVector<qint32>> D(rows + 1, QVector<qint32>(length + 1, 0));
    for (qint32 i = 0; i <= rows; ++i)
        D[i][0] = i;
    for (qint32 j = 0; j <= length; ++j)
        D[0][j] = j;
    for (qint32 j = 1; j <= length; ++j) {
        for (qint32 i = 1; i <= rows; ++i) {
            if (Match(pattern.spMasks[i - 1], text[j - 1]))
                D[i][j] = D[i - 1][j - 1];
            else
                D[i][j] = 1 + min(D[i - 1][j], D[i][j - 1], D[i - 1][j - 1]);
        }
    }
    return D[rows][length];
}

double Correctness(const Pattern& pattern, QStringView text) {
    if (text.isEmpty())
        return 0;
    const double length = double(text.size());
    // Squared, so that a half-fitting word counts a quarter.
    const double share = std::max(0.0, (length - Levenhstein(pattern, text)) / length);
    return share * share;
}

void GetBestMatch(const ScanLayout& fields, const WordList& words, int& maxF, int& maxW,
                  double& globalScore) {
    maxW = 0;
    maxF = 0;
    globalScore = 0;
    if (words.isEmpty())
        return;

    // Each word's correctness per field is the same for every anchor: compute it once.
    const qsizetype fieldCount = fields.size();
    QVector<double> correctness(words.size() * fieldCount);
    for (qsizetype k = 0; k < words.size(); ++k) {
        for (qsizetype l = 0; l < fieldCount; ++l)
            correctness[k * fieldCount + l] = Correctness(*fields[l].ptrn, words[k].text);
    }

    double best = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = 0; j < fieldCount; ++j) {
            const QPoint anchor = anchorOf(words[i], fields[j]);
            double total = 0;
            for (qsizetype k = 0; k < words.size(); ++k) {
                for (qsizetype l = 0; l < fieldCount; ++l) {
                    if (liesOn(words[k], fields[l], anchor))
                        total += correctness[k * fieldCount + l];
                }
            }
            // Strictly greater: the first pair reaching the highest total keeps the anchor.
            if (total > best) {
                best = total;
                globalScore = total / double(fieldCount);
                maxW = int(i);
                maxF = int(j);
            }
        }
    }
}

void PlaceWords(const ScanLayout& fields, const WordList& words, int maxW, int maxF,
                FieldSet& target) {
    if (words.isEmpty() || fields.isEmpty())
        return;
    Q_ASSERT(maxW >= 0 && maxW < words.size() && maxF >= 0 && maxF < fields.size());
    if (maxW < 0 || maxW >= words.size() || maxF < 0 || maxF >= fields.size())
        return;

    const QPoint anchor = anchorOf(words[maxW], fields[maxF]);
    // Per field the word that fits its pattern best, the later one among equals: a caption
    // printed just above a value lies on the value's field too, but never replaces it.
    for (const SScanInfo& field : fields) {
        const SWord* chosen = nullptr;
        double chosenFit = -1;
        for (const SWord& word : words) {
            if (!liesOn(word, field, anchor))
                continue;
            const double fit = Correctness(*field.ptrn, word.text);
            if (fit >= chosenFit) {
                chosen = &word;
                chosenFit = fit;
            }
        }
        if (chosen)
            target.setText(field.target, chosen->text);
    }
}

void MatchWords(const ScanLayout& fields, const WordList& words, FieldSet& target) {
    int maxF = 0;
    int maxW = 0;
    double globalScore = 0;
    GetBestMatch(fields, words, maxF, maxW, globalScore);
    PlaceWords(fields, words, maxW, maxF, target);
}

} // namespace vardelto::Score
