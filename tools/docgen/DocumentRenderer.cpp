/*
 * Turns a document kind, a holder and ready-made zone lines into a page image, together with a
 * record of what was printed and where. Sizes come from the page format in millimetres and are
 * scaled by one pixels-per-millimetre factor. The background goes down first, then titles, photo,
 * signature, visual fields and zone, so that later steps draw over earlier ones. The text steps
 * collect the boxes returned by the text painter in the result, which is handed out by move at the
 * end.
 */
#include "DocumentRenderer.h"
#include "PageArt.h"
#include "SampleRandom.h"
#include "TextPainter.h"

#include <QPainterPath>
#include <cmath>

namespace vardelto::docgen {

namespace {

const QColor kValueColour(0x15, 0x15, 0x15);
const QColor kZoneColour(0x0A, 0x0A, 0x0A);
constexpr double kZoneMarginMm = 1.8; // the plain band around the zone

// Ties a field to the name it carries in the printed record; a field without a row gets an empty
// name.
struct FieldName {
    VisualField field;
    const char* name;
};
constexpr FieldName kFieldNames[] = {
    {VisualField::DocumentType, "documentType"},
    {VisualField::CountryCode, "countryCode"},
    {VisualField::DocumentNumber, "documentNumber"},
    {VisualField::Surname, "surname"},
    {VisualField::GivenNames, "givenNames"},
    {VisualField::Nationality, "nationality"},
    {VisualField::PersonalNumber, "personalNumber"},
    {VisualField::BirthDate, "birthDate"},
    {VisualField::Sex, "sex"},
    {VisualField::IssueDate, "issueDate"},
    {VisualField::ExpiryDate, "expiryDate"},
    {VisualField::Authority, "authority"},
};

// An invalid date gives an empty string, which makes drawFields() drop the field with its label. 7
// March 2030 prints as 07.03.2030.
QString printedDate(QDate date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Holds the state of one page while it is drawn. It serves for a single render() call, because
// that call moves the result out.
class PageRenderer {
public:
    // The kind must have a page format, since the pointer is dereferenced here. At 300 dpi a
    // millimetre is 11.81 pixels, so a page 125 mm wide becomes 1476 pixels.
    PageRenderer(const DocumentKind& kind, const Person& person, int dpi,
                 const ZoneDrawing& drawing)
        : m_kind(kind)
        , m_page(*kind.page)
        , m_person(person)
        , m_drawing(drawing)
        , m_pixelsPerMm(dpi / 25.4) {
        m_result.image = QImage(px(m_page.widthMm), px(m_page.heightMm), QImage::Format_RGB32);
        m_result.image.fill(Qt::white);
        // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre.
        const int dotsPerMetre = int(std::lround(dpi / 0.0254));
        m_result.image.setDotsPerMeterX(dotsPerMetre);
        m_result.image.setDotsPerMeterY(dotsPerMetre);
    }

    RenderedPage render(const QStringList& zone) {
        {
            // The inner block ends the painter before the image is replaced below; an image must
            // not be reassigned while a painter is still active on it. The text painter is
            // declared later and therefore goes first.
            QPainter painter(&m_result.image);
            painter.setRenderHint(QPainter::Antialiasing);
            TextPainter text(painter, m_pixelsPerMm);
            drawBackground(painter, zoneTop(zone));
            drawTitles(text);
            drawPhoto(painter);
            drawSignature(painter, zoneTop(zone));
            drawFields(text);
            drawZone(text, zone);
        }
        m_result.image = m_result.image.convertToFormat(QImage::Format_RGB888);
        return std::move(m_result);
    }

private:
    int px(double mm) const { return int(std::lround(mm * m_pixelsPerMm)); }
    // Unlike px(), keeps fractions of a pixel; only the image size is rounded.
    QRectF pxRect(const QRectF& mm) const {
        return QRectF(mm.topLeft() * m_pixelsPerMm, mm.size() * m_pixelsPerMm);
    }
    QColor accent() const { return QColor::fromRgb(m_kind.accent); }

    double zoneLineCentre(int line, int lineCount) const {
        const int fromLast = lineCount - 1 - line;
        return m_page.heightMm - m_page.zoneLastLineCentre - fromLast * m_page.zoneLineSpacing;
    }
    // Without zone lines this is the page's bottom edge, which drawBackground() takes as "no
    // zone". Otherwise it is half a capital plus the margin above the first line's centre: centre
    // 110 and cap 3 give 110 - 1.5 - 1.8 = 106.7 mm.
    double zoneTop(const QStringList& zone) const {
        if (zone.isEmpty())
            return m_page.heightMm;
        return zoneLineCentre(0, int(zone.size())) - m_page.zoneCap / 2 - kZoneMarginMm;
    }

    void drawBackground(QPainter& painter, double zoneTopMm) {
        const QSizeF pageMm(m_page.widthMm, m_page.heightMm);
        const QColor tint = QColor::fromRgb(m_kind.tint);
        if (!m_drawing.backgroundPattern || zoneTopMm >= m_page.heightMm) {
            drawPageBackground(painter, m_pixelsPerMm, pageMm, m_page.cornerRadiusMm, tint,
                               zoneTopMm);
            return;
        }
        // The page is first painted as if it had no zone, then the zone's own background goes over
        // it. The seed depends only on the holder's number and surname.
        drawPageBackground(painter, m_pixelsPerMm, pageMm, m_page.cornerRadiusMm, tint,
                           m_page.heightMm);
        const quint64 seed = stableHash(m_person.documentNumber + m_person.surname);
        drawZoneBackground(painter, m_pixelsPerMm, pageMm, m_page.cornerRadiusMm, zoneTopMm, tint,
                           accent(), seed);
    }

    void drawTitles(TextPainter& text) {
        const QString title = *m_kind.title ? QString::fromUtf16(m_kind.title)
                                            : countryTexts(m_person.issuingState).title;
        const QString subtitle = QString::fromUtf16(m_kind.subtitle);
        const double centre = m_page.widthMm / 2;
        // Leaves 4 mm free on either side of the centred titles.
        const double width = m_page.widthMm - 8.0;
        record(title, u"title", QString(),
               text.drawCentred(title, TextStyle::Bold, m_page.titleCap, centre, m_page.titleTop,
                                width, accent()));
        record(subtitle, u"title", QString(),
               text.drawCentred(subtitle, TextStyle::Regular, m_page.subtitleCap, centre,
                                m_page.subtitleTop, width, accent()));
    }

    void drawPhoto(QPainter& painter) {
        drawPhotoPlaceholder(painter, m_pixelsPerMm, pxRect(m_page.photo));
    }

    // A scribble under the photo, different for every holder.
    void drawSignature(QPainter& painter, double zoneTopMm) {
        const double top = m_page.photo.bottom() + 1.5;
        // At most 6 mm high, ending 1 mm above the zone. With the photo ending at 60 mm and the
        // zone starting at 66, the height is 66 - 61.5 - 1 = 3.5 mm; a zone starting at 65 leaves
        // 2.5 mm, too little, and nothing is drawn.
        const double height = std::min(6.0, zoneTopMm - top - 1.0);
        if (height < 3.0)
            return;
        SampleRandom random(stableHash(m_person.surname + m_person.givenNames));
        QPainterPath stroke;
        const double left = m_page.photo.left() + 2.0;
        const double width = m_page.photo.width() - 4.0;
        stroke.moveTo(QPointF(left, top + height * 0.7) * m_pixelsPerMm);
        const int loops = 4 + random.below(3);
        for (int i = 1; i <= loops; ++i) {
            const double x = left + width * i / loops;
            // The random numbers are drawn in separate statements on purpose: as arguments of one
            // call their order would be up to the compiler, and the same holder could get another
            // scribble.
            const QPointF c1(x - width / loops * 0.8, top + height * random.unit());
            const QPointF c2(x - width / loops * 0.2, top + height * random.unit());
            const QPointF end(x, top + height * (0.3 + 0.5 * random.unit()));
            stroke.cubicTo(c1 * m_pixelsPerMm, c2 * m_pixelsPerMm, end * m_pixelsPerMm);
        }
        painter.setPen(QPen(QColor(0x1B, 0x2A, 0x5A), 0.22 * m_pixelsPerMm, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke);
    }

    // Prints a field only when it has both a value and a label, so a placement that the kind has
    // no caption for is skipped. Skipped fields are not recorded either, which keeps the record
    // equal to the page.
    void drawFields(TextPainter& text) {
        for (const FieldPlacement& placement : m_page.fields) {
            const QString value = printedValue(m_kind, m_person, placement.field);
            const QString label = labelFor(m_kind, placement.field);
            if (value.isEmpty() || label.isEmpty())
                continue;
            const QString name = visualFieldName(placement.field);
            record(label, u"label", name,
                   text.draw(label, TextStyle::Regular, m_page.labelCap, placement.x, placement.y,
                             placement.width, accent()));
            record(value, u"value", name,
                   text.draw(value, TextStyle::Regular, m_page.valueCap, placement.x,
                             placement.y + m_page.valueOffset, placement.width, kValueColour));
        }
    }

    void drawZone(TextPainter& text, const QStringList& zone) {
        const double pitch = m_drawing.advance == ZoneAdvance::Natural
                                 ? naturalZoneAdvanceMm(m_page.zoneCap)
                                 : kZonePitchMm;
        m_result.zonePitchMm = pitch;
        for (int i = 0; i < zone.size(); ++i) {
            // Centres the line by its character count: 44 characters at a pitch of 2.5 mm take 110
            // mm, leaving 7.5 mm at the left of a 125 mm page. Boxes are appended in line order,
            // so box i belongs to line i.
            const double left = (m_page.widthMm - zone[i].size() * pitch) / 2;
            m_result.zoneLineBoxes
                << text.drawZoneLine(zone[i], left, zoneLineCentre(i, int(zone.size())),
                                     m_page.zoneCap, pitch, kZoneColour);
        }
    }

    void record(const QString& text, QStringView role, const QString& field, const QRectF& box) {
        m_result.printed << PrintedText{text, role.toString(), field, box};
    }

    // References, not copies: the caller's objects must outlive the renderer.
    const DocumentKind& m_kind;
    const PageFormat& m_page;
    const Person& m_person;
    const ZoneDrawing& m_drawing;
    double m_pixelsPerMm;
    RenderedPage m_result;
};

} // namespace

QString printedValue(const DocumentKind& kind, const Person& person, VisualField field) {
    switch (field) {
    case VisualField::DocumentType:
        // Drops the zone's filler, so "P<" prints as "P".
        return QString::fromUtf16(kind.documentCode).remove(u'<');
    case VisualField::CountryCode:
        return person.issuingState;
    case VisualField::DocumentNumber:
        return person.documentNumber;
    case VisualField::Surname:
        return person.surname;
    case VisualField::GivenNames:
        return person.givenNames;
    case VisualField::Nationality:
        return *kind.nationalityText ? QString::fromUtf16(kind.nationalityText)
                                     : person.nationality;
    case VisualField::PersonalNumber:
        return person.personalNumber;
    case VisualField::BirthDate:
        return printedDate(person.birthDate);
    case VisualField::Sex:
        // A null character would otherwise make a string of length one, which drawFields() would
        // not see as empty.
        return person.sex.isNull() ? QString() : QString(person.sex);
    case VisualField::IssueDate:
        return printedDate(person.issueDate);
    case VisualField::ExpiryDate:
        return printedDate(person.expiryDate);
    case VisualField::Authority:
        return *kind.authority ? QString::fromUtf16(kind.authority)
                               : countryTexts(person.issuingState).authority;
    }
    return {};
}

QString visualFieldName(VisualField field) {
    for (const FieldName& entry : kFieldNames) {
        if (entry.field == field)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

RenderedPage renderPage(const DocumentKind& kind, const Person& person, const QStringList& zone,
                        int dpi, const ZoneDrawing& drawing) {
    return PageRenderer(kind, person, dpi, drawing).render(zone);
}

} // namespace vardelto::docgen
