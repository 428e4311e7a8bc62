#include "platform/ScanJob.h"

#include "platform/ResolutionChoice.h"

#include <QLoggingCategory>

namespace vardelto {

Q_LOGGING_CATEGORY(lcScan, "vardelto.scanner", QtWarningMsg)

namespace {

// The drivers' own words for automatic deskew and cropping to the paper (Fujitsu, Canon DR and
// others): switched on when the device offers them, so a card comes out straight and trimmed.
const char* const kAutomaticAdjustments[] = {"swdeskew", "swcrop"};

constexpr double kDotsPerMetrePerInch = 10000.0 / 254.0;

struct Configured {
    QString source;
    int resolution = 0;
};

Configured configure(ScannerDevice& device, const ScanPlan& plan, const QString& source) {
    if (!source.isEmpty() && source != device.options().source && !device.setSource(source))
        qCWarning(lcScan) << "source not taken:" << source;

    if (plan.colourMode != ScanColourMode::DeviceDefault) {
        const QString mode = deviceModeFor(plan.colourMode, device.options().modes);
        if (mode.isEmpty() || !device.setMode(mode))
            qCWarning(lcScan) << "colour mode" << int(plan.colourMode) << "not offered";
    }

    const int wanted = plan.resolution > 0 ? plan.resolution : plan.resolutionWhenUnset;
    const int chosen = chooseResolution(wanted, device.options().resolutions);
    int applied = device.setResolution(chosen);
    if (applied <= 0)
        applied = device.options().resolution; // refused: the device scans at its own
    if (applied <= 0)
        applied = chosen;

    const ScannerOptions options = device.options();
    // A feeder's length range reaches "long paper"; it keeps its page size, the glass is
    // scanned whole and the crop against white finds the document on it.
    if (options.maximumArea && !isFeederSource(options.source))
        device.setArea(*options.maximumArea);
    for (const char* name : kAutomaticAdjustments)
        device.setOption(QString::fromLatin1(name), QStringLiteral("yes"));

    qCDebug(lcScan) << "source" << options.source << "mode" << device.options().mode << "resolution"
                    << applied << "(configured" << plan.resolution << ")";
    return {options.source, applied};
}

} // namespace

std::optional<ScannerInfo> findScanner(const QList<ScannerInfo>& devices, const QString& name) {
    std::optional<ScannerInfo> found;
    for (const ScannerInfo& device : devices) {
        if (device.name == name || device.displayName() == name)
            found = device;
    }
    return found;
}

ScanOutcome runScan(ScannerBackend& backend, const ScanPlan& plan,
                    const std::function<bool()>& cancelled, const ScanProgressFunction& progress) {
    ScanOutcome outcome;
    if (plan.deviceName.isEmpty()) {
        outcome.status = ScanStatus::NotChosen;
        return outcome;
    }
    const QList<ScannerInfo> devices = backend.devices();
    if (devices.isEmpty()) {
        outcome.status = ScanStatus::NoScanner;
        return outcome;
    }
    const std::optional<ScannerInfo> scanner = findScanner(devices, plan.deviceName);
    if (!scanner) {
        outcome.status = ScanStatus::NotInstalled;
        outcome.device = plan.deviceName;
        return outcome;
    }
    outcome.device = scanner->name;
    const std::unique_ptr<ScannerDevice> device = backend.open(scanner->name, outcome.reason);
    if (!device) {
        outcome.status = ScanStatus::Failed;
        return outcome;
    }
    for (const DeviceOption& option : plan.deviceOptions) {
        if (!device->setOption(option.first, option.second))
            qCWarning(lcScan) << "device option not taken:" << option.first << option.second;
    }

    const ScannerOptions initial = device->options();
    const QString wantedSource = plan.allPages ? sourceForAllPages(initial) : QString();
    Configured configured = configure(*device, plan, wantedSource);
    bool batch = plan.allPages && isFeederSource(configured.source);
    bool onFlatbedFallback = false;

    outcome.status = ScanStatus::Completed;
    while (outcome.status == ScanStatus::Completed) {
        const int index = int(outcome.pages.size());
        if (cancelled && cancelled()) {
            outcome.status = ScanStatus::Cancelled;
            break;
        }
        ScanControl control{cancelled, [&progress, index](double share) {
                                if (progress)
                                    progress(index, share);
                            }};
        ScannedPage page = device->scanPage(control);
        if (page.status == PageStatus::Scanned) {
            const int dotsPerMetre = qRound(configured.resolution * kDotsPerMetrePerInch);
            page.image.setDotsPerMeterX(dotsPerMetre);
            page.image.setDotsPerMeterY(dotsPerMetre);
            outcome.pages.append(page.image);
            if (!batch)
                break;
        } else if (page.status == PageStatus::NoDocuments && !outcome.pages.isEmpty()) {
            break; // the feeder is empty: the normal end of a batch
        } else if (page.status == PageStatus::NoDocuments && !onFlatbedFallback &&
                   configured.source != initial.source && !flatbedSource(initial).isEmpty()) {
            // The feeder was our choice and is empty: the document lies on the glass.
            device->endBatch();
            configured = configure(*device, plan, flatbedSource(initial));
            batch = false;
            onFlatbedFallback = true;
        } else {
            outcome.status =
                page.status == PageStatus::Cancelled ? ScanStatus::Cancelled : ScanStatus::Failed;
            outcome.reason = page.reason;
        }
    }
    device->endBatch();
    if (outcome.status != ScanStatus::Completed)
        outcome.pages.clear();
    outcome.resolution = configured.resolution;
    outcome.source = configured.source;
    return outcome;
}

ScannerCheckResult checkScanner(ScannerBackend& backend, const QString& name) {
    if (name.isEmpty())
        return ScannerCheckResult::NotChosen;
    const QList<ScannerInfo> devices = backend.devices();
    if (devices.isEmpty())
        return ScannerCheckResult::NoScanner;
    const std::optional<ScannerInfo> scanner = findScanner(devices, name);
    if (!scanner)
        return ScannerCheckResult::NotResponding;
    QString error;
    const std::unique_ptr<ScannerDevice> device = backend.open(scanner->name, error);
    return device && device->isResponding() ? ScannerCheckResult::Responding
                                            : ScannerCheckResult::NotResponding;
}

} // namespace vardelto
