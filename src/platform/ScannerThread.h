#pragma once

#include "platform/ScanJob.h"
#include "platform/ScannerDevice.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <atomic>

namespace vardelto {

class ScannerWorker;

// The one thread on which every scanner call runs. The backend (and with it every device
// handle) is made on that thread at the first call and destroyed there; callers get plain
// values back through futures, so no caller ever waits on a device unless it chooses to.
// Continue on the caller's thread with future.then(contextObject, ...), or wait with
// future.result() where blocking is fine (the command-line tool).
class ScannerThread final : public QObject {
    Q_OBJECT

public:
    explicit ScannerThread(ScannerBackendFactory factory, QObject* parent = nullptr);
    ~ScannerThread() override; // cancels, lets the running call end, releases the backend

    QFuture<QList<ScannerInfo>> devices();
    QFuture<ScanOutcome> scan(const ScanPlan& plan);
    QFuture<ScannerCheckResult> check(const QString& deviceName);

    // From any thread: the running scan and those waiting stop at the next read and answer
    // Cancelled. Later scans are not affected.
    void cancel();

    // Driver options set on the device at the start of every later scan, before the plan's
    // own: a site's switches for its scanner, or the file SANE's pnm reader scans.
    void setDeviceOptions(const QList<DeviceOption>& options);

Q_SIGNALS:
    // The page being read (0-based) and its percentage; a few times a second at most, always
    // at 0 and 100 of every page. Delivered on this object's thread.
    void progress(int page, int percent);

private:
    template <typename Result, typename Work> QFuture<Result> submit(Work work);
    void reportProgress(int page, int percent);

    QThread m_thread;
    ScannerWorker* m_worker;
    std::atomic<quint64> m_submitted{0};
    std::atomic<quint64> m_cancelledUpTo{0};
    QMutex m_mutex; // guards m_deviceOptions
    QList<DeviceOption> m_deviceOptions;
};

} // namespace vardelto
