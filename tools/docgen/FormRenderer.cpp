/*
 * Draws a form page onto an image and gives the values printed on it as JSON. Both the drawing
 * loop and formRecord turn a field into its string through cardText, so what stands on the page
 * and what a reader is expected to return agree by construction. Layout coordinates are 150-dpi
 * pixels and are turned into millimetres or output pixels as they are drawn, so one layout serves
 * every output resolution. While drawing, the renderer also collects text, role, field name and
 * box of each item, which the ground truth later maps onto the final image.
 */
#include "FormRenderer.h"
#include "PageArt.h"
#include "TextPainter.h"

#include <cmath>

namespace vardelto::docgen {

namespace {

// About 5.9 layout pixels per millimetre. Dividing a layout coordinate by it gives millimetres:
// 118.11 becomes 20 mm.
constexpr double kStandardPerMm = 150 / 25.4;
const QColor kValueColour(0x15, 0x15, 0x15);

struct TextName {
    CardText text;
    const char* name;
};
// Searched by enumerator, so the order here is free, but a CardText added without an entry gets an
// empty name in the ground truth.
constexpr TextName kTextNames[] = {
    {CardText::Literal, ""},
    {CardText::IdentityNumber, "identityNumber"},
    {CardText::Surname, "surname"},
    {CardText::GivenNames, "givenNames"},
    {CardText::FatherName, "fatherName"},
    {CardText::MotherName, "motherName"},
    {CardText::BirthPlace, "birthPlace"},
    {CardText::BirthDate, "birthDate"},
    {CardText::Series, "series"},
    {CardText::SerialNumber, "serialNumber"},
    {CardText::Province, "province"},
    {CardText::District, "district"},
    {CardText::Neighbourhood, "neighbourhood"},
    {CardText::Volume, "volume"},
    {CardText::FamilyNumber, "familyNumber"},
    {CardText::EntryNumber, "entryNumber"},
    {CardText::MaritalStatus, "maritalStatus"},
    {CardText::Religion, "religion"},
    {CardText::BloodGroup, "bloodGroup"},
    {CardText::IssuePlace, "issuePlace"},
    {CardText::IssueReason, "issueReason"},
    {CardText::IssueDate, "issueDate"},
    {CardText::RegisterNumber, "registerNumber"},
    {CardText::ExpiryDate, "expiryDate"},
    {CardText::LicenceNumber, "licenceNumber"},
    {CardText::LicenceClasses, "licenceClasses"},
    {CardText::ProvinceAndDistrict, "provinceAndDistrict"},
    {CardText::BirthPlaceAndDate, "birthPlaceAndDate"},
};

// An invalid date gives an empty string, which makes the drawing loop skip the item.
QString printedDate(QDate date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A literal must be caught here, since cardText sees only the enumerator and has no access to the
// item's own text.
QString textOf(const FormText& item, const Person& person, const CivilRegistry& registry) {
    return item.text == CardText::Literal ? QString::fromUtf16(item.literal)
                                          : cardText(item.text, person, registry);
}

QString roleName(TextRole role) {
    switch (role) {
    case TextRole::Title:
        return QStringLiteral("title");
    case TextRole::Label:
        return QStringLiteral("label");
    case TextRole::Value:
        break;
    }
    return QStringLiteral("value");
}

} // namespace

// The switch has no default, so that a compiler with switch warnings on can point out a new
// enumerator that is not handled.
QString cardText(CardText text, const Person& person, const CivilRegistry& r) {
    switch (text) {
    case CardText::Literal:
        return {};
    case CardText::IdentityNumber:
        return r.identityNumber;
    case CardText::Surname:
        return person.surname;
    case CardText::GivenNames:
        return person.givenNames;
    case CardText::FatherName:
        return r.fatherName;
    case CardText::MotherName:
        return r.motherName;
    case CardText::BirthPlace:
        return r.birthPlace;
    case CardText::BirthDate:
        return printedDate(person.birthDate);
    case CardText::Series:
        return r.series;
    case CardText::SerialNumber:
        return r.serialNumber;
    case CardText::Province:
        return r.province;
    case CardText::District:
        return r.district;
    case CardText::Neighbourhood:
        return r.neighbourhood;
    case CardText::Volume:
        return r.volume;
    case CardText::FamilyNumber:
        return r.familyNumber;
    case CardText::EntryNumber:
        return r.entryNumber;
    case CardText::MaritalStatus:
        return r.maritalStatus;
    case CardText::Religion:
        return r.religion;
    case CardText::BloodGroup:
        return r.bloodGroup;
    case CardText::IssuePlace:
        return r.issuePlace;
    case CardText::IssueReason:
        return r.issueReason;
    // The issue date comes from the registration, while birth and expiry dates come from the
    // person. Person has an issue date of its own, which form pages do not print.
    case CardText::IssueDate:
        return printedDate(r.issueDate);
    case CardText::RegisterNumber:
        return r.registerNumber;
    case CardText::ExpiryDate:
        return printedDate(person.expiryDate);
    case CardText::LicenceNumber:
        return r.licenceNumber;
    case CardText::LicenceClasses:
        return r.licenceClasses;
    // The slash is added whatever the parts hold, so the combined texts are never empty and are
    // drawn even when a part is missing.
    case CardText::ProvinceAndDistrict:
        return r.province + u'/' + r.district;
    case CardText::BirthPlaceAndDate:
        return r.birthPlace + u'/' + printedDate(person.birthDate);
    }
    return {};
}

QString cardTextName(CardText text) {
    for (const TextName& entry : kTextNames) {
        if (entry.text == text)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

// The kind must have both page and form set, as both are dereferenced without a check.
RenderedPage renderFormPage(const DocumentKind& kind, const Person& person,
                            const CivilRegistry& registry, int dpi) {
    const PageFormat& format = *kind.page;
    const double pixelsPerMm = dpi / 25.4;
    RenderedPage result;
    // Rounded to whole pixels: 100 mm at 300 dpi is 1181.1 and gives 1181.
    result.image = QImage(int(std::lround(format.widthMm * pixelsPerMm)),
                          int(std::lround(format.heightMm * pixelsPerMm)), QImage::Format_RGB32);
    result.image.fill(Qt::white);
    // Stores the resolution in the image, at 300 dpi as 11811 dots per metre, so that later steps
    // can work out millimetres from the image alone.
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    result.image.setDotsPerMeterX(dotsPerMetre);
    result.image.setDotsPerMeterY(dotsPerMetre);
    const FormPage& form = *kind.form;
    {
        // The enclosing braces end the painter before the image is replaced by its converted copy
        // below. A painter must not be active on an image that is being reassigned.
        QPainter painter(&result.image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The old identity card is blue for men and pink for women.
        const QRgb tint = person.sex == u'F' && kind.tintForWomen ? kind.tintForWomen : kind.tint;
        // A tintForWomen of 0 counts as not set, and such a kind keeps its common tint for every
        // holder.
        drawPageBackground(painter, pixelsPerMm, QSizeF(format.widthMm, format.heightMm),
                           format.cornerRadiusMm, QColor::fromRgb(tint), format.heightMm);
        // From layout pixels to output pixels, 2 at 300 dpi. Only the photo needs it, because the
        // text painter takes millimetres.
        const double toPixels = pixelsPerMm / kStandardPerMm;
        if (!form.photo.isEmpty()) {
            drawPhotoPlaceholder(
                painter, pixelsPerMm,
                QRectF(form.photo.topLeft() * toPixels, form.photo.size() * toPixels));
        }
        TextPainter painterOfText(painter, pixelsPerMm);
        const QColor accent = QColor::fromRgb(kind.accent);
        for (const FormText& item : form.texts) {
            const QString text = textOf(item, person, registry);
            // An empty value leaves no entry in the printed list either, so the visible text holds
            // just what was drawn. formRecord still writes the field, with an empty string.
            if (text.isEmpty())
                continue;
            const TextStyle style = item.bold ? TextStyle::Bold : TextStyle::Regular;
            const QColor& colour = item.role == TextRole::Value ? kValueColour : accent;
            const double xMm = item.x / kStandardPerMm;
            // The layout gives the middle of the capitals and the text painter wants their top.
            // With y at 118.11 and capitals of 2.4 mm, that is 20 - 1.2 = 18.8 mm.
            const double topMm = item.y / kStandardPerMm - item.capMm / 2;
            // Without a limit of its own a text gets the full page width, not the room left beside
            // its x.
            const double maxWidthMm =
                item.maxWidth > 0 ? item.maxWidth / kStandardPerMm : format.widthMm;
            const QRectF box =
                item.align == TextAlign::Centre
                    ? painterOfText.drawCentred(text, style, item.capMm, xMm, topMm, maxWidthMm,
                                                colour)
                    : painterOfText.draw(text, style, item.capMm, xMm, topMm, maxWidthMm, colour);
            // The box is kept in pixels of the undistorted page, because the ground truth applies
            // the page-to-image transform to it.
            result.printed << PrintedText{text, roleName(item.role), cardTextName(item.text), box};
        }
    }
    result.image = result.image.convertToFormat(QImage::Format_RGB888);
    return result;
}

// Fields are keyed by name, so a name that occurs twice in the form's record keeps the later
// value.
QJsonObject formRecord(const FormPage& form, const Person& person, const CivilRegistry& registry) {
    QJsonObject record;
    for (const RecordValue& value : form.record) {
        record.insert(QString::fromLatin1(value.field),
                      value.text == CardText::Literal ? QString::fromUtf16(value.literal)
                                                      : cardText(value.text, person, registry));
    }
    return record;
}

// The keys match the names cardTextName gives, so a printed item's field name finds its value
// here, except for the holder's own names and dates and the combined texts. The issue date is in
// ISO form, 2010-05-31, while the page prints 31.05.2010.
QJsonObject registryJson(const CivilRegistry& r) {
    return QJsonObject{
        {"identityNumber", r.identityNumber},
        {"fatherName", r.fatherName},
        {"motherName", r.motherName},
        {"birthPlace", r.birthPlace},
        {"series", r.series},
        {"serialNumber", r.serialNumber},
        {"province", r.province},
        {"district", r.district},
        {"neighbourhood", r.neighbourhood},
        {"volume", r.volume},
        {"familyNumber", r.familyNumber},
        {"entryNumber", r.entryNumber},
        {"maritalStatus", r.maritalStatus},
        {"religion", r.religion},
        {"bloodGroup", r.bloodGroup},
        {"issuePlace", r.issuePlace},
        {"issueReason", r.issueReason},
        {"issueDate", r.issueDate.toString(Qt::ISODate)},
        {"registerNumber", r.registerNumber},
        {"licenceNumber", r.licenceNumber},
        {"licenceClasses", r.licenceClasses},
    };
}

} // namespace vardelto::docgen
