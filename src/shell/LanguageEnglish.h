#pragma once

#include <QHash>
#include <QString>

namespace vardelto {

// The English captions of the window and the list, by the built-in Turkish caption; seeded
// into "English.lng".
const QHash<QString, QString>& englishCaptions();

} // namespace vardelto
