#pragma once

#include <QChar>
#include <QString>

namespace vardelto {

// Plain casing that changes only A-Z and a-z. Turkish letters must go by explicit maps: the
// general Unicode rules would turn "i" into "I" rather than "İ".
QChar latinUpper(QChar c);
QChar latinLower(QChar c);
QString latinUpper(QString s);
QString latinLower(QString s);

} // namespace vardelto
