#include "platform/ScannerThread.h"

#include <QElapsedTimer>
#include <QPromise>

#include <memory>

namespace vardelto {

namespace {

// A few updates a second keep a progress bar moving without flooding the window's queue.
constexpr qint64 kProgressIntervalMs = 250;

} // namespace

// Lives on the scanner thread and owns the backend there.
class ScannerWorker final : public QObject {
public:
    explicit ScannerWorker(ScannerBackendFactory factory)
        : m_factory(std::move(factory)) {}

    ScannerBackend& backend() {
        if (!m_backend)
            m_backend = m_factory();
        return *m_backend;
    }
    void release() { m_backend.reset(); }

private:
    ScannerBackendFactory m_factory;
    std::unique_ptr<ScannerBackend> m_backend;
};

ScannerThread::ScannerThread(ScannerBackendFactory factory, QObject* parent)
    : QObject(parent)
    , m_worker(new ScannerWorker(std::move(factory))) {
    m_thread.setObjectName(QStringLiteral("scanner"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

ScannerThread::~ScannerThread() {
    cancel();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->release(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

template <typename Result, typename Work> QFuture<Result> ScannerThread::submit(Work work) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, promise, work = std::move(work)]() mutable {
            try {
                promise->addResult(work(worker->backend()));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

QFuture<QList<ScannerInfo>> ScannerThread::devices() {
    return submit<QList<ScannerInfo>>([](ScannerBackend& backend) { return backend.devices(); });
}

QFuture<ScanOutcome> ScannerThread::scan(const ScanPlan& requested) {
    ScanPlan plan = requested;
    {
        QMutexLocker lock(&m_mutex);
        plan.deviceOptions = m_deviceOptions + requested.deviceOptions;
    }
    const quint64 ticket = ++m_submitted;
    auto cancelled = [this, ticket] { return m_cancelledUpTo.load() >= ticket; };
    return submit<ScanOutcome>([this, plan, cancelled](ScannerBackend& backend) {
        QElapsedTimer sinceReport;
        int lastPage = -1;
        int lastPercent = -1;
        auto progress = [&](int page, double share) {
            const int percent = qBound(0, qRound(share * 100), 100);
            if (page == lastPage && percent == lastPercent)
                return;
            const bool edge = page != lastPage || percent == 0 || percent == 100;
            if (!edge && sinceReport.isValid() && sinceReport.elapsed() < kProgressIntervalMs)
                return;
            lastPage = page;
            lastPercent = percent;
            sinceReport.start();
            reportProgress(page, percent);
        };
        return runScan(backend, plan, cancelled, progress);
    });
}

QFuture<ScannerCheckResult> ScannerThread::check(const QString& deviceName) {
    return submit<ScannerCheckResult>(
        [deviceName](ScannerBackend& backend) { return checkScanner(backend, deviceName); });
}

void ScannerThread::cancel() {
    m_cancelledUpTo.store(m_submitted.load());
}

void ScannerThread::setDeviceOptions(const QList<DeviceOption>& options) {
    QMutexLocker lock(&m_mutex);
    m_deviceOptions = options;
}

void ScannerThread::reportProgress(int page, int percent) {
    QMetaObject::invokeMethod(
        this, [this, page, percent] { Q_EMIT progress(page, percent); }, Qt::QueuedConnection);
}

} // namespace vardelto
