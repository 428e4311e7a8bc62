#pragma once

#include "platform/ScannerDevice.h"

namespace vardelto {

// The resolution to ask of a device for the configured one. The configured resolution is the
// least the site wants (word positions and reading quality depend on it), so:
// - a list: the first supported value not below it, else the highest (a device that cannot
//   reach it scans as finely as it can);
// - a range: the configured value moved into the range and up to the next step;
// - nothing known, or a configured value of 0 or less: the configured value as it is.
int chooseResolution(int configured, const ResolutionSupport& support);

} // namespace vardelto
