#pragma once

#include <QRect>

namespace vardelto {

struct AppContext;
class ShownRecord;

// The image commands of the main window, on the image of the side shown.

// "Resmi Döndür": the shown image turned a quarter counter-clockwise. Display only: the
// archive file is not touched.
void ResmiDondur(ShownRecord& record);

// "Resmi Kırp": the shown image cut to selection (in image pixels) and written back over the
// archive file named in EDIT_ONYUZ or EDIT_ARKAYUZ, by the save mode in force. False, with
// nothing changed, when there is no image or the selection leaves nothing to cut.
bool ResmiKirp(AppContext& app, ShownRecord& record, const QRect& selection);

// "Temizle": the shown image and the side's path field emptied.
void ResmiTemizle(ShownRecord& record);

} // namespace vardelto
