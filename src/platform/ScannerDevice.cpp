#include "platform/ScannerDevice.h"

namespace vardelto {

QString ScannerInfo::displayName() const {
    return QStringList{vendor, model}.join(QLatin1Char(' ')).trimmed();
}

} // namespace vardelto
