#include "shell/EngineWorker.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace vardelto {

EngineWorker::EngineWorker(std::unique_ptr<OcrEngine> engine)
    : m_engine(std::move(engine)) {
    // One thread, kept for the program's life, so the engine always works on the same one.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

EngineWorker::~EngineWorker() {
    m_thread.waitForDone();
}

void EngineWorker::runOnWorker(const std::function<void()>& work) {
    if (busyChanged)
        busyChanged(true);
    std::exception_ptr failure;
    QFutureWatcher<void> watcher;
    QEventLoop wait;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &wait, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&m_thread, [&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    if (!watcher.isFinished())
        wait.exec();
    watcher.waitForFinished();
    if (busyChanged)
        busyChanged(false);
    if (failure)
        std::rethrow_exception(failure);
}

void EngineWorker::load() {
    runOnWorker([this] { m_engine->load(); });
}

bool EngineWorker::isLoaded() const {
    return m_engine->isLoaded();
}

OcrPage EngineWorker::recognizePage(const QImage& image, const OcrOptions& options) {
    OcrPage page;
    runOnWorker([&] { page = m_engine->recognizePage(image, options); });
    return page;
}

QString EngineWorker::recognizeRegion(const QImage& image, const QRect& region,
                                      const OcrOptions& options) {
    QString text;
    runOnWorker([&] { text = m_engine->recognizeRegion(image, region, options); });
    return text;
}

} // namespace vardelto
