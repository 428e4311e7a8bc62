#pragma once

#include <QString>

namespace vardelto {

struct AppContext;

// The two passwords that guard commands: the administrator's (the "Tanımlamalar" tab) and the
// print password.
enum class PasswordGate { Admin, Print };

// The local users of Config/UserConfig.Ini, section "Users": one line per user, the code as the
// key, the password (plain as written by hand, or hashed by the program) as the value.

// The local login: the first line, in file order, whose key equals code exactly (letter case
// counts) and whose password matches. On a match UserName becomes code; otherwise it is empty.
// A list without any line gets the example line "UserName" with the example password of the
// installation ("Ornek Kullanici Sifresi"), and the attempt fails.
bool localUserPasses(AppContext& app, const QString& code, const QString& password);

// Sets a local user's password, hashed; a code not in the list is added. VardeltoError, with the
// file as it was, when the code cannot be a key, names a user in other letter case, or the file
// cannot be written.
void setLocalUserPassword(AppContext& app, const QString& code, const QString& password);

// The gate's password as the settings hold it; empty means the gate is open to everyone.
const QString& gatePassword(const AppContext& app, PasswordGate gate);
// The typed text opens the gate (an open gate opens for anything).
bool gatePasses(const AppContext& app, PasswordGate gate, const QString& typed);
// Sets the gate's password in Vardelto.Ini, hashed, and in the settings in use; an empty
// password opens the gate to everyone. VardeltoError, with the file as it was, when it cannot
// be written.
void setGatePassword(AppContext& app, PasswordGate gate, const QString& password);

} // namespace vardelto
