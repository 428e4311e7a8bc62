#pragma once

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class ShownRecord;
struct ZoneReadingOptions;

// Reads a passport by its two-line machine-readable zone (the first word holding "<<" begins with
// "P", the next word is the second line) into the record's fields. False, with nothing changed,
// when the page is not a passport.
bool PasaportIseYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record,
                          const ZoneReadingOptions& options);

} // namespace vardelto
