#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

struct AppContext;
class DatabaseConnection;
class Dialogs;

struct ImportResult {
    int rows = 0;                 // rows of the old register
    int added = 0;                // rows added to the register now
    bool keptKeys = false;        // KIMLIKID kept: the register was empty
    bool alreadyImported = false; // this very file went in before: nothing was added
    QStringList skippedColumns;   // columns of the old file the register does not know
};

// Copies the KIMLIK rows of an old Jet register into the register on db (made with every
// column when it is missing), keeping every column, date and Turkish letter; image paths get
// "/" as their separator. Into an empty register the rows keep their KIMLIKID; otherwise they
// get new ones. A register from before the fault count gets HATASAYI 0 in its rows. The register
// notes every file it took in (table AKTARILAN_DOSYALAR, by the file's SHA-256), so the same
// file twice adds nothing; a row already there under its own number from the same moment is
// not added again either. All or nothing, in one transaction: VardeltoError with the reason
// when the file cannot be read whole or a row cannot be stored, and the register is as it was.
ImportResult importJetRegister(DatabaseConnection& db, Dialogs& dialogs, const QString& mdbFile);

// At start, for a SQLite register: an old register that is there (the Jet file the connection
// text names, else DB/KIMLIK.mdb, else the older product's DB/MORVAKIMLIK.mdb) and that the
// register has not taken in yet goes in. Without a register file it becomes the register, and
// the file appears only when the import succeeded. A failure is shown, its leftovers are
// removed and it is tried again at every start until it succeeds. True when the register file
// was made from the old one now.
bool importLegacyRegisterAtStart(AppContext& app);

} // namespace vardelto
