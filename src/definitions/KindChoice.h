#pragma once

#include <QStringList>

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class ShownRecord;

// The kinds a person may pick by hand: the program's own four, then the taught definitions in
// file order.
QStringList choosableKinds(AppContext& app);

// Asks the person which kind the page is ("Kimlik Seçimi", list entries only, "TANIMSIZ" first,
// the working image shown). KimlikAdi is emptied first, and so is the reference position: a
// kind chosen by hand has no reference word on the page. True after "Devam", with KimlikAdi set
// to the choice.
bool KimlikAdiSorOgren(AppContext& app, RecognitionContext& page, const ShownRecord& record);

// A page of no known kind: KimlikAdi becomes "TANIMSIZ" and the image is placed on the side
// shown; no field is read. Always false.
bool TanimsizYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record);

} // namespace vardelto
