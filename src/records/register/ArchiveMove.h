#pragma once

#include <QString>

namespace vardelto {

class DatabaseConnection;
class RegisterModule;

// A folder text with its closing separator: the one the text already uses ("\" for a Windows
// folder of an old register), "/" otherwise.
QString withClosingSeparator(const QString& folder);

// Rewrites every stored front and back image path (ONYUZ, ARKAYUZ) that begins with oldFolder
// so that it begins with newFolder; the rest of the path stays. Both folders go into the
// statements as bound values. Returns how many paths changed; VardeltoError when a statement
// fails, and then nothing has changed.
int moveArchivePaths(DatabaseConnection& db, const QString& oldFolder, const QString& newFolder);

// "Arşiv Yolunu Değiştir": the image files were moved by hand; this asks for their new folder
// (again while it does not exist), warns, rewrites the stored paths from "ArchivePath" to the
// new folder and writes the new folder to "ArchivePath". yeniPath keeps the text typed last,
// for the next question in this run. False when the person cancelled.
bool mnuChangeArvClick(RegisterModule& module, QString& yeniPath);

} // namespace vardelto
