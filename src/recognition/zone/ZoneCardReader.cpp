#include "recognition/zone/ZoneCardReader.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "fields/TextPredicates.h"
#include "ocr/mrz/ZoneFormats.h"
#include "recognition/zone/NationalityMap.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneReadingOptions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vardelto {

namespace {

struct CardLines {
    std::array<QString, 4> text; // lines 1 to 4
    int firstZoneLine = 1;       // the line of `zone` that is line 1
    FoundZone zone;              // the zone the lines are of, which the checks judge
};

QString zoneAlphabetLine(const QString& line) {
    return inZoneAlphabet(QString(line).remove(QLatin1Char(' ')));
}

CardLines cleaned(CardLines lines) {
    for (QString& line : lines.text)
        line = zoneAlphabetLine(line);
    for (QString& line : lines.zone.lines)
        line = zoneAlphabetLine(line);
    return lines;
}

// Line 1 is the found zone's line holding the reference, the zone's next lines follow it.
std::optional<CardLines> zoneCardLines(const FoundZone& zone, const QString& reference) {
    if (!zone.found())
        return std::nullopt;
    for (qsizetype first = 0; first < zone.lines.size(); ++first) {
        if (reference.isEmpty() || !zone.lines[first].contains(reference))
            continue;
        CardLines lines;
        lines.firstZoneLine = int(first) + 1;
        lines.zone = zone;
        for (qsizetype i = first; i < zone.lines.size() && i - first < 4; ++i)
            lines.text[i - first] = zone.lines[i];
        return lines;
    }
    return std::nullopt;
}

// A phrase that reads as a machine-readable line: twenty or more characters, nearly all of the
// zone's alphabet, with a filler.
bool looksLikeZoneLine(const SWord& word) {
    const QString text = QString(word.text).remove(QLatin1Char(' '));
    const auto inAlphabet = std::count_if(text.begin(), text.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'<';
    });
    return text.size() >= 20 && text.contains(QLatin1Char('<')) &&
           inAlphabet * 10 >= text.size() * 9;
}

// Without a found zone holding the reference: the last phrase holding it is line 1, and the
// zone-like phrases below it, top to bottom, are the next lines. The zone is then of the format
// line 1's length tells; without one, every line counts as malformed.
CardLines wordListCardLines(const WordList& words, const QString& reference) {
    CardLines lines;
    const SWord* first = nullptr;
    for (const SWord& word : words) {
        if (word.text.contains(reference))
            first = &word;
    }
    if (!first)
        return lines;
    std::vector<const SWord*> below;
    for (const SWord& word : words) {
        if (&word != first && word.y1 >= first->y2 - 2 && looksLikeZoneLine(word))
            below.push_back(&word);
    }
    std::stable_sort(below.begin(), below.end(),
                     [](const SWord* a, const SWord* b) { return a->y1 < b->y1; });
    lines.text[0] = first->text;
    for (std::size_t i = 0; i < below.size() && i < 3; ++i)
        lines.text[i + 1] = below[i]->text;

    const QString line1 = zoneAlphabetLine(first->text);
    int count = 0;
    while (count < 4 && !lines.text[count].isEmpty())
        ++count;
    const auto formats = mrz::formatsForLength(int(line1.size()), line1);
    const auto ofCount =
        std::find_if(formats.begin(), formats.end(),
                     [&](const mrz::ZoneFormat* f) { return f->lineCount == count; });
    if (ofCount != formats.end())
        lines.zone.format = QString((*ofCount)->name);
    else if (!formats.empty())
        lines.zone.format = QString(formats.front()->name);
    for (int i = 0; i < count; ++i)
        lines.zone.lines << lines.text[i];
    lines.zone.linesFromWords = {1, 2, 3, 4};
    return lines;
}

CardLines cardLines(const RecognitionContext& page, const QString& reference) {
    if (auto fromZone = zoneCardLines(page.zone, reference))
        return cleaned(*fromZone);
    return cleaned(wordListCardLines(page.words, reference));
}

