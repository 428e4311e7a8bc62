#include "shell/EngineWorker.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace vardelto {

EngineWorker::EngineWorker(EngineFactory make)
    : m_make(std::move(make)) {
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
    OcrEngine& worker = engine();
    runOnWorker([&worker] { worker.load(); });
}

// The models were made on the engine's thread and are released there.
void EngineWorker::unload() {
    if (!m_engine)
        return;
    OcrEngine& worker = *m_engine;
    runOnWorker([&worker] { worker.unload(); });
}

bool EngineWorker::isLoaded() const {
    return m_engine && m_engine->isLoaded();
}

// Made on the calling thread: making reads the settings, which belong to that thread.
OcrEngine& EngineWorker::engine() {
    if (!m_engine)
        m_engine = m_make();
    return *m_engine;
}

OcrPage EngineWorker::recognizePage(const QImage& image, const OcrOptions& options) {
    OcrPage page;
    OcrEngine& worker = engine();
    runOnWorker([&] { page = worker.recognizePage(image, options); });
    return page;
}

QString EngineWorker::recognizeRegion(const QImage& image, const QRect& region,
                                      const OcrOptions& options) {
    QString text;
    OcrEngine& worker = engine();
    runOnWorker([&] { text = worker.recognizeRegion(image, region, options); });
    return text;
}

} // namespace vardelto
