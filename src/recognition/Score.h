#pragma once

#include "fields/SWord.h"
#include "recognition/Pattern.h"

#include <QChar>
#include <QStringView>

namespace vardelto {

class FieldSet;

// Scores words against field patterns and places a card layout on a page's word list.
namespace Score {

// How far (150-dpi pixels, about 1.7 mm) an expected point may lie outside a word's box.
inline constexpr qint32 kPlacementTolerance = 10;

// c is in a class of the mask.
bool Match(qint32 mask, QChar c);

// Dynamic pattern: the number of characters that do not fit the mask. Static pattern: the edit
// distance between the position masks and the text, a mask and a character being equal when
// the character fits the mask.
qint32 Levenhstein(const Pattern& pattern, QStringView text);

// The squared share of fitting characters, 0..1; 0 for the empty text.
double Correctness(const Pattern& pattern, QStringView text);

// Tries every word as the place of every field and keeps the first anchor pair with the
// strictly highest total correctness of all words then lying on fields. maxF and maxW are the
// anchor's field and word; globalScore is the total per layout field. All 0 without words.
void GetBestMatch(const ScanLayout& fields, const WordList& words, int& maxF, int& maxW,
                  double& globalScore);

// With word maxW taken as the place of field maxF, sets every field's target to the text of
// the word lying on it that fits its pattern best (the last in list order among equals).
// Fields without a word keep their text.
void PlaceWords(const ScanLayout& fields, const WordList& words, int maxW, int maxF,
                FieldSet& target);

// GetBestMatch, then PlaceWords with the anchor found.
void MatchWords(const ScanLayout& fields, const WordList& words, FieldSet& target);

qint32 min(qint32 a, qint32 b, qint32 c);

} // namespace Score
} // namespace vardelto
