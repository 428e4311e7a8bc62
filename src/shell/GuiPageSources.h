#pragma once

#include "platform/ScanJob.h"
#include "recognition/PageSources.h"

#include <QFuture>

#include <functional>
#include <memory>

class QWidget;

namespace vardelto {

struct AppContext;
class ScannerThread;

// The window's page sources. The scanner works on its own thread while the window waits in a
// local event loop, redrawing and showing the progress; the scan command's in-progress flag
// keeps a second scan from starting meanwhile.
class GuiPageSources final : public PageSources {
public:
    GuiPageSources(AppContext& app, QWidget* window);
    ~GuiPageSources() override;

    bool fromScanner(QList<QImage>& pages) override;
    bool fromCamera(QList<QImage>& pages) override;
    bool fromPickedFile(ImageFrameReader& frames) override;

    // One page from the scanner's current source, as the extra cards take them; false when the
    // scan delivered nothing.
    bool scanOnePage(QImage& page);

    ScannerThread& scanner();

    // What F2 says when no scanner is chosen and none is attached either.
    static QString noScannerText();

private:
    // No device answers at all; the window waits without taking input meanwhile.
    bool noScannerAttached();
    // Runs a scan the scanner thread was given by start while the window waits in a local event
    // loop, showing the progress.
    ScanOutcome waitForScan(const std::function<QFuture<ScanOutcome>()>& start);

    AppContext& m_app;
    QWidget* m_window;
    std::unique_ptr<ScannerThread> m_scanner;
};

} // namespace vardelto
