/*
 * Builds the JSON that tells what a generated image shows and what a correct reading of it should
 * return. buildGroundTruth takes the undistorted page with its text boxes and carries every
 * position through the degraded image's page-to-image transform, so boxes and corners are valid in
 * the final image. The expected record comes from the form layout when a registration is given,
 * otherwise from the machine-readable zone. Names for the zone record are cut from the zone text
 * itself, so they carry its spelling and any shortening.
 */
#include "GroundTruth.h"
#include "FormRenderer.h"

#include <QJsonArray>
#include <cmath>

namespace vardelto::docgen {

namespace {

// Gives left, top, width and height in whole image pixels. After a rotation or perspective change
// mapRect returns the upright rectangle around the mapped box, which can be larger than the text.
// The edges are rounded outwards so that nothing is cut off: 10.4 to 20.2 becomes left 10, width
// 11.
QJsonArray boxJson(const QRectF& pageBox, const QTransform& pageToImage) {
    const QRectF box = pageToImage.mapRect(pageBox);
    const int left = int(std::floor(box.left()));
    const int top = int(std::floor(box.top()));
    return QJsonArray{left, top, int(std::ceil(box.right())) - left,
                      int(std::ceil(box.bottom())) - top};
}

// Also trims the ends and joins runs of blanks, so the padding goes: "ANNA<MARIA<<<<" becomes
// "ANNA MARIA".
QString asBlanks(QStringView zoneText) {
    return zoneText.toString().replace(u'<', u' ').simplified();
}

// Slots count lines and characters from 1 and include their last character, so first 6 and last 10
// become mid(5, 5). A line the zone does not have gives an empty text.
QString zoneSlotText(const QStringList& zone, const ZoneSlot& slot) {
    return zone.value(slot.line - 1).mid(slot.first - 1, slot.last - slot.first + 1);
}

// Writes every setting, active or not, and names the active ones again under "applied". A new
// degradation has to be added in both places.
QJsonObject degradationJson(const Degradation& d) {
    QJsonArray applied;
    if (d.zoneMarks.any())
        applied << QStringLiteral("zoneMarks");
    if (d.perspective > 0)
        applied << QStringLiteral("perspective");
    if (d.unevenLight > 0)
        applied << QStringLiteral("unevenLight");
    // Angles may be negative, so they are compared with zero instead of being tested for greater
    // than zero.
    if (d.skewDegrees != 0)
        applied << QStringLiteral("skew");
    if (d.tiltDegrees != 0)
        applied << QStringLiteral("tilt");
    if (d.handHeld.taken())
        applied << QStringLiteral("handHeld");
    if (d.rotationClockwise != 0)
        applied << QStringLiteral("rotation");
    if (d.blurRadius > 0)
        applied << QStringLiteral("blur");
    if (d.noiseSigma > 0)
        applied << QStringLiteral("noise");
    if (d.jpegQuality > 0)
        applied << QStringLiteral("jpeg");
    return QJsonObject{
        {"jpegQuality", d.jpegQuality},
        {"noiseSigma", d.noiseSigma},
        {"blurRadius", d.blurRadius},
        {"skewDegrees", d.skewDegrees},
        {"seed", qint64(d.seed)},
        {"perspective", d.perspective},
        {"unevenLight", d.unevenLight},
        {"tiltDegrees", d.tiltDegrees},
        {"zoneMarks", QJsonObject{{"penRing", d.zoneMarks.penRing},
                                  {"penLine", d.zoneMarks.penLine},
                                  {"tint", d.zoneMarks.tint}}},
        {"handHeld", QJsonObject{{"frameWidth", d.handHeld.frame.width()},
                                 {"frameHeight", d.handHeld.frame.height()},
                                 {"finger", d.handHeld.finger}}},
        {"applied", applied},
    };
}

// The corners go clockwise round the page from its own top left, and keep that order wherever they
// land: after a quarter turn clockwise the first one lies at the image's top right. They stay
// unrounded and can lie outside the image.
QJsonArray cornersJson(const QSizeF& page, const QTransform& pageToImage) {
    QJsonArray corners;
    for (const QPointF corner : {QPointF(0, 0), QPointF(page.width(), 0),
                                 QPointF(page.width(), page.height()), QPointF(0, page.height())}) {
        const QPointF mapped = pageToImage.map(corner);
        corners << QJsonArray{mapped.x(), mapped.y()};
    }
    return corners;
}

// Holds the names twice, as the person has them and as the zone spells them. Dates are in ISO form
// here, unlike the day-first dates of the record.
QJsonObject personJson(const Person& person, const ZoneNames& names) {
    const auto isoDate = [](QDate date) { return date.toString(Qt::ISODate); };
    return QJsonObject{
        {"surname", person.surname},
        {"givenNames", person.givenNames},
        {"surnameZone", names.surname},
        {"givenNamesZone", names.givenNames},
        {"documentNumber", person.documentNumber},
        {"nationality", person.nationality},
        {"birthDate", isoDate(person.birthDate)},
        {"issueDate", isoDate(person.issueDate)},
        {"expiryDate", isoDate(person.expiryDate)},
        {"sex", person.sex.isNull() ? QString() : QString(person.sex)},
        {"personalNumber", person.personalNumber},
        {"issuingState", person.issuingState},
    };
}

// A date as the program shows it.
QString recordDate(QDate date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The record a right reading of the zone gives, by the record's field names, from the holder
// the zone was built for: every field a zone reader fills, empty where the kind's reader
// leaves it empty.
QJsonObject zoneRecord(const DocumentKind& kind, const Person& person, const QStringList& zone,
                       const ZoneNames& names) {
    // The kind must have a zone; buildGroundTruth calls this only in the branch that has checked
    // it.
    const ZoneLayout& layout = *kind.zone;
    const bool passport = kind.readByPassportReader;
    const QString nationality =
        passport ? person.nationality : QString::fromUtf16(kind.recordNationality);
    QString personalNumber;
    // Taken from the zone instead of the person, and only for kinds read by the passport reader.
    // Fillers are removed, not turned into blanks: "12345<<<<" gives "12345".
    if (const ZoneSlot* slot = layout.slot(ZoneField::PersonalNumber); slot && passport)
        personalNumber = zoneSlotText(zone, *slot).remove(u'<');
    // The keys are present for every kind. A value the kind lacks is an empty string, so a
    // comparison need not tell a missing key from an empty field.
    return QJsonObject{
        {"EDIT_SOYADI", names.surname},
        {"EDIT_ADI", names.givenNames},
        {"EDIT_PASS_NO", person.documentNumber},
        {"EDIT_PASS_UYRUK", nationality},
        {"EDIT_DOGUMTARIHI", recordDate(person.birthDate)},
        {"EDIT_PASS_CINSIYET", person.sex.isNull() ? QString() : QString(person.sex)},
        {"EDIT_PASS_EXPIRE",
         layout.has(ZoneField::ExpiryDate) ? recordDate(person.expiryDate) : QString()},
        {"EDIT_PASS_IDNO", personalNumber},
        {"EDIT_BELGETIPI", QString::fromUtf16(kind.recordDocumentType)},
        {"EDIT_DOGUMYERI", nationality},
        {"EDIT_ADRES", passport ? nationality : QString()},
    };
}

} // namespace

// Only blanks separate words, so "ANKARA/POLATLI" stays one word. Repeated words are kept.
QStringList printedWords(const QList<PrintedText>& printed) {
    QStringList words;
    for (const PrintedText& item : printed)
        words << item.text.split(u' ', Qt::SkipEmptyParts);
    return words;
}

ZoneNames zoneNames(const DocumentKind& kind, const Person& person, const QStringList& zone) {
    // With no zone to cut from, the names are transliterated directly and are not shortened to any
    // slot length.
    if (!kind.zone || zone.isEmpty())
        return {mrzTransliterate(person.surname).replace(u'<', u' '),
                mrzTransliterate(person.givenNames).replace(u'<', u' ')};
    ZoneNames names;
    // A common name slot takes precedence over separate ones. The first "<<" ends the surname and
    // later runs are padding: "YILMAZ<<AYSE<NUR<<<" gives "YILMAZ" and "AYSE NUR". Without a
    // separator the whole text is the surname and the given names stay empty.
    if (const ZoneSlot* full = kind.zone->slot(ZoneField::FullName)) {
        const QString text = zoneSlotText(zone, *full);
        const qsizetype separator = text.indexOf(QLatin1StringView("<<"));
        names.surname = asBlanks(separator < 0 ? text : text.left(separator));
        names.givenNames = separator < 0 ? QString() : asBlanks(text.mid(separator + 2));
        return names;
    }
    // Each separate slot is optional, and a name without one stays empty.
    if (const ZoneSlot* surname = kind.zone->slot(ZoneField::Surname))
        names.surname = asBlanks(zoneSlotText(zone, *surname));
    if (const ZoneSlot* given = kind.zone->slot(ZoneField::GivenNames))
        names.givenNames = asBlanks(zoneSlotText(zone, *given));
    return names;
}

QJsonObject buildGroundTruth(const TruthInput& in) {
    // Maps page pixels to pixels of the degraded image. It must belong to the same page as the
    // boxes, or every position below is wrong.
    const QTransform& toImage = in.degraded.pageToImage;
    QJsonArray zoneBoxes;
    for (const QRectF& box : in.page.zoneLineBoxes)
        zoneBoxes << boxJson(box, toImage);
    QJsonArray items;
    for (const PrintedText& item : in.page.printed)
        items << QJsonObject{{"text", item.text},
                             {"role", item.role},
                             {"field", item.field},
                             {"box", boxJson(item.box, toImage)}};

    // The sizes in millimetres describe the page itself, while imageWidth and imageHeight are
    // those of the degraded image, which can differ in shape after a rotation or a photograph.
    QJsonObject truth{
        {"kind", QString::fromUtf16(in.kind.name)},
        {"dpi", in.dpi},
        {"width_mm", in.kind.page->widthMm},
        {"height_mm", in.kind.page->heightMm},
        {"rotation", in.degradation.rotationClockwise},
        {"degradations", degradationJson(in.degradation)},
        {"imageWidth", in.degraded.image.width()},
        {"imageHeight", in.degraded.image.height()},
        {"pageCorners", cornersJson(in.page.image.size(), toImage)},
        {"mrz", QJsonArray::fromStringList(in.zone)},
        {"mrzBoxes", zoneBoxes},
        {"person", personJson(in.person, zoneNames(in.kind, in.person, in.zone))},
        {"visibleText", QJsonArray::fromStringList(printedWords(in.page.printed))},
        {"visibleItems", items},
    };
    // The form goes first, so a kind with both a form and a zone gets the form's record when a
    // registration is given. A kind with neither gets no "record" key at all.
    if (in.registry && in.kind.form) {
        truth.insert("registry", registryJson(*in.registry));
        truth.insert("record", formRecord(*in.kind.form, in.person, *in.registry));
    } else if (in.kind.zone) {
        truth.insert("zoneDrawing",
                     QJsonObject{{"advance", zoneAdvanceName(in.drawing.advance)},
                                 {"pitchMm", in.page.zonePitchMm},
                                 {"backgroundPattern", in.drawing.backgroundPattern}});
        truth.insert("record", zoneRecord(in.kind, in.person, in.zone,
                                          zoneNames(in.kind, in.person, in.zone)));
    }
    return truth;
}

} // namespace vardelto::docgen
