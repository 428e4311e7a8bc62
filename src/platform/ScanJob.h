#pragma once

#include "platform/ScanSourceChoice.h"
#include "platform/ScannerDevice.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace vardelto {

// A driver's own option set before ours, as name and value text ("swdeskew", "yes").
using DeviceOption = QPair<QString, QString>;

// What to scan, worked out from the settings on the caller's side.
struct ScanPlan {
    QString deviceName;   // the setting's text: a driver name or "vendor model"
    bool allPages = true; // every page the device delivers (duplex, feeder), or one page
    ScanColourMode colourMode = ScanColourMode::DeviceDefault;
    int resolution = 300; // configured; 0 or less: resolutionWhenUnset
    int resolutionWhenUnset = 300;
    QList<DeviceOption> deviceOptions;
};

enum class ScanStatus {
    Completed,    // pages holds at least one page
    NotChosen,    // no device named: nothing was asked of the driver layer
    NoScanner,    // the driver layer knows no device at all
    NotInstalled, // no device of that name
    Cancelled,    // stopped by the person or the device; nothing delivered
    Failed        // the device failed (jam, no paper, lost); nothing delivered
};

struct ScanOutcome {
    ScanStatus status = ScanStatus::Failed;
    QList<QImage> pages;
    int resolution = 0; // the resolution the device applied
    QString device;     // the driver's name of the device used; NotInstalled: the name asked for
    QString source;     // the source scanned from, empty for a device without sources
    QString reason;     // Failed: the device's words
};

// The device's progress: the page being read (0-based) and its share read, 0–1.
using ScanProgressFunction = std::function<void(int page, double share)>;

// The device whose name or "vendor model" equals name; the last such one when several do, as a
// driver list selected one after the other would leave it.
std::optional<ScannerInfo> findScanner(const QList<ScannerInfo>& devices, const QString& name);

// One scan on the device of the plan: source → mode → resolution → area, then the pages. Runs
// where the backend lives (the scanner thread).
ScanOutcome runScan(ScannerBackend& backend, const ScanPlan& plan,
                    const std::function<bool()>& cancelled, const ScanProgressFunction& progress);

enum class ScannerCheckResult { NotChosen, NoScanner, Responding, NotResponding };

// Whether the named device is there and answers when asked for its settings.
ScannerCheckResult checkScanner(ScannerBackend& backend, const QString& name);

} // namespace vardelto
