#pragma once

#include "core/DataFolder.h"
#include "core/Dialogs.h"
#include "core/IniStore.h"
#include "core/Settings.h"
#include "core/StatusSink.h"

#include <QString>

namespace vardelto {

// The program's services in one object, made once by the window or the command-line tool and
// passed by reference, instead of global variables. It carries services and the settings only:
// what one recognition pass finds lives in that pass (recognition/RecognitionPass.h).
struct AppContext {
    AppContext(DataFolder folder, Dialogs& dialogsIn, StatusSink& statusIn)
        : home(std::move(folder))
        , dialogs(dialogsIn)
        , status(statusIn)
        , ini(home, dialogsIn) {}

    DataFolder home;
    Dialogs& dialogs;
    StatusSink& status;
    IniStore ini;      // every single setting is read and written through it
    Settings settings; // filled by InidenAyarlariOku
    QString UserName;  // the logged-in user's code, empty without a login
};

} // namespace vardelto
