#pragma once

#include "core/DataFolder.h"
#include "core/Dialogs.h"
#include "core/StatusSink.h"
#include "recognition/RecognitionContext.h"
#include "recognition/TCLayouts.h"
#include "records/IniStore.h"
#include "records/Settings.h"

#include <QString>

namespace vardelto {

// The program's process-wide values in one object, made once by the window or the command-line
// tool and passed by reference to every subsystem, instead of global variables.
struct AppContext {
    AppContext(DataFolder folder, Dialogs& dialogsIn, StatusSink& statusIn)
        : home(std::move(folder))
        , dialogs(dialogsIn)
        , status(statusIn)
        , ini(home, dialogsIn) {}

    DataFolder home;
    Dialogs& dialogs;
    StatusSink& status;
    IniStore ini;                   // every single setting is read and written through it
    Settings settings;              // filled by InidenAyarlariOku
    RecognitionContext recognition; // KimlikAdi, the reference found, dpi, words, plain text
    TCLayouts tcLayouts;            // the Turkish identity card's layouts, from the screen step
    QString UserName;               // the logged-in user's code, empty without a login
    bool TaramaYapiliyor = false;   // a recognition pass is running
    QString SavedImageFileName;     // archive path of the image stored by the current pass
};

} // namespace vardelto
