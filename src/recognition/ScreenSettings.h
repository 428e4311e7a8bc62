#pragma once

namespace vardelto {

struct AppContext;

// The part of applying the screen settings that needs no window: both layouts of the Turkish
// identity card are built again from the three "Nufus Cuzdani" offsets. Runs when the window is
// made and after every settings change; the command-line tool runs it at start.
void EkranveEditAyarlari(AppContext& app);

} // namespace vardelto
