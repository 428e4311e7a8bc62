/*
 * Gives a recognition pass its pages from the scanner alone: a camera request is answered with a
 * message and false, a file request with a plain false.
 */
#include "cli/CliPageSources.h"

#include "core/AppContext.h"
#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/ScannerScan.h"

namespace vardelto::cli {

CliPageSources::CliPageSources(AppContext& app)
    : m_app(app) {}

// Defined here, where ScannerThread is complete, because unique_ptr needs the full type to delete
// it.
CliPageSources::~CliPageSources() = default;

bool CliPageSources::fromScanner(QList<QImage>& pages) {
    if (!m_scanner)
        m_scanner = std::make_unique<ScannerThread>(createSaneBackend);
    return MITara(m_app, *m_scanner, pages);
}

bool CliPageSources::fromCamera(QList<QImage>&) {
    m_app.dialogs.ShowMessage(QStringLiteral("Kamera komut satırından kullanılamaz."));
    return false;
}

bool CliPageSources::fromPickedFile(ImageFrameReader&) {
    return false;
}

} // namespace vardelto::cli
