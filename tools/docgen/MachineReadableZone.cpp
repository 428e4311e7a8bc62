/*
 * Turns printed personal data into the fixed-width lines of a machine-readable zone.
 * buildMachineReadableZone starts from lines full of fillers, writes each slot's text through
 * fieldText, adds that slot's check digit, and last works out the composite digit from the
 * finished lines. Names pass through mrzTransliterate and then mrzFitName, other texts through
 * zoneAlphabet and padded; both ways give exactly the slot's width, so writing a slot does not
 * shift what follows it. The functions keep no state between calls.
 */
#include "MachineReadableZone.h"

namespace vardelto::docgen {

namespace {

constexpr QChar kFiller = u'<';

// Doubles as the membership test of the zone alphabet: -1 means the character may not stand in a
// zone. Lower case counts as outside, so callers raise the case first. The filler and "0" are both
// worth 0.
int characterValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A' + 10;
    if (c == kFiller)
        return 0;
    return -1;
}

bool isZoneLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// Letters whose decomposition does not lead to a plain Latin letter.
struct SpecialLetter {
    char16_t letter;
    const char* zoneForm;
};
// Looked up before any decomposition. One letter may give two, so a zone text can be longer than
// the printed name.
constexpr SpecialLetter kSpecialLetters[] = {
    {u'ı', "I"},  {u'İ', "I"},  {u'ß', "SS"}, {u'Æ', "AE"}, {u'æ', "AE"}, {u'Ø', "O"},
    {u'ø', "O"},  {u'Œ', "OE"}, {u'œ', "OE"}, {u'Ə', "A"},  {u'ə', "A"},  {u'Þ', "TH"},
    {u'þ', "TH"}, {u'Đ', "D"},  {u'đ', "D"},  {u'Ł', "L"},  {u'ł', "L"},
};

// Keeps only characters of the zone alphabet, upper-cased; anything else becomes a filler.
QString zoneAlphabet(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // One character in, one out, so positions hold: "ab-1 2" becomes "AB<1<2". Unlike
        // mrzTransliterate, an accented letter turns into a filler here.
        result += characterValue(upper) >= 0 ? upper : kFiller;
    }
    return result;
}

// "D" in a width of 3 gives "D<<"; a text that is too long loses its end without notice.
QString padded(QString text, int width) {
    if (text.size() > width)
        text.truncate(width);
    return text + QString(width - text.size(), kFiller);
}

QString fieldText(ZoneField field, const ZoneValues& values, int width) {
    switch (field) {
    case ZoneField::DocumentCode:
        return padded(zoneAlphabet(values.documentCode), width);
    case ZoneField::IssuingState:
        return padded(zoneAlphabet(values.issuingState), width);
    case ZoneField::DocumentNumber:
        return padded(zoneAlphabet(values.documentNumber), width);
    case ZoneField::Nationality:
        return padded(zoneAlphabet(values.nationality), width);
    case ZoneField::BirthDate:
        return padded(mrzDate(values.birthDate), width);
    case ZoneField::Sex:
        return padded(zoneAlphabet(values.sex), width);
    case ZoneField::ExpiryDate:
        return padded(mrzDate(values.expiryDate), width);
    case ZoneField::PersonalNumber:
        return padded(zoneAlphabet(values.personalNumber), width);
    case ZoneField::FullName:
        return mrzNameZone(values.surname, values.givenNames, width);
    case ZoneField::Surname:
        return mrzNameList(values.surname, QLatin1StringView("<"), width);
    case ZoneField::GivenNames:
        return mrzNameList(values.givenNames, QLatin1StringView("<<"), width);
    case ZoneField::OfficeCode:
        return padded(zoneAlphabet(values.officeCode), width);
    }
    // Reached only by a value outside the enumeration; the slot still gets its full width.
    return QString(width, kFiller);
}

// `text` must hold zone characters only: a result of -1 would give the character before "0", not a
// digit.
QChar checkCharacter(QStringView text) {
    return QChar(u'0' + icaoCheckDigit(text));
}

} // namespace

// The weights start anew at the text's first character: "AB2" gives 10·7 + 11·3 + 2·1 = 105, so 5.
// An empty text gives 0.
int icaoCheckDigit(QStringView text) {
    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int value = characterValue(text[i]);
        if (value < 0)
            return -1;
        sum += value * kWeights[i % 3];
    }
    return sum % 10;
}

QString mrzTransliterate(QStringView printed) {
    QString result;
    const QString simplified = printed.toString().simplified();
    for (const QChar c : simplified) {
        if (c == u' ' || c == u'-') {
            result += kFiller;
            continue;
        }
        const auto special =
            std::find_if(std::begin(kSpecialLetters), std::end(kSpecialLetters),
                         [c](const SpecialLetter& s) { return s.letter == c.unicode(); });
        if (special != std::end(kSpecialLetters)) {
            result += QLatin1StringView(special->zoneForm);
            continue;
        }
        // Decomposition splits "Ç" into "C" and a cedilla, and only the first part is kept. A
        // printed "<" is dropped by the next test, since fillers may come only from blanks and
        // hyphens.
        const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0).toUpper();
        if (characterValue(base) >= 0 && base != kFiller)
            result += base;
    }
    return result;
}

