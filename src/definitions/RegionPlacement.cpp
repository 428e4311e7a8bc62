/*
 * Fills the shown record from a page with the help of a taught definition, in one of two ways.
 * Region reading moves the image so that the taught rectangles fit and has the engine read each
 * one; nearest-word placement leaves the image alone, moves the rectangles instead and picks among
 * words already recognised. Both begin with startPlacement, which shows the side and places the
 * image, and end with finishPlacement, which fills gaps with fixed values, so a region's own text
 * has precedence.
 */
#include "definitions/RegionPlacement.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "definitions/DefinitionStore.h"
#include "definitions/RegionShift.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ImagePlacement.h"
#include "fields/LatinCase.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "fields/TextNormalisers.h"

#include <QPainter>
#include <cmath>

namespace vardelto {

namespace {

// The steps both methods begin with; returns the kind being placed.
QString startPlacement(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                       bool onBack) {
    const QString kind = page.KimlikAdi;
    // An empty kind stops here, before the side is switched or an image is placed.
    if (kind.isEmpty())
        Durdur(QStringLiteral("Kimlik Adı Belirlenmemiş !"));
    app.status.Bilgiver(kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    // The side comes first because ResmiYerlestir puts the image on the side shown.
    record.showSide(onBack ? RecordSide::Back : RecordSide::Front);
    ResmiYerlestir(app, page, record);
    app.status.Bilgiver(kind + QStringLiteral(" tanımına göre okunuyor..."));
    return kind;
}

void finishPlacement(AppContext& app, ShownRecord& record, const QString& kind) {
    DefinitionStore store(app);
    // Both are read, so a definition without fixed values gets both keys written.
    const QString documentType = store.fixedValue(kind, DefinitionDefault::BelgeTipi);
    const QString nationality = store.fixedValue(kind, DefinitionDefault::Uyruk);
    FieldSet& fields = record.fields();
    // A text already in the field stays, whether a region gave it or it was there before; the
    // fixed value only fills an empty one.
    if (fields.text(u"EDIT_BELGETIPI").isEmpty())
        fields.setText(u"EDIT_BELGETIPI", documentType);
    if (fields.text(u"EDIT_PASS_UYRUK").isEmpty())
        fields.setText(u"EDIT_PASS_UYRUK", nationality);
    app.status.Bilgiver(kind + QStringLiteral(" tanımına göre okuma tamamlandı."));
}

void setKnownField(FieldSet& fields, const QString& name, const QString& text) {
    // A definition line may have a key that is no field name; its text is dropped.
    if (findField(name))
        fields.setText(name, text);
}

// "first/second" or "first-second" into two fields; the whole text into the first otherwise.
void splitInto(FieldSet& fields, const QString& text, const QString& first, const QString& second,
               bool secondIsDate) {
    // "/" is looked for in the whole text before "-" is tried, so "ANKARA/01-02-1980" gives
    // "ANKARA" and "01-02-1980". With dashes alone the first one splits.
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('-')}) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            continue;
        QString rest = text.mid(at + 1);
        // A date holds no letters, so a capital O is taken as a misread zero: "O1.O2.198O" becomes
        // "01.02.1980".
        if (secondIsDate)
            rest.replace(QLatin1Char('O'), QLatin1Char('0'));
        fields.setText(first, text.left(at));
        fields.setText(second, rest);
        return;
    }
    // Without a separator the second field keeps what it held.
    fields.setText(first, text);
}

void storeRegionText(FieldSet& fields, const QString& key, const QString& text, bool licence) {
    // On a licence these two regions each hold two values; for other kinds the same keys are
    // stored whole.
    if (licence && key.compare(QLatin1String("EDIT_DOGUMYERI"), Qt::CaseInsensitive) == 0) {
        splitInto(fields, text, QStringLiteral("EDIT_DOGUMYERI"),
                  QStringLiteral("EDIT_DOGUMTARIHI"), true);
    } else if (licence && key.compare(QLatin1String("EDIT_NKO_IL"), Qt::CaseInsensitive) == 0) {
        splitInto(fields, text, QStringLiteral("EDIT_NKO_IL"), QStringLiteral("EDIT_NKO_ILCE"),
                  false);
    } else {
        setKnownField(fields, key, text);
    }
}

