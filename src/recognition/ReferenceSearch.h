#pragma once

#include <QString>

namespace vardelto {

struct AppContext;
struct RecognitionContext;

// Looks for a known document kind by its reference text in the page's plain text, through the
// "Kimlik Ref Alanlari" section of the given file (the zone card kinds, or the taught kinds of
// Vardelto.Ini), line by line in file order. The first kind whose reference occurs wins: it
// becomes KimlikAdi, its reference OzelKimlikRefAlan, and RefAlanX1/RefAlanY1 the top-left of the
// last word holding the reference (-1 when it only occurs across words).
bool TanimliKimlikBul(AppContext& app, RecognitionContext& page, const QString& referenceFile);

} // namespace vardelto