// A field code's place: "line,first,last" of the kind's field-definition section.
struct FieldPlace {
    int line = 0; // 1 to 4; 0 when the kind has no such field
    int first = 0;
    int last = 0;
};

class ZoneFields {
public:
    ZoneFields(AppContext& app, const QString& fieldSection, const QString& definitionsFile,
               const CardLines& lines)
        : m_app(app)
        , m_section(fieldSection)
        , m_file(definitionsFile)
        , m_lines(lines) {}

    FieldPlace place(const QString& code) const {
        const QString definition = m_app.ini.ReadIniFile(
            m_file, m_section, code + QStringLiteral(" SatirNo,Baslangic,Bitis"),
            QStringLiteral("0,0,0"));
        const QStringList parts = definition.split(QLatin1Char(','));
        const QChar lineDigit = definition.isEmpty() ? QChar() : definition[0];
        const int lineNumber = lineDigit.isDigit() ? lineDigit.digitValue() : 1;
        if (lineNumber < 1 || lineNumber > 4)
            return {};
        return {lineNumber, parts.size() > 1 ? parts[1].trimmed().toInt() : 0,
                parts.size() > 2 ? parts[2].trimmed().toInt() : 0};
    }

    // The text of one field code by the kind's "line,first,last" definition.
    QString ParseFromLine(const QString& code) const {
        const FieldPlace at = place(code);
        if (at.line == 0)
            return {};
        QString text = zoneSlice(m_lines.text[at.line - 1], at.first, at.last);
        if (code == QLatin1String("SOYADAD") && text.startsWith(QLatin1String("P<")))
            text.remove(0, 5);
        if (code != QLatin1String("ADI") && code != QLatin1String("SOYADAD") &&
            code != QLatin1String("DOGUMTARIHI"))
            text.remove(QLatin1Char('<'));
        return withoutLeadingUnderscores(text);
    }

    // Sets the field to the code's text, or empties and marks it for nothing, and notes where
    // in the zone it came from.
    void fill(FieldSet& fields, const QString& field, const QString& code,
              const std::optional<QString>& text) {
        setZoneValue(fields, field, text);
        noteSource(field, code);
    }

    void noteSource(const QString& field, const QString& code) {
        if (const std::optional<ZoneStretch> stretch = stretchOf(code))
            m_sources.push_back({field, *stretch});
    }

    // Surname and given names from one name zone, each noted with its own part of it.
    void fillNames(FieldSet& fields, const QString& code, const NameSurname& names) {
        setZoneValue(fields, QStringLiteral("EDIT_ADI"), zoneName(names.name));
        setZoneValue(fields, QStringLiteral("EDIT_SOYADI"), zoneName(names.surname));
        const std::optional<ZoneStretch> span = stretchOf(code);
        if (!span)
            return;
        const FieldPlace at = place(code);
        const NameStretches parts = nameStretches(m_lines.text[at.line - 1], *span);
        m_sources.push_back({QStringLiteral("EDIT_ADI"), parts.givenNames});
        m_sources.push_back({QStringLiteral("EDIT_SOYADI"), parts.surname});
    }

    const std::vector<ZoneFieldSource>& sources() const { return m_sources; }

private:
    // The code's place as a stretch of the zone's lines.
    std::optional<ZoneStretch> stretchOf(const QString& code) const {
        const FieldPlace at = place(code);
        if (at.line == 0)
            return std::nullopt;
        return ZoneStretch{m_lines.firstZoneLine + at.line - 1, at.first, at.last};
    }

    AppContext& m_app;
    QString m_section;
    QString m_file;
    const CardLines& m_lines;
    std::vector<ZoneFieldSource> m_sources;
};

// What differs between a file-defined kind and a kind of the ICAO layouts.
struct CardReading {
    QString kind;
    QString fieldSection;
    CardLines lines;
    QString icaoFormat; // the ICAO layout of the kinds read by it; empty for a kind of the file
};

