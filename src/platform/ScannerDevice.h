#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vardelto {

// A scanner as the driver layer names it. name is the driver's own (SANE: "fujitsu:fi-65F:1234",
// "test:0"); vendor and model are what a person recognises.
struct ScannerInfo {
    QString name;
    QString vendor;
    QString model;
    QString type;

    // "vendor model", the name a settings dialog shows and may store.
    QString displayName() const;
};

// The resolutions a device accepts: a list of values, or a range with a step, or nothing known.
struct ResolutionSupport {
    QList<int> values; // ascending; used when not empty
    int minimum = 0;   // a range when maximum > 0 and values is empty
    int maximum = 0;
    int step = 0; // 0 or 1: any whole value of the range

    bool isList() const { return !values.isEmpty(); }
    bool isRange() const { return values.isEmpty() && maximum > 0; }
};

// The device's settings that scanning touches, as they stand now.
struct ScannerOptions {
    QStringList sources; // empty: one source, nothing to choose
    QString source;
    QStringList modes;
    QString mode;
    ResolutionSupport resolutions;
    int resolution = 0;
    std::optional<QRectF> maximumArea; // millimetres; none when the device has no area options
    std::optional<QRectF> area;
};

enum class PageStatus { Scanned, NoDocuments, Cancelled, Failed };

struct ScannedPage {
    PageStatus status = PageStatus::Failed;
    QImage image;   // Scanned only
    QString reason; // the device's words for a failure
};

// What the caller of a scan can do while it runs: stop it, and follow it.
struct ScanControl {
    std::function<bool()> cancelled;
    // The share of the current page read so far, 0–1; called often, throttling is the receiver's.
    std::function<void(double)> pageProgress;

    bool isCancelled() const { return cancelled && cancelled(); }
    void report(double share) const {
        if (pageProgress)
            pageProgress(share);
    }
};

// One opened scanner. Setters answer whether the device took the value; the options are
// read again after every change, since one option may change the others.
class ScannerDevice {
public:
    virtual ~ScannerDevice() = default;

    virtual ScannerOptions options() = 0;
    virtual bool setSource(const QString& source) = 0;
    virtual bool setMode(const QString& mode) = 0;
    // Returns the resolution the device applied (it may round), 0 when it refused.
    virtual int setResolution(int dpi) = 0;
    virtual bool setArea(const QRectF& millimetres) = 0;
    // A driver's own option by name, the value as text ("yes", "200", "Grid").
    virtual bool setOption(const QString& name, const QString& value) = 0;
    // Starts and reads one page (every frame of it).
    virtual ScannedPage scanPage(const ScanControl& control) = 0;
    // Ends a batch of pages: the device lets go of the paper and is ready again.
    virtual void endBatch() = 0;
    // Asks the device for its current settings; false when it does not answer.
    virtual bool isResponding() = 0;
};

// The driver layer: which scanners are there, and opening one.
class ScannerBackend {
public:
    virtual ~ScannerBackend() = default;

    virtual QList<ScannerInfo> devices() = 0;
    // Null when the device cannot be opened; error then says why.
    virtual std::unique_ptr<ScannerDevice> open(const QString& name, QString& error) = 0;
};

using ScannerBackendFactory = std::function<std::unique_ptr<ScannerBackend>()>;

} // namespace vardelto
