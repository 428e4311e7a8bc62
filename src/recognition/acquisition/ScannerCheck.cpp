/*
 * Asks the scanner thread whether the configured device answers and reports the reply, in one
 * blocking call or periodically from a timer. The start half yields a future; the take half turns
 * its result into a status text or an exception. The timer joins the two with a continuation, so
 * it does not wait for the device.
 */
#include "recognition/acquisition/ScannerCheck.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/AcquisitionTexts.h"

namespace vardelto {

namespace {

constexpr int kDefaultIntervalMinutes = 200;
constexpr int kMillisecondsPerMinute = 60'000;

// "Scanner Kontrol Sure dk Aralıgı" is kept as text; a text that is no number of minutes
// gives the default.
int intervalMsOf(const QString& minutesText) {
    bool ok = false;
    const int minutes = minutesText.trimmed().toInt(&ok);
    // Blank, non-numeric, zero and negative texts fall back: "5" gives 300'000 ms, "0" gives 200
    // minutes, which is 12'000'000 ms.
    return (ok && minutes > 0 ? minutes : kDefaultIntervalMinutes) * kMillisecondsPerMinute;
}

} // namespace

QFuture<ScannerCheckResult> startScannerKontrol(AppContext& app, ScannerThread& scanner) {
    const QString name = readSettingText(app, SettingId::SeciliTarayici);
    if (name.isEmpty())
        return QtFuture::makeReadyFuture(ScannerCheckResult::NotChosen);
    return scanner.check(name);
}

void takeScannerKontrol(AppContext& app, ScannerCheckResult result) {
    switch (result) {
    case ScannerCheckResult::NotChosen:
        return;
    case ScannerCheckResult::NoScanner:
        // Durdur throws, so control does not run on into the success case below.
        Durdur(acquisitionTexts::noScanner());
    case ScannerCheckResult::Responding:
        app.status.Bilgiver(acquisitionTexts::checkSucceeded());
        return;
    case ScannerCheckResult::NotResponding:
        app.status.Bilgiver(acquisitionTexts::checkFailed());
        return;
    }
}

void ScannerKontrol(AppContext& app, ScannerThread& scanner) {
    takeScannerKontrol(app, startScannerKontrol(app, scanner).result());
}

ScannerCheckTimer::ScannerCheckTimer(AppContext& app, ScannerThread& scanner, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_scanner(scanner) {
    connect(&m_timer, &QTimer::timeout, this, &ScannerCheckTimer::check);
}

void ScannerCheckTimer::toggled(bool down) {
    m_down = down;
    check();
}

void ScannerCheckTimer::check() {
    // The timer runs exactly while the toggle is down, whoever started the check.
    if (m_down && !m_timer.isActive())
        m_timer.start(intervalMsOf(m_app.settings.ScannerSure));
    else if (!m_down)
        m_timer.stop();
    // With this as context the continuation runs in this object's thread, and not at all once the
    // object is destroyed. It takes the future rather than the value so that result() rethrows
    // inside the try.
    startScannerKontrol(m_app, m_scanner).then(this, [this](QFuture<ScannerCheckResult> finished) {
        ScannerCheckResult result = ScannerCheckResult::NotResponding;
        try {
            result = finished.result();
            takeScannerKontrol(m_app, result);
        } catch (const VardeltoError& error) {
            m_app.dialogs.ShowMessage(error.text());
        }
        // Emitted after an error too: with NotResponding when result() threw, with NoScanner when
        // the report did.
        Q_EMIT checked(result);
    });
}

} // namespace vardelto
