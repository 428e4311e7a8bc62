#include "recognition/zone/ZoneCardReader.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "fields/TextPredicates.h"
#include "recognition/zone/NationalityMap.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneReadingOptions.h"

#include <array>
#include <optional>
#include <vector>

namespace vardelto {

namespace {

struct CardLines {
    std::array<QString, 4> text; // lines 1 to 4
    int firstZoneLine = 0;       // the zone line that is line 1; 0 when read from the word list
};

CardLines cleaned(CardLines lines) {
    for (QString& line : lines.text)
        line = inZoneAlphabet(line.remove(QLatin1Char(' ')));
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
        for (qsizetype i = first; i < zone.lines.size() && i - first < 4; ++i)
            lines.text[i - first] = zone.lines[i];
        return lines;
    }
    return std::nullopt;
}

// Without a found zone holding the reference: from each word holding it, it and the two words
// after it, and a fourth when that one still looks like a zone line. A later match overwrites
// what an earlier one read.
CardLines wordListCardLines(const WordList& words, const QString& reference) {
    CardLines lines;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].text.contains(reference))
            continue;
        lines.text[0] = words[i].text;
        if (i + 1 >= words.size())
            break;
        lines.text[1] = words[i + 1].text;
        if (i + 2 >= words.size())
            break;
        lines.text[2] = words[i + 2].text;
        if (i + 3 >= words.size() || !words[i + 3].text.contains(QLatin1Char('<')))
            break;
        lines.text[3] = words[i + 3].text;
    }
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

    // Sets the field to the code's text and notes where in the zone it came from.
    void fill(FieldSet& fields, const QString& field, const QString& code, const QString& text) {
        fields.setText(field, text);
        noteSource(field, code);
    }

    void noteSource(const QString& field, const QString& code) {
        const FieldPlace at = place(code);
        if (at.line == 0 || m_lines.firstZoneLine == 0)
            return;
        m_sources.push_back({field, {m_lines.firstZoneLine + at.line - 1, at.first, at.last}});
    }

    const std::vector<ZoneFieldSource>& sources() const { return m_sources; }

private:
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
void readCard(AppContext& app, const RecognitionContext& page, ShownRecord& record,
              const ZoneReadingOptions& options, const QString& definitionsFile,
              const CardReading& card) {
    ZoneFields zone(app, card.fieldSection, definitionsFile, card.lines);
    FieldSet& fields = record.fields();

    const QString nameZone = zone.ParseFromLine(QStringLiteral("SOYADAD"));
    if (!nameZone.isEmpty()) {
        const NameSurname names = GetNameSurname(nameZone);
        zone.fill(fields, QStringLiteral("EDIT_ADI"), QStringLiteral("SOYADAD"), names.name);
        zone.fill(fields, QStringLiteral("EDIT_SOYADI"), QStringLiteral("SOYADAD"), names.surname);
    } else {
        const NameSurname given = GetNameSurname(zone.ParseFromLine(QStringLiteral("ADI")));
        zone.fill(fields, QStringLiteral("EDIT_ADI"), QStringLiteral("ADI"),
                  given.surname + QLatin1Char(' ') + given.name);
        zone.fill(fields, QStringLiteral("EDIT_SOYADI"), QStringLiteral("SOYADI"),
                  zone.ParseFromLine(QStringLiteral("SOYADI")));
    }
    zone.fill(fields, QStringLiteral("EDIT_PASS_NO"), QStringLiteral("NO"),
              documentNumber(zone, card));
    const QString zoneNationality = zone.ParseFromLine(QStringLiteral("UYRUK"));
    fields.setText(QStringLiteral("EDIT_PASS_UYRUK"), zoneNationality);
    zone.fill(fields, QStringLiteral("EDIT_DOGUMTARIHI"), QStringLiteral("DOGUMTARIHI"),
              PassDTarihDuzelt(zone.ParseFromLine(QStringLiteral("DOGUMTARIHI")), options.dates));
    fields.setText(QStringLiteral("EDIT_PASS_CINSIYET"),
                   zone.ParseFromLine(QStringLiteral("CINSIYET")));
    zone.fill(fields, QStringLiteral("EDIT_PASS_EXPIRE"), QStringLiteral("SONGECERLILIK"),
              PassETarihDuzelt(zone.ParseFromLine(QStringLiteral("SONGECERLILIK")), options.dates));

    const QString defaults = card.kind + QStringLiteral(" DEFAULTS");
    fields.setText(QStringLiteral("EDIT_BELGETIPI"),
                   app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("BELGE TIPI"),
                                       QStringLiteral("PASAPORT")));
    QString nationality =
        app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("UYRUK"), QString());
    // A kind of the ICAO layouts is of any state: its nationality is the zone's, unless the
    // hotel fixed one.
    const bool icao = !card.icaoFormat.isEmpty();
    const bool zoneGives = icao && nationality.isEmpty();
    if (zoneGives)
        nationality = icaoNationality(zoneNationality);
    const FieldPlace zonePlace = zone.place(QStringLiteral("UYRUK"));
    const bool readByZoneReader =
        card.lines.firstZoneLine > 0 && zonePlace.line > 0 &&
        page.zone.readByZoneReader(card.lines.firstZoneLine + zonePlace.line - 1);
    setZoneNationality(app.ini, fields, nationality, zoneGives && readByZoneReader);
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
    markZoneFaults(fields, page.zone, zone.sources());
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
    readCard(app, page, record, options, definitionsFile,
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
    lines.firstZoneLine = 1;
    for (qsizetype i = 0; i < page.zone.lines.size() && i < 4; ++i)
        lines.text[i] = page.zone.lines[i];
    readCard(app, page, record, options, definitionsFile,
             {layout->kind, icaoFieldSection(*layout), cleaned(lines), layout->format});
    return true;
}

} // namespace vardelto
