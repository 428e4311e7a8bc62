#include "recognition/zone/ZoneCardReader.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/zone/NationalityMap.h"
#include "recognition/zone/ZoneReadingOptions.h"

#include <array>

namespace vardelto {

namespace {

using CardLines = std::array<QString, 4>; // lines 1 to 4

// From each word holding the reference: it and the two words after it, and a fourth when that
// one still looks like a zone line. A later match overwrites what an earlier one read.
CardLines cardLines(const WordList& words, const QString& reference) {
    CardLines lines;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].text.contains(reference))
            continue;
        lines[0] = words[i].text;
        if (i + 1 >= words.size())
            break;
        lines[1] = words[i + 1].text;
        if (i + 2 >= words.size())
            break;
        lines[2] = words[i + 2].text;
        if (i + 3 >= words.size() || !words[i + 3].text.contains(QLatin1Char('<')))
            break;
        lines[3] = words[i + 3].text;
    }
    for (QString& line : lines)
        line.remove(QLatin1Char(' '));
    return lines;
}

class ZoneFields {
public:
    ZoneFields(AppContext& app, const QString& kind, const QString& definitionsFile,
               const CardLines& lines)
        : m_app(app)
        , m_kind(kind)
        , m_file(definitionsFile)
        , m_lines(lines) {}

    // The text of one field code by the kind's "line,first,last" definition.
    QString ParseFromLine(const QString& code) const {
        const QString definition = m_app.ini.ReadIniFile(
            m_file, m_kind + QStringLiteral(" Alan Tanimlari"),
            code + QStringLiteral(" SatirNo,Baslangic,Bitis"), QStringLiteral("0,0,0"));
        const QStringList parts = definition.split(QLatin1Char(','));
        const QChar lineDigit = definition.isEmpty() ? QChar() : definition[0];
        const int lineNumber = lineDigit.isDigit() ? lineDigit.digitValue() : 1;
        if (lineNumber < 1 || lineNumber > 4)
            return {};
        const int first = parts.size() > 1 ? parts[1].trimmed().toInt() : 0;
        const int last = parts.size() > 2 ? parts[2].trimmed().toInt() : 0;
        const QString& line = m_lines[lineNumber - 1];
        QString text = zoneSlice(line, first, last);
        if (code == QLatin1String("SOYADAD") && text.startsWith(QLatin1String("P<")))
            text.remove(0, 5);
        if (code != QLatin1String("ADI") && code != QLatin1String("SOYADAD") &&
            code != QLatin1String("DOGUMTARIHI"))
            text.remove(QLatin1Char('<'));
        return withoutLeadingUnderscores(text);
    }

private:
    AppContext& m_app;
    QString m_kind;
    QString m_file;
    const CardLines& m_lines;
};

} // namespace

bool BarkodluKimlikYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                             const ZoneReadingOptions& options, const QString& definitionsFile) {
    const QString kind = page.KimlikAdi;
    if (kind.isEmpty())
        Durdur(QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    app.status.Bilgiver(kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    ResmiYerlestir(app, page, record);
    if (!page.plainText.contains(QLatin1String("<<<")))
        return false;

    const CardLines lines = cardLines(page.words, page.OzelKimlikRefAlan);
    const ZoneFields zone(app, kind, definitionsFile, lines);
    FieldSet& fields = record.fields();

    const QString nameZone = zone.ParseFromLine(QStringLiteral("SOYADAD"));
    if (!nameZone.isEmpty()) {
        const NameSurname names = GetNameSurname(nameZone);
        fields.setText(QStringLiteral("EDIT_ADI"), names.name);
        fields.setText(QStringLiteral("EDIT_SOYADI"), names.surname);
    } else {
        const QString givenZone = zone.ParseFromLine(QStringLiteral("ADI"));
        const NameSurname given = GetNameSurname(givenZone);
        fields.setText(QStringLiteral("EDIT_ADI"), given.surname + QLatin1Char(' ') + given.name);
        fields.setText(QStringLiteral("EDIT_SOYADI"), zone.ParseFromLine(QStringLiteral("SOYADI")));
    }
    fields.setText(QStringLiteral("EDIT_PASS_NO"), zone.ParseFromLine(QStringLiteral("NO")));
    fields.setText(QStringLiteral("EDIT_PASS_UYRUK"), zone.ParseFromLine(QStringLiteral("UYRUK")));
    fields.setText(
        QStringLiteral("EDIT_DOGUMTARIHI"),
        PassDTarihDuzelt(zone.ParseFromLine(QStringLiteral("DOGUMTARIHI")), options.dates));
    fields.setText(QStringLiteral("EDIT_PASS_CINSIYET"),
                   zone.ParseFromLine(QStringLiteral("CINSIYET")));
    fields.setText(
        QStringLiteral("EDIT_PASS_EXPIRE"),
        PassETarihDuzelt(zone.ParseFromLine(QStringLiteral("SONGECERLILIK")), options.dates));

    const QString defaults = kind + QStringLiteral(" DEFAULTS");
    fields.setText(QStringLiteral("EDIT_BELGETIPI"),
                   app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("BELGE TIPI"),
                                       QStringLiteral("PASAPORT")));
    const QString nationality =
        app.ini.ReadIniFile(definitionsFile, defaults, QStringLiteral("UYRUK"), QString());
    fields.setText(QStringLiteral("EDIT_PASS_UYRUK"), mappedNationality(app.ini, nationality));
    if (options.nationalityToBirthplace)
        fields.setText(QStringLiteral("EDIT_DOGUMYERI"),
                       fields.text(QStringLiteral("EDIT_PASS_UYRUK")));
    return true;
}

} // namespace vardelto