QString mrzFitName(const QString& zoneText, int width) {
    if (zoneText.size() <= width)
        return padded(zoneText, width);
    const QString cut = zoneText.left(width);
    if (isZoneLetter(cut.back()))
        return cut;
    // The cut fell on the fillers between two names: shorten the name before them so that the
    // fillers and the next name's initial fit, and the field still ends with a letter.
    qsizetype runStart = width - 1;
    while (runStart > 0 && zoneText[runStart - 1] == kFiller)
        --runStart;
    qsizetype runEnd = width;
    while (runEnd < zoneText.size() && zoneText[runEnd] == kFiller)
        ++runEnd;
    // "KAYA<<ALI" in 6 characters: the run covers positions 4 and 5, its length is 2, so 3 letters
    // are kept and the result is "KAY<<A".
    const qsizetype runLength = runEnd - runStart;
    const qsizetype kept = width - runLength - 1;
    // The kept part must itself end with a letter; ending on a filler, it would widen the gap
    // between the names.
    if (runEnd < zoneText.size() && kept > 0 && kept <= runStart &&
        isZoneLetter(zoneText[kept - 1]))
        return zoneText.left(kept) + zoneText.mid(runStart, runLength) + zoneText[runEnd];
    QString shortened = cut;
    while (!shortened.isEmpty() && shortened.back() == kFiller)
        shortened.chop(1);
    return padded(shortened, width);
}

QString mrzNameZone(QStringView surname, QStringView givenNames, int width) {
    QString primary = mrzTransliterate(surname);
    const QString secondary = mrzTransliterate(givenNames);
    if (secondary.isEmpty())
        return mrzFitName(primary, width);
    // The 3 stands for two fillers and one initial. With a width of 10, "KARAHASAN" and "ALI"
    // become "KARAHAS<<A". Fillers left at the end of the cut surname are removed, or the
    // separator would grow beyond two.
    if (primary.size() + 3 > width) {
        primary.truncate(std::max(width - 3, 0));
        while (!primary.isEmpty() && primary.back() == kFiller)
            primary.chop(1);
    }
    return mrzFitName(primary + QLatin1StringView("<<") + secondary, width);
}

// Splits at blanks before transliterating, so a hyphen inside a name stays a single filler:
// "JEAN-PIERRE MARIE" with "<<" gives "JEAN<PIERRE<<MARIE".
QString mrzNameList(QStringView names, QLatin1StringView separator, int width) {
    const QStringList parts = names.toString().simplified().split(u' ', Qt::SkipEmptyParts);
    QStringList zoneParts;
    for (const QString& part : parts)
        zoneParts << mrzTransliterate(part);
    return mrzFitName(zoneParts.join(separator), width);
}

QString mrzDate(QDate date) {
    return date.isValid() ? date.toString(QStringLiteral("yyMMdd")) : QString(6, kFiller);
}

bool ZoneLayout::has(ZoneField field) const {
    return slot(field) != nullptr;
}

// Gives the first slot holding the field, or null. The pointer leads into `fields` and is good
// only until that vector changes.
const ZoneSlot* ZoneLayout::slot(ZoneField field) const {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [field](const ZoneSlot& s) { return s.field == field; });
    return found == fields.end() ? nullptr : &*found;
}

QStringList buildMachineReadableZone(const ZoneLayout& layout, const ZoneValues& values) {
    QStringList lines(layout.lineCount, QString(layout.lineLength, kFiller));
    for (const ZoneSlot& slot : layout.fields) {
        // Layout positions count from 1 and strings from 0, hence the subtractions. A slot from 14
        // to 19 is 6 wide and starts at index 13. The layout's lines and positions must lie within
        // lineCount and lineLength.
        QString& line = lines[slot.line - 1];
        const int width = slot.last - slot.first + 1;
        line.replace(slot.first - 1, width, fieldText(slot.field, values, width));
        if (slot.checkDigitAt > 0)
            line[slot.checkDigitAt - 1] =
                checkCharacter(QStringView(line).mid(slot.first - 1, width));
    }
    // Must follow the loop, because the ranges may cover check digits written there. The ranges
    // are joined in their listed order and the weights run on across the joins, so reordering them
    // can change the digit.
    if (layout.compositeLine > 0) {
        QString covered;
        for (const ZoneRange& range : layout.compositeRanges)
            covered += lines[range.line - 1].mid(range.first - 1, range.last - range.first + 1);
        lines[layout.compositeLine - 1][layout.compositePosition - 1] = checkCharacter(covered);
    }
    return lines;
}

} // namespace vardelto::docgen
