#pragma once

namespace vardelto {

struct AppContext;
struct TCLayouts;

// The part of applying the screen settings that needs no window: both layouts of the Turkish
// identity card are built again from the three "Nufus Cuzdani" offsets. Runs when the reading
// pipeline is made and after every settings change.
void EkranveEditAyarlari(AppContext& app, TCLayouts& layouts);

} // namespace vardelto
