#pragma once

#include <QString>

#include <optional>

namespace vardelto {

class DataFolder;

// Paths held by settings, made paths of this computer. Settings files of the Windows program
// hold paths such as "C:\Program Files\Vardelto\Archive\"; ours hold paths relative to the data
// folder, so that a moved or copied data folder keeps using its own folders.

// A drive letter ("C:"), a network share ("\\server") or a backslash anywhere.
bool isWindowsPath(const QString& text);

// The path as this computer reads it:
// - a relative path (the empty text too) lies in the data folder, never in the working folder;
// - an absolute path stands as it is;
// - a Windows path that ends in one of the program's own folders beside the program
//   ("…\Archive\", "…\Yedek\", "…\EkKart\", "…\DB\<file>", "…\Button_Data\JPEG", in any
//   letter case) is that folder of the data folder; any other Windows path has no place on this
//   computer and gives nothing.
// A closing separator ("\" or "/") is kept as "/"; "." and ".." parts are resolved.
std::optional<QString> localPath(const QString& text, const DataFolder& home);

// The message for a Windows path that was refused. where names the setting ("[Common]
// ArchivePath"), used is the path taken instead.
QString foreignPathMessage(const QString& where, const QString& text, const QString& used);

} // namespace vardelto
