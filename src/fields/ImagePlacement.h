#pragma once

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class ShownRecord;

// Puts the page just read on the side shown: its image in the side's view and its archive path
// (SavedImageFileName) in the side's path field. A new front side first empties the screen, unless
// the operator turned that off or the record is an image kept without reading.
void ResmiYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record);

} // namespace vardelto
