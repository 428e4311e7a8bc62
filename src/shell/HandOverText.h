#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace vardelto {

// The text a second start hands to the running program, built from its arguments: ":ON:" or
// ":ARKA:" before the image of a front or back page, the image alone, or empty (scan). The
// page's word marks a page only as an argument of its own or as the start of the first one
// ("ONYUZ/<image>"); a path that merely passes through a folder of that name is an image. Images
// go as absolute paths, resolved in workingFolder: the running program works in another one.
QString handOverText(const QStringList& arguments, const QDir& workingFolder = QDir::current());

} // namespace vardelto
