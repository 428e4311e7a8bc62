/*
 * Host names are cut at the first dot, so "desk1.example.org" gives "DESK1".
 */
#include "core/ComputerName.h"

#include <QSysInfo>

namespace vardelto {

QString ComputerName() {
    const QString host = QSysInfo::machineHostName();
    return host.section(QLatin1Char('.'), 0, 0).toUpper();
}

} // namespace vardelto
