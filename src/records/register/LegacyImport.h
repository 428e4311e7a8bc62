#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

struct AppContext;
class DatabaseConnection;
class Dialogs;

struct ImportResult {
    int rows = 0;               // rows of the old register
    bool keptKeys = false;      // KIMLIKID kept: the register was empty
    QStringList skippedColumns; // columns of the old file the register does not know
};

// Copies the KIMLIK rows of an old Jet register into the register on db (made with every
// column when it is missing), keeping every column, date and Turkish letter. Into an empty
// register the rows keep their KIMLIKID; otherwise they get new ones. A register from before
// the fault count gets HATASAYI 0, as its upgrade would have given it. All or nothing:
// VardeltoError with the reason when a row cannot be stored.
ImportResult importJetRegister(DatabaseConnection& db, Dialogs& dialogs, const QString& mdbFile);

// At start: when the register is a SQLite file that does not exist yet and an old register is
// there (the Jet file the connection text names, else DB/KIMLIK.mdb, else the older product's
// DB/MORVAKIMLIK.mdb), it becomes the SQLite register, once. The file appears only when the
// import succeeded; a failure is shown and tried again at the next start. True when imported.
bool importLegacyRegisterAtStart(AppContext& app);

} // namespace vardelto
