#pragma once

#include <QString>

#include <functional>

namespace vardelto {

struct AppContext;
class RegisterModule;

// How a copy of the register ended, and whether the copy window closes.
enum class CopyOutcome {
    InvalidChoice,    // no source or target, or both the same: the window stays open
    TargetFailed,     // the error was shown: the window stays open
    CreationDeclined, // the target database is missing and is not to be made: stays open
    DatabaseCreated,  // the missing target database was made; the rows come at the next run
    Copied,
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::InvalidChoice;
    int rows = 0;   // rows of the source
    int copied = 0; // rows stored in the target
    bool closesWindow() const {
        return outcome == CopyOutcome::DatabaseCreated || outcome == CopyOutcome::Copied;
    }
};

// Rows done so far of all rows; called after every row.
using CopyProgress = std::function<void(int done, int total)>;

// "Aktar" of the database copy: creates KIMLIK in the target when it is missing (with every
// register column), then copies every row of the source's KIMLIK, keeping KIMLIKID. Date-time
// columns get the source value's date only, and only when it lies after 1 January 1800; every
// other column its value unchanged. A row the target refuses (its key is there already) is
// skipped. When the server says the target database does not exist, asks whether to create it.
CopyResult Aktar(AppContext& app, const QString& Kaynak, const QString& Hedef,
                 const CopyProgress& progress = {});

// After the window closed with "Aktar": asks whether the register should work on the target
// from now on, and if so writes its text to "Connection String" and reconnects.
void switchRegisterAfterCopy(RegisterModule& module, const QString& Hedef);

} // namespace vardelto
