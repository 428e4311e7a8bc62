/*
 * Recognises the two-line zone of a passport and fills the record from fixed column ranges in it.
 * passportLines takes the lines from the found zone or from two neighbouring words and brings both
 * into one shape; until it succeeds, neither page nor record is touched. After that the front is
 * shown, the fields are written, and the faults are marked once the zone's fields have their
 * texts. The range calls count columns from 1, while mid and indexing count from 0.
 */
#include "recognition/zone/PassportReader.h"

#include "core/AppContext.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/zone/NationalityMap.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneReadingOptions.h"

#include <algorithm>
#include <optional>

namespace vardelto {

namespace {

// The zone of a result holds exactly two lines, of which the second may be empty, so both can be
// indexed without a check.
struct PassportLines {
    FoundZone zone;        // the two lines in the zone's alphabet, as a TD3 zone
    bool fromZone = false; // read by the zone reader, not taken from the word list
};

QString zoneAlphabetLine(const QString& line) {
    return inZoneAlphabet(QString(line).remove(QLatin1Char(' ')));
}

// A found zone gives its lines top to bottom; without one, or with its first line missed, the
// word list's order decides. A first line that came with five leading characters too many
// ("P<UTOP<UTOERIKSSON…") is read from its second "P<".
std::optional<PassportLines> passportLines(const RecognitionContext& page) {
    PassportLines found;
    if (page.zone.found() && !page.zone.lines[0].isEmpty()) {
        const QStringList& lines = page.zone.lines;
        // A zone whose first line was read but does not fit a passport ends the search; the words
        // are not tried as a second chance.
        if (lines.size() != 2 || !lines[0].startsWith(QLatin1Char('P')))
            return std::nullopt;
        found.zone = page.zone;
        found.fromZone = true;
    } else {
        const WordList& words = page.words;
        const auto first = std::find_if(words.begin(), words.end(), [](const SWord& word) {
            return word.text.contains(QLatin1String("<<"));
        });
        // Only the first word with "<<" counts. If it does not begin with "P", later words are not
        // looked at.
        if (first == words.end() || !first->text.startsWith(QLatin1Char('P')))
            return std::nullopt;
        // The second line is whatever word follows the first in the list, and stays empty at the
        // list's end.
        const auto second = std::next(first);
        found.zone = FoundZone{QStringLiteral("TD3"),
                               {first->text, second != words.end() ? second->text : QString()}};
        found.zone.linesFromWords = {1, 2};
    }
    // Blanks must be gone before the test for a doubled start and the field ranges, since both
    // count columns. The lines changed here are copies; page.zone keeps its own.
    for (QString& line : found.zone.lines)
        line = zoneAlphabetLine(line);
    QString& line1 = found.zone.lines[0];
    if (line1.mid(5, 2) == QLatin1String("P<"))
        line1.remove(0, 5);
    return found;
}

// M or F from position 21 of the second line, else 20, else 22 (a filler dropped or doubled
// by the reading moves it by one).
QString sexOf(const QString& line) {
    // At least 22 characters are needed, so all three positions tried below exist. A shorter line
    // gives no sex at all.
    if (line.size() <= 21)
        return {};
    for (int position : {21, 20, 22}) {
        const QChar c = position <= line.size() ? line[position - 1] : QChar();
        if (c == QLatin1Char('M') || c == QLatin1Char('F'))
            return QString(c);
    }
    return {};
}

} // namespace

// Returns false when no passport zone is recognised, and true once the fields are written, even if
// some of them stayed empty.
bool PasaportIseYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record,
                          const ZoneReadingOptions& options) {
    const std::optional<PassportLines> found = passportLines(page);
    if (!found)
        return false;
    page.KimlikAdi = QStringLiteral("PASAPORT");
    record.showSide(RecordSide::Front);
    ResmiYerlestir(app, page, record);

    FieldSet& fields = record.fields();
    fields.setText(QStringLiteral("EDIT_BELGETIPI"), QStringLiteral("PASAPORT"));

    // Lives until the function returns, so the field writes below happen while it stands; the
    // document type is written before it.
    const FieldSet::Writer fromZone(fields, FieldSource::Zone);
    const QString& line1 = found->zone.lines[0];
    const QString& line2 = found->zone.lines[1];
    // 39 characters from index 5 are columns 6 to 44, the stretch nameStretches gets further down.
    // The two have to agree, or faults would be looked up in other columns than the names came
    // from.
    const NameSurname names = GetNameSurname(line1.mid(5, 39));
    setZoneValue(fields, QStringLiteral("EDIT_ADI"), zoneName(names.name));
    setZoneValue(fields, QStringLiteral("EDIT_SOYADI"), zoneName(names.surname));

    QString number = CopyFromLine(line2, 1, 9);
    // Only the shown number loses its punctuation; the range for its faults still spans all nine
    // columns.
    number.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    fields.setText(QStringLiteral("EDIT_PASS_NO"), number);

    QString nationality = CopyFromLine(line2, 11, 13);
    ZoneStretch nationalityStretch{2, 11, 13};
    // With no nationality in the second line, the issuing state in the first one stands in. The
    // stretch moves along, so that the test for the zone reader and the fault marks look at the
    // line that supplied the text.
    if (nationality.isEmpty()) {
        nationality = CopyFromLine(line1, 3, 5);
        nationalityStretch = {1, 3, 5};
    }
    // fromZone is needed as well, because page.zone may be a zone whose first line was missed and
    // whose lines were not used here.
    setZoneNationality(app.ini, fields, nationality,
                       found->fromZone && page.zone.readByZoneReader(nationalityStretch.line));

    // Each date takes six columns; columns 20 and 28 after them hold check digits and are left
    // out.
    const QString birth = zoneSlice(line2, 14, 19);
    const QString expiry = zoneSlice(line2, 22, 27);
    setZoneValue(fields, QStringLiteral("EDIT_DOGUMTARIHI"), zoneDate(birth, [&](const QString& d) {
                     return PassDTarihDuzelt(d, options.dates);
                 }));
    setZoneValue(
        fields, QStringLiteral("EDIT_PASS_EXPIRE"),
        zoneDate(expiry, [&](const QString& d) { return PassETarihDuzelt(d, options.dates); }));
    fields.setText(QStringLiteral("EDIT_PASS_CINSIYET"), sexOf(line2));
    fields.setText(QStringLiteral("EDIT_PASS_IDNO"), CopyFromLine(line2, 29, 42));
    // Where each field comes from in the zone.
    const NameStretches nameAt = nameStretches(line1, {1, 6, 44});
    // Each entry gives line, first and last column, counted from 1. These ranges repeat those used
    // for reading above and must change together with them.
    markZoneFaults(fields, found->zone,
                   {{QStringLiteral("EDIT_ADI"), nameAt.givenNames},
                    {QStringLiteral("EDIT_SOYADI"), nameAt.surname},
                    {QStringLiteral("EDIT_PASS_NO"), {2, 1, 9}},
                    {QStringLiteral("EDIT_PASS_UYRUK"), nationalityStretch},
                    {QStringLiteral("EDIT_DOGUMTARIHI"), {2, 14, 19}},
                    {QStringLiteral("EDIT_PASS_CINSIYET"), {2, 21, 21}},
                    {QStringLiteral("EDIT_PASS_EXPIRE"), {2, 22, 27}},
                    {QStringLiteral("EDIT_PASS_IDNO"), {2, 29, 42}}});

    if (options.nationalityToBirthplace || options.nationalityToAddress) {
        // Read back from the field, so a nationality blanked as unreadable leaves the chosen
        // targets empty too. Whatever birthplace or address stood there is overwritten.
        const QString shown =
            mappedNationality(app.ini, fields.text(QStringLiteral("EDIT_PASS_UYRUK")));
        if (options.nationalityToBirthplace)
            fields.setText(QStringLiteral("EDIT_DOGUMYERI"), shown);
        if (options.nationalityToAddress)
            fields.setText(QStringLiteral("EDIT_ADRES"), shown);
    }
    return true;
}

} // namespace vardelto
