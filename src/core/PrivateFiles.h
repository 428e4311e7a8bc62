#pragma once

#include <QString>

namespace vardelto {

// Guests' documents and the register are nobody else's business on a shared desk computer:
// what the program creates for them is its owner's only.

// Creates path with every missing parent, each new folder 0700; folders already there are left
// as they are. False when a folder cannot be made.
bool makePrivateFolder(const QString& path);

// Creates path as a new empty file of mode 0600, failing when anything is there already, so
// that of two writers racing for one name only one gets it. 0 when it was made, else errno
// (EEXIST: the name is taken).
int createPrivateFile(const QString& path);

} // namespace vardelto
