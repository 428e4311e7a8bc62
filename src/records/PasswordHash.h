#pragma once

#include <QString>

namespace vardelto {

// Passwords at rest. Whatever the program writes is a salted PBKDF2-HMAC-SHA256 hash in one
// marked text, "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", so that a settings
// file passed around for support gives no password away. A password written into a file by
// hand stays plain text and keeps working.

// The marked text of password with a fresh random salt; VardeltoError when the system gives no
// random bytes.
QString hashPassword(const QString& password);

// The stored text is one the program wrote (it carries the mark).
// The stored form of a password nobody knows: a line that no typed password opens until a
// person sets its password.
QString lockedPassword();

bool isHashedPassword(const QString& stored);

// The typed password opens the stored one: a marked value by its hash (a marked value that is
// damaged opens nothing), any other value as plain text, exactly, letter case counting.
bool passwordMatches(const QString& stored, const QString& typed);

} // namespace vardelto
