/*
 * Gets page images for the window from a scanner, the camera dialog or a picked file. Camera and
 * file requests are passed straight on, while scanner work runs through futures that waitForScan
 * and noScannerAttached await in a local event loop. Both loops leave user input out, so the
 * window repaints but takes no clicks or keys meanwhile. One ScannerThread serves all scanner
 * calls.
 */
#include "shell/GuiPageSources.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/AcquisitionTexts.h"
#include "recognition/acquisition/ImageFileSource.h"
#include "recognition/acquisition/ScannerScan.h"
#include "recognition/ui/CameraDialog.h"

#include <QEventLoop>
#include <QFutureWatcher>

namespace vardelto {

GuiPageSources::GuiPageSources(AppContext& app, QWidget* window)
    : m_app(app)
    , m_window(window) {}

// Defined here, where ScannerThread is a complete type that unique_ptr can delete.
GuiPageSources::~GuiPageSources() = default;

QString GuiPageSources::noScannerText() {
    return acquisitionTexts::noScanner() +
           QStringLiteral(" Tarayıcıyı bağlayıp tekrar deneyin ya da resmi \"Dosyadan Seç\" "
                          "(Ctrl+O) ile okuyun.");
}

bool GuiPageSources::noScannerAttached() {
    QFutureWatcher<QList<ScannerInfo>> watcher;
    QEventLoop waiting;
    QObject::connect(&watcher, &QFutureWatcher<QList<ScannerInfo>>::finished, &waiting,
                     &QEventLoop::quit);
    watcher.setFuture(scanner().devices());
    // The future may already be done; a quit that came before exec would be lost and the loop
    // would never end.
    if (!watcher.isFinished())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // A driver that fails while listing has nothing to scan with either.
    try {
        // result() throws again whatever the listing threw, which the handler below turns into
        // "none attached".
        return watcher.result().isEmpty();
    } catch (...) {
        return true;
    }
}

// Made on first use and then kept, so opening the window does not start a scanner thread.
ScannerThread& GuiPageSources::scanner() {
    if (!m_scanner)
        m_scanner = std::make_unique<ScannerThread>(createSaneBackend);
    return *m_scanner;
}

ScanOutcome GuiPageSources::waitForScan(const std::function<QFuture<ScanOutcome>()>& start) {
    ScannerThread& device = scanner();
    QFutureWatcher<ScanOutcome> watcher;
    QEventLoop waiting;
    QObject::connect(&watcher, &QFutureWatcher<ScanOutcome>::finished, &waiting, &QEventLoop::quit);
    const auto progress =
        QObject::connect(&device, &ScannerThread::progress, [this](int page, int percent) {
            // The signal counts pages from 0. Page 0 at 40 percent reads "sayfa 1, %40", the first
            // percent sign staying as text.
            m_app.status.Bilgiver(
                QStringLiteral("Taranıyor: sayfa %1, %%2").arg(page + 1).arg(percent));
        });
    watcher.setFuture(start());
    if (!watcher.isFinished())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The device outlives this call, so a connection left in place would report the next scan's
    // progress twice.
    QObject::disconnect(progress);
    return watcher.result();
}

// The setting is tested first, so devices are listed only when no scanner has been chosen.
bool GuiPageSources::fromScanner(QList<QImage>& pages) {
    // Without any scanner, choosing one in the settings cannot help: one message says so.
    if (readSettingText(m_app, SettingId::SeciliTarayici).isEmpty() && noScannerAttached()) {
        m_app.status.Bilgiver(acquisitionTexts::noScanner());
        Durdur(noScannerText());
    }
    return takeMITara(m_app, waitForScan([this] { return startMITara(m_app, scanner()); }), pages);
}

// startTara and takeTara belong together as startMITara and takeMITara do above; here the scan
// starts without looking for an attached scanner first.
bool GuiPageSources::scanOnePage(QImage& page) {
    return takeTara(m_app, waitForScan([this] { return startTara(m_app, scanner()); }), page);
}

bool GuiPageSources::fromCamera(QList<QImage>& pages) {
    return KameradanAl(m_app, pages, m_window);
}

bool GuiPageSources::fromPickedFile(ImageFrameReader& frames) {
    return ResmiDosyadanYukle(m_app, frames);
}

} // namespace vardelto