// The document number; a TD1 number of more than nine characters whole.
QString documentNumber(const ZoneFields& zone, const CardReading& card) {
    if (card.icaoFormat == QLatin1String("TD1")) {
        const QString& line1 = card.lines.text[0];
        if (const auto overlong = overlongTd1Number(line1))
            return overlongTd1NumberText(line1, *overlong).remove(QLatin1Char('<'));
    }
    return zone.ParseFromLine(QStringLiteral("NO"));
}

// The fields of a card whose lines are known, by its kind's field definitions and defaults.
void readCard(AppContext& app, ShownRecord& record, const ZoneReadingOptions& options,
              const QString& definitionsFile, const CardReading& card) {
    ZoneFields zone(app, card.fieldSection, definitionsFile, card.lines);
    FieldSet& fields = record.fields();
    const QString defaults = card.kind + QStringLiteral(" DEFAULTS");
    fields.setText(QStringLiteral("EDIT_BELGETIPI"),
                   app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("BELGE TIPI"),
                                       QStringLiteral("PASAPORT")));

    const FieldSet::Writer fromZone(fields, FieldSource::Zone);
    const QString nameZone = zone.ParseFromLine(QStringLiteral("SOYADAD"));
    if (!nameZone.isEmpty()) {
        zone.fillNames(fields, QStringLiteral("SOYADAD"), GetNameSurname(nameZone));
    } else {
        const NameSurname given = GetNameSurname(zone.ParseFromLine(QStringLiteral("ADI")));
        zone.fill(fields, QStringLiteral("EDIT_ADI"), QStringLiteral("ADI"),
                  zoneName(given.surname + QLatin1Char(' ') + given.name));
        zone.fill(fields, QStringLiteral("EDIT_SOYADI"), QStringLiteral("SOYADI"),
                  zoneName(zone.ParseFromLine(QStringLiteral("SOYADI"))));
    }
    zone.fill(fields, QStringLiteral("EDIT_PASS_NO"), QStringLiteral("NO"),
              documentNumber(zone, card));
    const QString zoneNationality = zone.ParseFromLine(QStringLiteral("UYRUK"));
    fields.setText(QStringLiteral("EDIT_PASS_UYRUK"), zoneNationality);
    const QString birth = zone.ParseFromLine(QStringLiteral("DOGUMTARIHI"));
    zone.fill(
        fields, QStringLiteral("EDIT_DOGUMTARIHI"), QStringLiteral("DOGUMTARIHI"),
        zoneDate(birth, [&](const QString& d) { return PassDTarihDuzelt(d, options.dates); }));
    zone.fill(fields, QStringLiteral("EDIT_PASS_CINSIYET"), QStringLiteral("CINSIYET"),
              zone.ParseFromLine(QStringLiteral("CINSIYET")));
    const QString expiry = zone.ParseFromLine(QStringLiteral("SONGECERLILIK"));
    zone.fill(
        fields, QStringLiteral("EDIT_PASS_EXPIRE"), QStringLiteral("SONGECERLILIK"),
        zoneDate(expiry, [&](const QString& d) { return PassETarihDuzelt(d, options.dates); }));

    QString nationality =
        app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("UYRUK"), QString());
    // A kind of the ICAO layouts is of any state: its nationality is the zone's, unless the
    // hotel fixed one.
    const bool icao = !card.icaoFormat.isEmpty();
    const bool zoneGives = icao && nationality.isEmpty();
    if (zoneGives) {
        nationality = icaoNationality(zoneNationality);
        zone.noteSource(QStringLiteral("EDIT_PASS_UYRUK"), QStringLiteral("UYRUK"));
    }
    const FieldPlace zonePlace = zone.place(QStringLiteral("UYRUK"));
    const bool readByZoneReader =
        zonePlace.line > 0 &&
        card.lines.zone.readByZoneReader(card.lines.firstZoneLine + zonePlace.line - 1);
    {
        // The kind's own nationality is a definition, not a reading of the zone.
        const FieldSet::Writer byKind(fields, zoneGives ? FieldSource::Zone : FieldSource::Page);
        setZoneNationality(app.ini, fields, nationality, zoneGives && readByZoneReader);
    }
    if (options.nationalityToBirthplace)
        fields.setText(QStringLiteral("EDIT_DOGUMYERI"),
                       fields.text(QStringLiteral("EDIT_PASS_UYRUK")));

    // The Turkish identity card carries the T.C. number in its optional data.
    if (icao && zoneSlice(card.lines.text[0], 3, 5) == QLatin1String("TUR")) {
        const QString number = zone.ParseFromLine(QStringLiteral("TCNO"));
        zone.fill(fields, QStringLiteral("EDIT_TCNO"), QStringLiteral("TCNO"), number);
        if (!number.isEmpty() && !hasTCNOCheckDigits(number))
            fields.setReadFault(QStringLiteral("EDIT_TCNO"));
    }
    markZoneFaults(fields, card.lines.zone, zone.sources());
    // The kinds are told by the document code and issuing state: one of them read in doubt may
    // hide another kind's reference text, and with it the document type.
    if (unsureInZone(card.lines.zone, {card.lines.firstZoneLine, 1, 5}))
        fields.setReadFault(QStringLiteral("EDIT_BELGETIPI"), ReadFault::Doubtful);
}

} // namespace

