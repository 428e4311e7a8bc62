#pragma once

#include "platform/ScanJob.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

namespace vardelto {

struct AppContext;
class ScannerThread;

// The scanner check, in two halves like a scan (ScannerScan.h). start reads "Common"/"Default
// Scanner" now and asks the scanner thread whether that device answers; take reports it:
// "Scanner Kontrolü Başarılı " or "Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız " on the
// status line, and throws VardeltoError "Bağlı Tarayıcı Bulunamadı!" when there is no device
// at all. With no scanner chosen, nothing is asked and nothing reported.
QFuture<ScannerCheckResult> startScannerKontrol(AppContext& app, ScannerThread& scanner);
void takeScannerKontrol(AppContext& app, ScannerCheckResult result);
// Both halves, waiting in between.
void ScannerKontrol(AppContext& app, ScannerThread& scanner);

// The window's periodic check: runs while the toggle "Scanner Kontrol" is down, every
// "Scanner Kontrol Sure dk Aralıgı" minutes; every press of the toggle checks at once. An error
// of the check goes to the person as a message, as at any command's end.
class ScannerCheckTimer final : public QObject {
    Q_OBJECT

public:
    ScannerCheckTimer(AppContext& app, ScannerThread& scanner, QObject* parent = nullptr);

    // The toggle was pressed: down or up now.
    void toggled(bool down);
    bool isActive() const { return m_timer.isActive(); }
    int intervalMs() const { return m_timer.interval(); }

Q_SIGNALS:
    // A check ended (its report is on the status line).
    void checked(vardelto::ScannerCheckResult result);

private:
    void check();

    AppContext& m_app;
    ScannerThread& m_scanner;
    QTimer m_timer;
    bool m_down = false;
};

} // namespace vardelto
