#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace vardelto {

// Aligns a text to a short character-class pattern, e.g. to pick a card series out of a noisy
// OCR word.
namespace Aligner {

inline constexpr qint32 W_MATCH = 2;
inline constexpr qint32 W_MISMATCH = 0;
inline constexpr qint32 W_IR = -1; // insertion or removal

// One cell of the alignment matrix: the pattern side and the text side of the best alignment
// so far, and its weight.
struct MyData {
    QString a;
    QString b;
    qint32 weight = 0;
};

// c is in the class of the pattern character: the low three bits of its code select upper-case
// letters (4), digits (2) and the filler "<" (1), so "D" stands for a letter and "B" for a digit.
bool Match(QChar pCODE, QChar c);

// One character per pattern character: the text's character aligned with it, or "_" where the
// pattern character faced a gap. Leading gaps on either side cost nothing.
QString AlignToPattern(QStringView pattern, QStringView text);

} // namespace Aligner
} // namespace vardelto