// The diagnostic view: the region outlined on the shown image with its pixel corners.
void outlineRegion(QImage& shown, const QRect& region) {
    // QPainter cannot draw on an indexed image, and the red pen needs colour, so other formats are
    // converted first.
    if (shown.format() != QImage::Format_RGB32 && shown.format() != QImage::Format_ARGB32)
        shown = shown.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shown);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(region);
    // The far corner is left + width, not QRect::right(), which is one less: a region 10 wide at x
    // = 5 is labelled X2:15.
    painter.drawText(region, Qt::AlignLeft | Qt::AlignTop,
                     QString::asprintf("X1:%d,Y1:%d,X2:%d,Y2:%d", region.left(), region.top(),
                                       region.left() + region.width(),
                                       region.top() + region.height()));
}

} // namespace

void KimlikAdinaGoreYerlestir2(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                               OcrEngine& engine, const OcrOptions& options) {
    const QString kind = startPlacement(app, page, record,
                                        latinUpper(page.KimlikAdi).contains(QLatin1String("ARKA")));
    DefinitionStore store(app);

    const QPoint shift =
        regionReadingShift(page.RefAlanX1, page.RefAlanY1, store.referenceArea(kind), page.dpi);
    // The side and its image are fetched only now, since startPlacement has just set both. The
    // moved image then replaces the placed one in the record.
    const RecordSide side = record.activeSide();
    const QImage aligned =
        alignedByShift(side == RecordSide::Back ? record.IMAGE_ARKA() : record.IMAGE_ON(), shift);
    record.setImage(side, aligned);

    const bool debugShown = readSettingFlag(app, SettingId::DebugAktif);
    const bool licence = latinLower(kind).contains(QLatin1String("ehliyet"));
    const FieldRuleSettings rules = fieldRuleSettings(app.settings);
    // Outlines go onto a second image, so the red lines and labels never get into the pixels the
    // engine reads for the next region.
    QImage outlined = aligned;
    // Each line of the section is read, the reference area's too; storeRegionText decides whether
    // the text is kept.
    for (const auto& [key, value] : store.entries(kind)) {
        // No shift is added here, because the image itself has already been moved.
        const QRect region = scanPixelRect(parseStandardRect(value), page.dpi);
        const QString text = Turkcelestir(engine.recognizeRegion(aligned, region, options), rules);
        if (debugShown)
            outlineRegion(outlined, region);
        storeRegionText(record.fields(), key, text, licence);
    }
    if (debugShown)
        record.setImage(side, outlined);
    finishPlacement(app, record, kind);
}

void KimlikAdinaGoreYerlestir(AppContext& app, const RecognitionContext& page,
                              ShownRecord& record) {
    const QString kind =
        startPlacement(app, page, record, page.KimlikAdi.contains(QLatin1String("Arka")));
    DefinitionStore store(app);

    const QPoint shift =
        nearestWordShift(page.RefAlanX1, page.RefAlanY1, store.referenceArea(kind));
    const FieldRuleSettings rules = fieldRuleSettings(app.settings);
    FieldSet& fields = record.fields();
    for (const auto& [key, value] : store.entries(kind)) {
        // On a page without words the fields keep their texts; they are not emptied.
        if (page.words.isEmpty() || !findField(key))
            continue;
        const StandardRect region = parseStandardRect(value);
        // Example: the reference was taught at top 100 and found at 90, so the shift is 10. A
        // region from 200 to 220 then has its centre at 200, and a word from 195 to 207, centre
        // 201, is 1 away.
        const double centre = ((region.top - shift.y()) + (region.bottom - shift.y())) / 2.0;
        // Also the limit of the search: a word 1000 units away or more is not taken, and the field
        // is then emptied.
        double MinUzaklik = 1000;
        const SWord* nearest = nullptr;
        for (const SWord& word : page.words) {
            // Only the vertical distance counts; the region's left and right edges and the
            // horizontal shift play no part.
            const double Uzaklik = std::abs(centre - (word.y1 + word.y2) / 2.0);
            if (MinUzaklik > Uzaklik) {
                MinUzaklik = Uzaklik;
                nearest = &word;
            }
        }
        fields.setText(key, nearest ? Turkcelestir(nearest->text, rules) : QString());
    }
    finishPlacement(app, record, kind);
}

} // namespace vardelto
