#pragma once

#include "ocr/OcrEngine.h"

#include <QThreadPool>
#include <functional>
#include <memory>

namespace vardelto {

// The OCR engine on a thread of its own: every call runs there while the calling (window)
// thread waits in a local event loop, so the window redraws, shows progress and answers while a
// page is read. Only the engine works on that thread; everything a call's caller touches stays
// on the window's thread. busyChanged tells the window when a call starts and ends.
class EngineWorker final : public OcrEngine {
public:
    using EngineFactory = std::function<std::unique_ptr<OcrEngine>()>;
    // The engine is made by make on its thread at the first call, so a missing installation is
    // reported by the command that needs it.
    explicit EngineWorker(EngineFactory make);
    ~EngineWorker() override;

    void load() override;
    bool isLoaded() const override;
    void unload() override;
    OcrPage recognizePage(const QImage& image, const OcrOptions& options) override;
    QString recognizeRegion(const QImage& image, const QRect& region,
                            const OcrOptions& options) override;

    // Called with true before and false after each call on the engine's thread.
    std::function<void(bool busy)> busyChanged;

private:
    // Runs work on the engine's thread and waits for it with events running; an error thrown
    // there is thrown here.
    void runOnWorker(const std::function<void()>& work);

    OcrEngine& engine();

    EngineFactory m_make;
    std::unique_ptr<OcrEngine> m_engine;
    QThreadPool m_thread;
};

} // namespace vardelto
