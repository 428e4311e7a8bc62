#pragma once

#include "platform/ScannerDevice.h"

#include <QString>
#include <sane/sane.h>

namespace vardelto {

// What a status that ends a page early means: no paper, a cancel, or a failure.
PageStatus pageFailureOf(SANE_Status status);

// The status in words the person at the desk reads.
QString saneStatusText(SANE_Status status);

} // namespace vardelto