bool kindFitsFoundZone(AppContext& app, const RecognitionContext& page,
                       const QString& definitionsFile) {
    const std::optional<IcaoLayout> layout = icaoLayoutOf(page.zone);
    const std::optional<CardLines> lines = zoneCardLines(page.zone, page.OzelKimlikRefAlan);
    if (!layout || !lines)
        return true;
    const QString birth = QStringLiteral("DOGUMTARIHI");
    const FieldPlace kind =
        ZoneFields(app, page.KimlikAdi + QStringLiteral(" Alan Tanimlari"), definitionsFile, *lines)
            .place(birth);
    const FieldPlace icao =
        ZoneFields(app, icaoFieldSection(*layout), definitionsFile, *lines).place(birth);
    if (kind.line == 0 || icao.line == 0)
        return true;
    return kind.line + lines->firstZoneLine - 1 == icao.line && kind.first == icao.first &&
           kind.last == icao.last;
}

bool BarkodluKimlikYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                             const ZoneReadingOptions& options, const QString& definitionsFile) {
    const QString kind = page.KimlikAdi;
    if (kind.isEmpty())
        Durdur(QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    app.status.Bilgiver(kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    ResmiYerlestir(app, page, record);
    if (!page.plainText.contains(QLatin1String("<<<")))
        return false;
    readCard(app, record, options, definitionsFile,
             {kind, kind + QStringLiteral(" Alan Tanimlari"),
              cardLines(page, page.OzelKimlikRefAlan), QString()});
    return true;
}

bool IcaoBelgeYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record,
                        const ZoneReadingOptions& options, const QString& definitionsFile) {
    const std::optional<IcaoLayout> layout = icaoLayoutOf(page.zone);
    if (!layout)
        return false;
    page.KimlikAdi = layout->kind;
    page.OzelKimlikRefAlan = app.ini.ReadIniFile(
        definitionsFile, QStringLiteral("Kimlik Ref Alanlari"), layout->kind, QString());
    app.status.Bilgiver(layout->kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    ResmiYerlestir(app, page, record);
    CardLines lines;
    lines.zone = page.zone;
    for (qsizetype i = 0; i < page.zone.lines.size() && i < 4; ++i)
        lines.text[i] = page.zone.lines[i];
    readCard(app, record, options, definitionsFile,
             {layout->kind, icaoFieldSection(*layout), cleaned(lines), layout->format});
    return true;
}

} // namespace vardelto
