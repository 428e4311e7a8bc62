#pragma once

#include "recognition/PageSources.h"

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

    ScannerThread& scanner();

private:
    AppContext& m_app;
    QWidget* m_window;
    std::unique_ptr<ScannerThread> m_scanner;
};

} // namespace vardelto
