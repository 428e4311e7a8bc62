#pragma once

#include "recognition/PageSources.h"

#include <memory>

namespace vardelto {
struct AppContext;
class ScannerThread;
} // namespace vardelto

namespace vardelto::cli {

// Pages for the command-line tool: the scanner, scanned in place; there is no camera and no
// person to pick a file (the file is given on the command line instead).
class CliPageSources final : public PageSources {
public:
    explicit CliPageSources(AppContext& app);
    ~CliPageSources() override;

    bool fromScanner(QList<QImage>& pages) override;
    bool fromCamera(QList<QImage>& pages) override;
    bool fromPickedFile(ImageFrameReader& frames) override;

private:
    AppContext& m_app;
    std::unique_ptr<ScannerThread> m_scanner;
};

} // namespace vardelto::cli
