#pragma once

#include <QString>

namespace vardelto {

// Copies a SQLite database into target with SQLite's online backup: one consistent picture of
// the database, taken while other connections go on reading and writing it. The copy is made
// beside target and then put in its place, so an old backup is replaced only by a whole one.
// Raises VardeltoError with SQLite's text when it fails.
void sqliteOnlineBackup(const QString& source, const QString& target);

} // namespace vardelto
