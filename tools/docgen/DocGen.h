#pragma once

#include "Degradations.h"
#include "MachineReadableZone.h"
#include "Person.h"
#include "ZoneDrawing.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Synthetic identity documents with ground truth, for OCR tests and benchmarks.
namespace vardelto::docgen {

struct DocumentSpec {
    QString kindName; // one of kindNames()
    int dpi = 300;    // 50–1200
    Person person;
    // Normally a zone that would also match another kind's reference text (see generate()) is
    // an error; set this to produce such a document on purpose.
    bool allowAmbiguousZone = false;
    ZoneDrawing zoneDrawing = {}; // how the zone is drawn; the zone's text is the same either way
};

struct GeneratedDocument {
    QImage image;         // Format_RGB888, dots per metre set to the dpi
    QJsonObject truth;    // see generate()
    QStringList mrzLines; // empty for kinds without a zone
    QByteArray jpegBytes; // the JPEG file itself when the degradation re-encoded the page
};

// Every document kind, in the order in which the reader recognises them: PASAPORT,
// ALMAN KIMLIK2, ALMAN KIMLIK, BELCIKA KIMLIK, FRANSIZ KIMLIK, BELCIKA2 KIMLIK, HOLLANDA,
// ISVICRE KIMLIK (by their zones), Ehliyet, ehliyet Arka (by taught reference texts),
// TC Nüfus Cüzdanı-Ön Yüz, TC Nüfus Cüzdanı-Arka Yüz (by the card layouts).
QStringList kindNames();

// The kinds that carry a machine-readable zone, in the same order.
QStringList zoneKindNames();

// The reference text by which the reader recognises a kind ("P<", "IDD<<L", …).
QString referenceText(const QString& kindName);

// "ALMAN KIMLIK2" → "alman-kimlik2", "TC Nüfus Cüzdanı-Ön Yüz" → "tc-nufus-cuzdani-on-yuz".
QString kindSlug(QStringView kindName);

// The holder as the kind's document shows them: its issuing state and nationality, a
// document number in the kind's own format (derived from the holder's when it does not fit),
// no personal number where the kind has none.
Person personForKind(const QString& kindName, const Person& person);

// The zone lines of a kind for a holder (adapted by personForKind() first); empty for kinds
// without a zone. Throws std::invalid_argument for an unknown kind.
QStringList buildMachineReadableZone(const QString& kindName, const Person& person);

// Renders the document and applies the degradation. Throws std::invalid_argument for an
// unknown kind, a dpi outside 50–1200, an incomplete holder, an out-of-range degradation, or
// (unless allowed) a zone or printed text holding the reference text of a kind tested before
// this one, or "P<" outside a passport; std::runtime_error when a font file is missing.
//
// Ground truth keys: "kind", "dpi", "width_mm", "height_mm", "rotation" (clockwise degrees),
// "degradations" {"jpegQuality", "noiseSigma", "blurRadius", "skewDegrees", "seed",
// "perspective", "unevenLight", "applied": [names]}, "imageWidth", "imageHeight",
// "pageCorners" [[x,y] of the page's top-left, top-right, bottom-right, bottom-left corner in the
// final image], "mrz" [lines], "mrzBoxes" [[x,y,w,h]], "zoneDrawing" {"advance" ("pitch" or
// "natural"), "pitchMm" (from one zone character to the next), "backgroundPattern"} (zone kinds),
// "person" {"surname", "givenNames" (printed, Turkish letters), "surnameZone",
// "givenNamesZone" (as the zone holds them, truncated, fillers between names as blanks),
// "documentNumber", "nationality", "birthDate", "issueDate", "expiryDate" (ISO), "sex",
// "personalNumber", "issuingState"}, "visibleText" [printed words in order],
// "visibleItems" [{"text", "role", "field", "box": [x,y,w,h]}]. Boxes are in pixels of the
// final image (axis-aligned bounds after perspective, skew and rotation). Form kinds (the identity
// card, the driving licence) add "registry" {"identityNumber", "fatherName", "motherName",
// "birthPlace", "series", "serialNumber", "province", "district", "neighbourhood", "volume",
// "familyNumber", "entryNumber", "maritalStatus", "religion", "bloodGroup", "issuePlace",
// "issueReason", "issueDate", "registerNumber", "licenceNumber", "licenceClasses"}. Every kind
// adds "record" {field name: text}: the fields reading the page gives, by the record's field
// names ("EDIT_TCNO", "EDIT_PASS_NO", …), made from the holder and registration the page was
// drawn for. A zone kind's record holds every field a zone reader fills (empty where its
// reader leaves one empty): names as the zone holds them, dates as day.month.year, and the
// document type and nationality the program's built-in kind writes. The sex the identity card's
// reader guesses is not among them: the card does not print it.
GeneratedDocument generate(const DocumentSpec& request, const Degradation& degradation = {});

// "jpg" when the document carries JPEG bytes, else "png".
QString imageSuffix(const GeneratedDocument& document);

// Writes the image and the truth (indented JSON). A ".jpg"/".jpeg" path receives the JPEG bytes
// of a re-encoded document themselves (and fails for a document that was not re-encoded); any
// other path gets the pixels in the format its suffix names (PNG when it has none). Returns
// false when a file cannot be written.
bool saveDocument(const GeneratedDocument& document, const QString& imagePath,
                  const QString& truthPath);

} // namespace vardelto::docgen
