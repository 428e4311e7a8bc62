#pragma once

#include "platform/ScannerDevice.h"

#include <QString>
#include <QStringList>

namespace vardelto {

// The colour modes of the setting "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB".
enum class ScanColourMode { DeviceDefault = -1, BlackWhite = 0, Gray = 1, Colour = 2 };

// The setting's number as a mode; anything unknown leaves the device's own.
ScanColourMode scanColourModeOf(int settingValue);

// Drivers name their sources freely ("ADF Duplex", "Automatic Document Feeder", "Flatbed"); these
// read the usual words.
bool isDuplexSource(const QString& source);
bool isFeederSource(const QString& source);

// The source for a scan of every page the device delivers: a duplex source when there is one
// (front and back in one pass), else a feeder (a batch), else the device's current one.
QString sourceForAllPages(const ScannerOptions& options);

// The flatbed to fall back on when the feeder turned out empty; empty when there is none.
QString flatbedSource(const ScannerOptions& options);

// The device's name for a colour mode, from the usual driver words; empty when it has none
// (the device's own mode is kept then).
QString deviceModeFor(ScanColourMode mode, const QStringList& deviceModes);

} // namespace vardelto
