#pragma once

#include "platform/ScannerDevice.h"

#include <memory>

namespace vardelto {

// Scanners through SANE (libsane). sane_init on construction, sane_exit on destruction: make,
// use and destroy it on one thread, the scanner thread (ScannerThread.h). The configuration is
// read from SANE_CONFIG_DIR when set, else the system's.
std::unique_ptr<ScannerBackend> createSaneBackend();

} // namespace vardelto
