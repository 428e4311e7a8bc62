/*
 * Scans in two halves: start builds on a plan made from the settings and returns a future, take
 * turns the finished outcome into messages, the dpi setting and a yes or no. The multi-page and
 * single-page forms differ in their plan and in how they hand over the pages; start and take are
 * common to both. The blocking forms simply wait for the future between the halves.
 */
#include "recognition/acquisition/ScannerScan.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "image/PagePreparation.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/AcquisitionTexts.h"

namespace vardelto {

namespace {

constexpr int kMultiPageResolutionWhenUnset = 300;
constexpr int kSinglePageResolutionWhenUnset = 150;

ScanPlan planFromSettings(AppContext& app) {
    ScanPlan plan;
    plan.deviceName = readSettingText(app, SettingId::SeciliTarayici);
    plan.resolution = readSettingInteger(app, SettingId::dpi);
    return plan;
}

QFuture<ScanOutcome> start(AppContext& app, ScannerThread& scanner, const ScanPlan& plan) {
    app.status.Bilgiver(acquisitionTexts::scanning());
    if (plan.deviceName.isEmpty()) {
        app.status.Bilgiver(acquisitionTexts::chooseScannerFirst());
        app.dialogs.ShowMessage(acquisitionTexts::chooseScannerFirst());
        app.dialogs.openSettingsDialog();
        ScanOutcome outcome;
        outcome.status = ScanStatus::NotChosen;
        return QtFuture::makeReadyFuture(outcome);
    }
    // The pages are cut and turned off the caller's thread too.
    return scanner.scan(plan).then(QtFuture::Launch::Async, [](ScanOutcome outcome) {
        // This runs on a pool thread, so it works on its own copy of the outcome and leaves app
        // alone. The loop variable is a reference because each page is replaced in place.
        for (QImage& page : outcome.pages)
            page = preparedAfterScan(page);
        return outcome;
    });
}

bool take(AppContext& app, const ScanOutcome& outcome) {
    // This comes before the status is looked at, so a cancelled or failed outcome that carries a
    // positive resolution updates dpi too. Zero or less leaves dpi as it was.
    if (outcome.resolution > 0)
        app.settings.dpi = outcome.resolution;
    switch (outcome.status) {
    case ScanStatus::Completed:
        return true;
    case ScanStatus::NotChosen:
        return false;
    case ScanStatus::NoScanner:
        // Durdur throws, so a missing device does not also bring up the message about an
        // uninstalled one.
        Durdur(acquisitionTexts::noScanner());
    case ScanStatus::NotInstalled:
        app.dialogs.ShowMessage(acquisitionTexts::scannerNotInstalled(outcome.device));
        return false;
    case ScanStatus::Cancelled:
        app.status.Bilgiver(acquisitionTexts::scanCancelled());
        return false;
    case ScanStatus::Failed:
        app.status.Bilgiver(acquisitionTexts::scanFailed(outcome.reason));
        return false;
    }
    // Reached only by a status not listed above, which counts as nothing delivered.
    return false;
}

} // namespace

// colourMode keeps ScanPlan's initial value here; the colour setting is applied to single-page
// scans only.
ScanPlan multiPagePlan(AppContext& app) {
    ScanPlan plan = planFromSettings(app);
    plan.allPages = true;
    plan.resolutionWhenUnset = kMultiPageResolutionWhenUnset;
    return plan;
}

ScanPlan singlePagePlan(AppContext& app) {
    ScanPlan plan = planFromSettings(app);
    plan.allPages = false;
    plan.resolutionWhenUnset = kSinglePageResolutionWhenUnset;
    plan.colourMode = scanColourModeOf(readSettingInteger(app, SettingId::TaramaRenkModu));
    return plan;
}

QFuture<ScanOutcome> startMITara(AppContext& app, ScannerThread& scanner) {
    return start(app, scanner, multiPagePlan(app));
}

QFuture<ScanOutcome> startTara(AppContext& app, ScannerThread& scanner) {
    return start(app, scanner, singlePagePlan(app));
}

bool takeMITara(AppContext& app, const ScanOutcome& outcome, QList<QImage>& list) {
    if (!take(app, outcome))
        return false;
    list.append(outcome.pages);
    return true;
}

bool takeTara(AppContext& app, const ScanOutcome& outcome, QImage& image) {
    // constFirst needs a non-empty list, so a completed outcome without pages answers false and
    // image keeps what it held. Pages after the first are not used.
    if (!take(app, outcome) || outcome.pages.isEmpty())
        return false;
    image = outcome.pages.constFirst();
    return true;
}

bool MITara(AppContext& app, ScannerThread& scanner, QList<QImage>& list) {
    return takeMITara(app, startMITara(app, scanner).result(), list);
}

bool Tara(AppContext& app, ScannerThread& scanner, QImage& image) {
    return takeTara(app, startTara(app, scanner).result(), image);
}

} // namespace vardelto
