#include "recognition/zone/PassportReader.h"

#include "core/AppContext.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/zone/NationalityMap.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneReadingOptions.h"

#include <optional>

namespace vardelto {

namespace {

struct PassportLines {
    QString first;
    QString second;
    bool fromZone = false; // read by the zone reader, not taken from the word list
};

// A found zone gives its lines top to bottom; without one, or with its first line missed, the
// word list's order decides.
std::optional<PassportLines> passportLines(const RecognitionContext& page) {
    if (page.zone.found() && !page.zone.lines[0].isEmpty()) {
        const QStringList& lines = page.zone.lines;
        if (lines.size() != 2 || !lines[0].startsWith(QLatin1Char('P')))
            return std::nullopt;
        return PassportLines{lines[0], lines[1], true};
    }
    const WordList& words = page.words;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].text.contains(QLatin1String("<<")))
            continue;
        if (!words[i].text.startsWith(QLatin1Char('P')))
            return std::nullopt;
        return PassportLines{words[i].text, i + 1 < words.size() ? words[i + 1].text : QString()};
    }
    return std::nullopt;
}

// M or F from position 21 of the second line, else 20, else 22 (a filler dropped or doubled
// by the reading moves it by one).
QString sexOf(const QString& line) {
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

bool PasaportIseYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record,
                          const ZoneReadingOptions& options) {
    const std::optional<PassportLines> found = passportLines(page);
    if (!found)
        return false;
    page.KimlikAdi = QStringLiteral("PASAPORT");
    record.showSide(RecordSide::Front);
    ResmiYerlestir(app, page, record);

    const QString line1 = inZoneAlphabet(QString(found->first).remove(QLatin1Char(' ')));
    const QString line2 = inZoneAlphabet(QString(found->second).remove(QLatin1Char(' ')));
    FieldSet& fields = record.fields();

    QString nameZone = line1.mid(5, 44);
    if (nameZone.startsWith(QLatin1String("P<")))
        nameZone.remove(0, 5); // the line came with five leading characters too many
    const NameSurname names = GetNameSurname(nameZone);
    fields.setText(QStringLiteral("EDIT_ADI"), names.name);
    fields.setText(QStringLiteral("EDIT_SOYADI"), names.surname);

    QString number = CopyFromLine(line2, 1, 9);
    number.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    fields.setText(QStringLiteral("EDIT_PASS_NO"), number);

    QString nationality = CopyFromLine(line2, 11, 13);
    int nationalityLine = 2;
    if (nationality.isEmpty()) {
        nationality = CopyFromLine(line1, 3, 5);
        nationalityLine = 1;
    }
    setZoneNationality(app.ini, fields, nationality,
                       found->fromZone && page.zone.readByZoneReader(nationalityLine));

    fields.setText(QStringLiteral("EDIT_DOGUMTARIHI"),
                   PassDTarihDuzelt(CopyFromLine(line2, 14, 19), options.dates));
    fields.setText(QStringLiteral("EDIT_PASS_EXPIRE"),
                   PassETarihDuzelt(CopyFromLine(line2, 22, 27), options.dates));
    fields.setText(QStringLiteral("EDIT_PASS_CINSIYET"), sexOf(line2));
    fields.setText(QStringLiteral("EDIT_PASS_IDNO"), CopyFromLine(line2, 29, 42));
    fields.setText(QStringLiteral("EDIT_BELGETIPI"), QStringLiteral("PASAPORT"));
    // Where each checked field comes from in the zone's second line.
    markZoneFaults(fields, page.zone,
                   {{QStringLiteral("EDIT_PASS_NO"), {2, 1, 9}},
                    {QStringLiteral("EDIT_DOGUMTARIHI"), {2, 14, 19}},
                    {QStringLiteral("EDIT_PASS_EXPIRE"), {2, 22, 27}},
                    {QStringLiteral("EDIT_PASS_IDNO"), {2, 29, 42}}});

    if (options.nationalityToBirthplace || options.nationalityToAddress) {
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
