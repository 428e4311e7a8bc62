#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <initializer_list>

namespace vardelto {

// Character classes of a pattern mask; a character fits when it is in any class whose bit is
// set. Only the ASCII ranges count: letters with diacritics are in no class.
enum CharClass : qint32 {
    ccDigit = 1,  // 0-9
    ccLower = 2,  // a-z
    ccUpper = 4,  // A-Z
    ccDot = 8,    // .
    ccBlank = 16, // the blank
    ccFiller = 32 // <
};

enum TPatternType { StaticPattern = 0, DynamicPattern = 1 };

inline constexpr int MAX_PATTERN_LENGTH = 45;

// The expected content of a field: one mask per position (static), or one mask every
// character must fit whatever the length (dynamic).
struct Pattern {
    TPatternType patternType = StaticPattern;
    qint32 dpMask = 0;
    qint32 spLength = 0;
    std::array<qint32, MAX_PATTERN_LENGTH> spMasks{};
};

constexpr Pattern staticPattern(std::initializer_list<qint32> masks) {
    Pattern pattern;
    pattern.patternType = StaticPattern;
    for (qint32 mask : masks)
        pattern.spMasks[pattern.spLength++] = mask;
    return pattern;
}

constexpr Pattern dynamicPattern(qint32 mask) {
    Pattern pattern;
    pattern.patternType = DynamicPattern;
    pattern.dpMask = mask;
    return pattern;
}

// DD.MM.YYYY
inline constexpr Pattern spDate = staticPattern({1, 1, 8, 1, 1, 8, 1, 1, 1, 1});
// The 11-digit identity number.
inline constexpr Pattern spTCNO = staticPattern({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
// Card series: a letter and two digits.
inline constexpr Pattern spSeri = staticPattern({4, 1, 1});
inline constexpr Pattern sp4R = staticPattern({1, 1, 1, 1});
inline constexpr Pattern sp5R = staticPattern({1, 1, 1, 1, 1});
// Names and places: upper-case letters and blanks.
inline constexpr Pattern dpName = dynamicPattern(ccUpper | ccBlank);
// A number of any length.
inline constexpr Pattern dpNum = dynamicPattern(ccDigit);
// Blood group text: digits, letters, blanks and fillers.
inline constexpr Pattern dpKan = dynamicPattern(ccDigit | ccLower | ccUpper | ccBlank | ccFiller);

// One expected field of a card layout: where its centre lies relative to the layout's anchor
// (150-dpi pixels), which field receives the word found there and what that word should look
// like.
struct SScanInfo {
    qint32 x = 0;
    qint32 y = 0;
    QString target;                // a field name of the catalogue
    const Pattern* ptrn = nullptr; // one of the pattern constants above
};

// A card layout.
using ScanLayout = QVector<SScanInfo>;

} // namespace vardelto
