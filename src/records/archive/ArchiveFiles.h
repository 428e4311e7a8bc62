#pragma once

#include <QString>

namespace vardelto {

class Dialogs;

// Deletes the folder with everything in it, hidden entries included. Failures to delete are
// not reported: whatever could not be removed stays. Symbolic links are removed, never
// followed, so nothing outside the folder is touched. A missing folder is no error.
void DeleteDir(const QString& DirName);

// Copies Src byte for byte into Dest, creating or replacing it. A file that cannot be opened
// (either one) throws VardeltoError to the caller. An error while copying is shown through
// dialogs and the incomplete Dest is removed, so a torn copy is never taken for a good one;
// the answer is then false.
bool FileCopy(Dialogs& dialogs, const QString& Src, const QString& Dest);

} // namespace vardelto
