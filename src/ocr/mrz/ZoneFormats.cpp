/*
 * Describes the zone layouts as tables and answers questions about them: which span a position
 * belongs to, which formats suit a line length, which characters a span's type admits and what
 * check digit a text should have. The tables are built on first use and then shared, and lookups
 * hand out pointers or references into them. Lines and positions in the tables count from 1.
 * Readers of a zone first narrow the formats by length and first line, then use the spans to judge
 * single cells.
 */
#include "ocr/mrz/ZoneFormats.h"

#include <algorithm>
#include <stdexcept>

namespace vardelto::mrz {

namespace {

using T = FieldType;

// Line 2 of TD2, TD3 and both visas up to the expiry's check digit: number, nationality, birth
// date, sex and expiry, each with its check digit.
std::vector<FieldSpan> withDataLine(std::vector<FieldSpan> before,
                                    const std::vector<FieldSpan>& after) {
    // An entry gives line, first and last position, type and, where there is one, the position of
    // the span's check digit on the same line. Nationality and sex have none, and the composites
    // below leave them out too.
    const std::vector<FieldSpan> dataLine = {
        {2, 1, 9, T::Alphanumeric, 10}, {2, 10, 10, T::CheckDigit}, {2, 11, 13, T::State},
        {2, 14, 19, T::Digits, 20},     {2, 20, 20, T::CheckDigit}, {2, 21, 21, T::Sex},
        {2, 22, 27, T::Digits, 28},     {2, 28, 28, T::CheckDigit},
    };
    before.insert(before.end(), dataLine.begin(), dataLine.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// The name spans of TD1/TD2/TD3 hold the surname, "<<" and the given names. A card's document
// code is A, C or I and a second character of the issuer's choice, a digit too ("C1").
std::vector<ZoneFormat> buildFormats() {
    // The spans of a format must cover each position of its lines without a gap, because spanAt()
    // throws where none is found. A composite digit is named by compositeLine and
    // compositePosition, not by a span's check position, so it is not checked twice. Order matters
    // in compositeRanges: in TD1 the first range has 25 characters, so the second begins with
    // weight 3, not 7. The order of the formats is also the order in which formatsForLength()
    // offers them.
    return {
        {
            .name = QLatin1StringView("TD1"),
            .firstLinePrefix = QLatin1StringView(),
            .lineCount = 3,
            .lineLength = 30,
            .spans = {{1, 1, 1, T::Letters},
                      {1, 2, 2, T::Alphanumeric},
                      {1, 3, 5, T::State},
                      {1, 6, 14, T::Alphanumeric, 15},
                      {1, 15, 15, T::CheckDigit},
                      {1, 16, 30, T::Alphanumeric},
                      {2, 1, 6, T::Digits, 7},
                      {2, 7, 7, T::CheckDigit},
                      {2, 8, 8, T::Sex},
                      {2, 9, 14, T::Digits, 15},
                      {2, 15, 15, T::CheckDigit},
                      {2, 16, 18, T::State},
                      {2, 19, 29, T::Alphanumeric},
                      {2, 30, 30, T::CheckDigit},
                      {3, 1, 30, T::Letters}},
            .compositeRanges = {{1, 6, 30}, {2, 1, 7}, {2, 9, 15}, {2, 19, 29}},
            .compositeLine = 2,
            .compositePosition = 30,
            .toldByFirstLineOnly = false,
        },
        {
            .name = QLatin1StringView("TD2"),
            .firstLinePrefix = QLatin1StringView(),
            .lineCount = 2,
            .lineLength = 36,
            .spans = withDataLine({{1, 1, 1, T::Letters},
                                   {1, 2, 2, T::Alphanumeric},
                                   {1, 3, 5, T::State},
                                   {1, 6, 36, T::Letters}},
                                  {{2, 29, 35, T::Alphanumeric}, {2, 36, 36, T::CheckDigit}}),
            .compositeRanges = {{2, 1, 10}, {2, 14, 20}, {2, 22, 35}},
            .compositeLine = 2,
            .compositePosition = 36,
            .toldByFirstLineOnly = false,
        },
        {
            .name = QLatin1StringView("TD3"),
            .firstLinePrefix = QLatin1StringView(),
            .lineCount = 2,
            .lineLength = 44,
            .spans =
                withDataLine({{1, 1, 2, T::Letters}, {1, 3, 5, T::State}, {1, 6, 44, T::Letters}},
                             {{2, 29, 42, T::Alphanumeric, 43},
                              {2, 43, 43, T::CheckDigit},
                              {2, 44, 44, T::CheckDigit}}),
            .compositeRanges = {{2, 1, 10}, {2, 14, 20}, {2, 22, 43}},
            .compositeLine = 2,
            .compositePosition = 44,
            .toldByFirstLineOnly = false,
        },
        {
            // Visas: the passport's second line up to the expiry's check digit, then
            // optional data that no check digit covers, and no composite.
            .name = QLatin1StringView("MRVA"),
            .firstLinePrefix = QLatin1StringView("V"),
            .lineCount = 2,
            .lineLength = 44,
            .spans =
                withDataLine({{1, 1, 2, T::Letters}, {1, 3, 5, T::State}, {1, 6, 44, T::Letters}},
                             {{2, 29, 44, T::Alphanumeric}}),
            .compositeRanges = {},
            .compositeLine = 0,
            .compositePosition = 0,
            .toldByFirstLineOnly = true,
        },
        {
            .name = QLatin1StringView("MRVB"),
            .firstLinePrefix = QLatin1StringView("V"),
            .lineCount = 2,
            .lineLength = 36,
            .spans =
                withDataLine({{1, 1, 2, T::Letters}, {1, 3, 5, T::State}, {1, 6, 36, T::Letters}},
                             {{2, 29, 36, T::Alphanumeric}}),
            .compositeRanges = {},
            .compositeLine = 0,
            .compositePosition = 0,
            .toldByFirstLineOnly = true,
        },
        {
            // Surname and given names on separate lines, an office code instead of optional
            // data; the last check digit covers both lines.
            .name = QLatin1StringView("FRA"),
            .firstLinePrefix = QLatin1StringView("IDFRA"),
            .lineCount = 2,
            .lineLength = 36,
            .spans = {{1, 1, 2, T::Letters},
                      {1, 3, 5, T::State},
                      {1, 6, 30, T::Letters},
                      {1, 31, 36, T::Alphanumeric},
                      {2, 1, 12, T::Alphanumeric, 13},
                      {2, 13, 13, T::CheckDigit},
                      {2, 14, 27, T::Letters},
                      {2, 28, 33, T::Digits, 34},
                      {2, 34, 34, T::CheckDigit},
                      {2, 35, 35, T::Sex},
                      {2, 36, 36, T::CheckDigit}},
            .compositeRanges = {{1, 1, 36}, {2, 1, 35}},
            .compositeLine = 2,
            .compositePosition = 36,
            .toldByFirstLineOnly = false,
        },
    };
}

// Digits count as themselves, A to Z as 10 to 35 and the filler as 0. Anything else, lower-case
// letters included, gives -1, which makes checkDigitOf() give up.
int characterValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A' + 10;
    if (c == u'<')
        return 0;
    return -1;
}

} // namespace

// Both arguments count from 1, so callers looping from 0 add 1. The reference points into this
// format and lasts as long as it does.
const FieldSpan& ZoneFormat::spanAt(int line, int position) const {
    for (const FieldSpan& span : spans)
        if (span.line == line && position >= span.first && position <= span.last)
            return span;
    // Reached for a position outside the format's lines, or for a gap in its table.
    throw std::out_of_range("no span at this zone position");
}

const std::vector<ZoneFormat>& zoneFormats() {
    // Initialised once, even with several threads calling, and not changed afterwards, so pointers
    // to its formats stay valid while the program runs.
    static const std::vector<ZoneFormat> formats = buildFormats();
    return formats;
}

// Gives null for a name that is not in the table, so callers must test the result.
const ZoneFormat* zoneFormat(QLatin1StringView name) {
    const auto& formats = zoneFormats();
    const auto found = std::find_if(formats.begin(), formats.end(),
                                    [name](const ZoneFormat& f) { return f.name == name; });
    return found == formats.end() ? nullptr : &*found;
}

// For length 36, a first line starting with "V" gives MRVB alone, one starting with "IDFRA" gives
// FRA alone, and another start gives TD2. With no first line the result is TD2, then FRA; MRVB is
// left out, as it is told by its first line only. A length no format has gives an empty list.
std::vector<const ZoneFormat*> formatsForLength(int lineLength, QStringView firstLineStart) {
    // A format with a first-line prefix (the French card) is told from the plain format
    // of its size by that prefix alone; without the first line both remain, the plain
    // one first.
    std::vector<const ZoneFormat*> plain;
    std::vector<const ZoneFormat*> prefixed;
    for (const ZoneFormat& format : zoneFormats()) {
        if (format.lineLength != lineLength)
            continue;
        if (format.firstLinePrefix.isEmpty())
            plain.push_back(&format);
        else if (firstLineStart.isEmpty() ? !format.toldByFirstLineOnly
                                          : firstLineStart.startsWith(format.firstLinePrefix))
            prefixed.push_back(&format);
    }
    // A matching prefix settles the format, so the plain one of the same size is dropped.
    if (!firstLineStart.isEmpty() && !prefixed.empty())
        return prefixed;
    // Adds something only when the first line is unknown; with a first line that matched no
    // prefix, `prefixed` is empty here.
    plain.insert(plain.end(), prefixed.begin(), prefixed.end());
    return plain;
}

// Sums the character values times 7, 3, 1 in turn and keeps the last digit. "850312" gives 56 + 15
// + 0 + 21 + 3 + 2 = 97, so 7. Characters whose values differ by a multiple of ten give the same
// digit: G (16) and Q (26) cannot be told apart this way, nor can "0" and the filler. An empty
// text gives 0.
int checkDigitOf(QStringView text) {
    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int value = characterValue(text[i]);
        if (value < 0)
            return -1;
        // The weight follows the place in the whole text, so a composite must be passed as one
        // joined string, not range by range.
        sum += value * kWeights[i % 3];
    }
    return sum % 10;
}

// Tells what a span's type admits by the character alone. Letters and State admit the same set;
// whether a state field's letters make a code is judged by chosenType().
bool allowedIn(FieldType type, QChar c) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = c >= u'A' && c <= u'Z';
    const bool filler = c == u'<';
    switch (type) {
    case FieldType::Letters:
    case FieldType::State:
        return letter || filler;
    // The filler is not admitted, so a "<" read in a date gives way to the cell's best digit, if
    // it has one.
    case FieldType::Digits:
        return digit;
    case FieldType::Alphanumeric:
        return letter || digit || filler;
    case FieldType::Sex:
        return c == u'M' || c == u'F' || filler;
    case FieldType::CheckDigit:
        // The filler is admitted because the digit of an unused optional field may be left blank.
        return digit || filler;
    }
    // Reached by a value that matches no case above; it admits nothing.
    return false;
}

} // namespace vardelto::mrz
