#pragma once

namespace vardelto {

struct AppContext;
struct Settings;

// Steps of the settings load that set up the working folders and the paths of the other
// settings files. Folders are created with all missing parents.

// temp/ and the file of the last image handed to the OCR engine.
void prepareTempFolder(AppContext& ctx, Settings& s);

// The image archive folder of today, Config/ (taking over the old PostInfo2.cfg mapping as
// KimlikAktar1.cfg when only the old one is there), the built-in definitions, and the paths of
// the settings files.
void prepareConfigFolder(AppContext& ctx, Settings& s);

} // namespace vardelto
