#pragma once

#include "platform/ScanJob.h"

#include <QFuture>
#include <QImage>
#include <QList>

namespace vardelto {

struct AppContext;
class ScannerThread;

// Scanning with the scanner chosen in "Common"/"Default Scanner". Each scan comes in two
// halves, so that the window stays responsive while the device works:
//   start… (caller's thread): status "Kimlik Taranıyor...", the settings read at this moment,
//          the plan handed to the scanner thread; returns at once. With no scanner chosen it
//          shows "Lütfen Önce Tarayıcıyı Seçiniz", opens the settings dialog and returns a
//          finished future (NotChosen) without touching the device.
//   take…  (caller's thread, with the finished outcome): the messages, dpi, the pages.
// Progress and cancelling go through the ScannerThread (progress signal, cancel()).
// The blocking forms below run both halves and wait: for the command-line tool, never for a
// window's thread.

// Every page the device delivers: duplex when the device offers a duplex source, a feeder's
// whole batch, else one page from the glass. Resolution: "Scanner"/"Default Resolution"
// combined with the device's resolutions (see chooseResolution), 300 when it is 0. Each page is
// cut against white and turned a quarter counter-clockwise (PagePreparation.h).
QFuture<ScanOutcome> startMITara(AppContext& app, ScannerThread& scanner);

// One page, from the device's current source; the colour mode of "Tarama"/"Scanner Renk Modu
// -1:Default 0:BW 1:Gray 2:RGB"; a resolution of 0 becomes 150.
QFuture<ScanOutcome> startTara(AppContext& app, ScannerThread& scanner);

// The outcome of startMITara: true when pages were delivered, appended to list. dpi becomes the
// resolution the device applied. No device at all throws VardeltoError "Bağlı Tarayıcı
// Bulunamadı!"; an unknown name shows "<name> Adlı Tarayıcı Yüklü Değil ! Lütfen Önce
// Yükleyiniz."; a cancelled or failed scan reports it on the status line. In all those cases
// the answer is false and nothing is delivered.
bool takeMITara(AppContext& app, const ScanOutcome& outcome, QList<QImage>& list);
// The same for startTara: the page into image.
bool takeTara(AppContext& app, const ScanOutcome& outcome, QImage& image);

bool MITara(AppContext& app, ScannerThread& scanner, QList<QImage>& list);
bool Tara(AppContext& app, ScannerThread& scanner, QImage& image);

// The plans built from the settings (read now); shown for tests and the command-line tool.
ScanPlan multiPagePlan(AppContext& app);
ScanPlan singlePagePlan(AppContext& app);

} // namespace vardelto
