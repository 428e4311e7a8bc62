#pragma once

#include <QString>

namespace vardelto {

class DataFolder;

// The settings file of secrets (the archive pass phrase): "<data folder>Config/Gizli.Ini", kept
// out of Vardelto.Ini because support staff read that file and send it around. Before every use
// the file is created empty with owner-only permissions (0600) when missing, and narrowed back
// to 0600 when someone widened it; the atomic writes of IniStore keep the mode of the file they
// replace, so its values are never readable by other users. Returns the absolute path; when the
// file cannot be made, the read or write that follows reports why. A symbolic link in the
// file's place is refused with VardeltoError and neither it nor its target is touched.
QString privateSettingsFile(const DataFolder& home);

} // namespace vardelto
