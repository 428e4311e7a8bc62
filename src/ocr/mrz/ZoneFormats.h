#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <vector>

namespace vardelto::mrz {

// What a span of a zone line may hold.
enum class FieldType {
    Letters,      // A–Z and the filler "<"
    State,        // A–Z and "<" as a state's code: the issuing state, the nationality
    Digits,       // 0–9
    Alphanumeric, // A–Z, 0–9 and "<"
    Sex,          // M, F or "<"
    CheckDigit,   // 0–9, or "<" after a field of fillers only
};

// Positions are 1-based and inclusive, as zone layouts are written down.
struct FieldSpan {
    int line = 1;
    int first = 1;
    int last = 1;
    FieldType type = FieldType::Letters;
    int checkDigitAt = 0; // position of the span's check digit on the same line; 0: none
};

struct LineRange {
    int line = 1;
    int first = 1;
    int last = 1;
};

// One zone format: every position of every line belongs to exactly one span.
struct ZoneFormat {
    QLatin1StringView name;            // "TD1", "TD2", "TD3", "MRVA", "MRVB", "FRA"
    QLatin1StringView firstLinePrefix; // set where it tells the format from another of its size
    int lineCount = 0;
    int lineLength = 0;
    std::vector<FieldSpan> spans;
    std::vector<LineRange> compositeRanges; // covered by the composite check digit
    int compositeLine = 0;
    int compositePosition = 0;
    // A visa's data line alone reads like a passport's (its checks hold on either): the format
    // is taken only when its first line shows the prefix.
    bool toldByFirstLineOnly = false;

    const FieldSpan& spanAt(int line, int position) const;
};

// Every format: the ICAO 9303 sizes TD1 (3×30), TD2 (2×36), TD3 (2×44), the visas MRV-A (2×44)
// and MRV-B (2×36), both starting with "V", and the French national identity card (2×36, its
// first line starting with "IDFRA").
const std::vector<ZoneFormat>& zoneFormats();
const ZoneFormat* zoneFormat(QLatin1StringView name);

// The formats a zone of this line length may have, given the start of its first line (empty
// when that line is missing: then every format of the length that its data lines can tell,
// the likelier first).
std::vector<const ZoneFormat*> formatsForLength(int lineLength, QStringView firstLineStart);

// ICAO 9303 check digit: weights 7, 3, 1; "<" = 0, A = 10 … Z = 35. -1 for other characters.
int checkDigitOf(QStringView text);

bool allowedIn(FieldType type, QChar c);

} // namespace vardelto::mrz
