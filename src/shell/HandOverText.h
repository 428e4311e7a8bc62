#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// The text a second start hands to the running program, built from its arguments: ":ON:" or
// ":ARKA:" before the image of a front or back page, the image alone, or empty (scan).
QString handOverText(const QStringList& arguments);

} // namespace vardelto
