#pragma once

#include <QString>

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class ShownRecord;
struct ZoneReadingOptions;

// Reads a card whose kind the reference search has set (KimlikAdi, OzelKimlikRefAlan) by the
// kind's field positions in the definitions file. Stops the pass with "Kimlik Adı Belirlenmemiş !"
// when no kind is set; false when the page shows no zone ("<<<").
bool BarkodluKimlikYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record,
                             const ZoneReadingOptions& options, const QString& definitionsFile);

// Whether the card kind the reference search set fits the zone the page shows: the kind's birth
// date lies where the zone's ICAO layout puts it. A reference text may catch a card of another
// layout (the old two-line German card's "IDD<<" also stands on today's three-line card), and
// that kind's positions would read the wrong characters into every field. True without a found
// zone of an ICAO layout holding the reference, or without a birth date to compare.
bool kindFitsFoundZone(AppContext& app, const RecognitionContext& page,
                       const QString& definitionsFile);

// Reads a page whose found zone is of an ICAO layout no file-defined kind took (a card of any
// state, a visa) as that layout's kind ("MRZ KIMLIK", "VIZE"), by the kind's field definitions
// for the layout; sets KimlikAdi. False, with nothing changed, when the page has no such zone.
bool IcaoBelgeYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record,
                        const ZoneReadingOptions& options, const QString& definitionsFile);

} // namespace vardelto
