#pragma once

#include "FormPages.h"
#include "MachineReadableZone.h"
#include "PageFormat.h"
#include "Person.h"

#include <QRgb>
#include <QString>
#include <span>
#include <vector>

namespace vardelto::docgen {

struct LabelText {
    VisualField field;
    const char16_t* text;
};
using LabelSet = std::span<const LabelText>;

// One row per document kind; code walks the table, nothing switches on a kind. Kinds without
// a machine-readable zone (zone == nullptr) are rendered the same way. Kinds laid out as a
// printed form (form set: the Turkish identity card, the driving licence) show a Turkish
// citizen's registration instead of the visual zone; of their page format only the size
// counts.
struct DocumentKind {
    const char16_t* name;          // the kind name of the reader's configuration
    const char16_t* referenceText; // the text by which the reader recognises the kind
    const PageFormat* page;
    const ZoneLayout* zone;
    const char16_t* documentCode;  // zone positions 1–2
    const char16_t* issuingState;  // empty: the holder's own
    const char16_t* nationality;   // empty: the holder's own
    const char16_t* numberPattern; // see fillNumberPattern(); empty: the holder's own number
    const char16_t* title;         // empty: the issuing country's name
    const char16_t* subtitle;
    LabelSet labels;
    const char16_t* nationalityText; // printed nationality; empty: the code
    const char16_t* authority;       // empty: the issuing country's
    QRgb tint;                       // page colour
    QRgb accent;                     // titles and labels
    bool recordsSex = true;          // German cards leave the sex out, zone and print alike
    const FormPage* form = nullptr;  // the printed form, for kinds without a visual zone
    QRgb tintForWomen = 0;           // page colour of a woman's document; 0: the same
    // Zone kinds: what the program's built-in kind writes beside the zone's values. The passport
    // reader takes the nationality and the personal number from the zone and writes the
    // nationality into the address too; a card kind's definition gives its own nationality.
    bool readByPassportReader = false;
    const char16_t* recordDocumentType = u"";
    const char16_t* recordNationality = u""; // card kinds
};

// Every kind, in the order in which the reader tests reference texts.
const std::vector<DocumentKind>& documentKinds();
const DocumentKind* findDocumentKind(QStringView name);

// The holder as this kind of document shows them: the kind's issuing state and nationality,
// a document number in the kind's format (derived from the holder's own when it does not fit),
// no personal number where the kind has no place for one; a Turkish citizen on a form kind.
// Applying it twice changes nothing.
Person adaptPersonToKind(const DocumentKind& kind, const Person& person);

// The values of the zone for an adapted holder.
ZoneValues zoneValuesFor(const DocumentKind& kind, const Person& person);

// A label of the kind's label set; empty when the set has none for the field.
QString labelFor(const DocumentKind& kind, VisualField field);

// The issuing country's texts for documents (passports) that take them from the holder.
struct CountryTexts {
    QString title;
    QString authority;
};
CountryTexts countryTexts(QStringView code);

} // namespace vardelto::docgen
