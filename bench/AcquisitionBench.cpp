// Speed of image acquisition. The page preparations on generated 300-dpi pages against a plain
// copy of the same page (the baseline, measured in the same run); loading a two-page TIFF
// against the same pages as PNG files; and, when SANE_CONFIG_DIR names a configuration with SANE's
// virtual devices (the test command writes one into build/sane-config), scans through the scanner
// thread: the test device's feeder and the pnm device, with the preparation against the same
// scan without it, and how many progress reports a page gives. The memory a multi-page TIFF of
// A4 pages at 300 dpi takes: every page decoded before the first is read, against one page at
// a time (the peak resident size above the start, Linux only). Prints figures; never fails on
// a time or a size. Arguments: runs (default 9), TIFF pages (default 8); --short: one run, a
// TIFF of two pages, one feeder scan and the pnm scan.
#include "OffscreenBench.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "core/SettingReader.h"
#include "docgen/DocGen.h"
#include "image/ImageCrop.h"
#include "image/ImageFrames.h"
#include "image/ImageRotation.h"
#include "image/ImageSharpen.h"
#include "image/PagePreparation.h"
#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/ScannerScan.h"
#include "support/MultiPageTiff.h"
#include "testkit/GeneratedPages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

void preparations(const char* name, const QImage& page, int runs) {
    const double copy = medianMs(runs, [&] {
        volatile auto bytes = page.copy().sizeInBytes();
        (void)bytes;
    });
    std::printf("\n%s, %dx%d pixels: copy %.2f ms (baseline)\n", name, page.width(), page.height(),
                copy);
    const struct {
        const char* step;
        std::function<QImage()> run;
    } steps[] = {
        {"crop against black, then white",
         [&] { return autoCropped(autoCropped(page, qRgb(0, 0, 0)), qRgb(255, 255, 255)); }},
        {"sharpen", [&] { return sharpened(page); }},
        {"prepared for reading (both)", [&] { return preparedForReading(page); }},
        {"prepared after a scan", [&] { return preparedAfterScan(page); }},
        {"turn by code 1", [&] { return Rotate(page, 1); }},
    };
    for (const auto& step : steps) {
        const double ms = medianMs(runs, [&] { step.run(); });
        std::printf("  %-32s %8.2f ms  %6.1f x copy\n", step.step, ms, ms / copy);
    }
}

void tiffMemory(const QString& folder, int pages) {
    QImage page(2480, 3508, QImage::Format_RGB888); // A4 at 300 dpi
    page.fill(QColor(235, 235, 235));
    const QString file = folder + QStringLiteral("a4-pages.tif");
    if (!testing::writeMultiPageTiff(file, QList<QImage>(pages, page))) {
        std::printf("\nThe TIFF of %d pages could not be written.\n", pages);
        return;
    }
    page = QImage();
    int decoded = 0;
    const double whole = peakMegabytesOf([&] { decoded = int(loadImageFrames(file).size()); });
    const double oneByOne = peakMegabytesOf([&] {
        ImageFrameReader frames;
        frames.open(file);
        while (!frames.next().isNull()) {
        }
    });
    std::printf("\nA TIFF of %d A4 pages at 300 dpi (%d decoded), peak memory above the start:\n"
                "  every page before the first is read %8.0f MB\n"
                "  one page at a time                  %8.0f MB\n",
                pages, decoded, whole, oneByOne);
    QFile::remove(file);
}

class Session {
public:
    Session()
        : m_app(DataFolder(m_dir.path()), m_dialogs, m_status)
        , m_scanner(createSaneBackend) {}

    // Milliseconds per delivered page of a scan, with and without the preparation.
    void scan(const char* what, const QString& device, int dpi,
              const QList<DeviceOption>& options) {
        writeSettingText(m_app, SettingId::SeciliTarayici, device);
        writeSettingText(m_app, SettingId::dpi, QString::number(dpi));
        m_scanner.setDeviceOptions(options);
        QCoreApplication::processEvents(); // the reports of the scan before
        int reports = 0;
        const auto connection = QObject::connect(&m_scanner, &ScannerThread::progress,
                                                 [&reports](int, int) { ++reports; });
        QElapsedTimer timer;
        timer.start();
        const ScanOutcome raw = m_scanner.scan(multiPagePlan(m_app)).result();
        const double rawMs = timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        QObject::disconnect(connection);
        timer.start();
        QList<QImage> pages;
        MITara(m_app, m_scanner, pages);
        const double preparedMs = timer.nsecsElapsed() / 1e6;
        const qsizetype count = std::max<qsizetype>(1, raw.pages.size());
        std::printf("  %-34s %2lld pages %5dx%-5d  %7.1f ms/page raw, %7.1f prepared (%.2f x), "
                    "%.1f progress reports/page\n",
                    what, static_cast<long long>(raw.pages.size()),
                    raw.pages.isEmpty() ? 0 : raw.pages[0].width(),
                    raw.pages.isEmpty() ? 0 : raw.pages[0].height(), rawMs / count,
                    preparedMs / count, preparedMs / rawMs, double(reports) / count);
    }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    NonInteractiveDialogs m_dialogs;
    NullStatusSink m_status;
    AppContext m_app;
    ScannerThread m_scanner;
};

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv, bench::OffscreenBench::OcrThreads::AsTheyAre);
    const bool shortRun = start.shortRun();
    const int runs = shortRun ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    const docgen::GeneratedDocument passport =
        testkit::generatedPage(QStringLiteral("PASAPORT"), 3, 300);
    const docgen::GeneratedDocument card =
        testkit::generatedPage(QStringLiteral("FRANSIZ KIMLIK"), 3, 300);
    std::printf("Page preparation, median of %d runs", runs);
    preparations("passport page at 300 dpi", passport.image, runs);
    preparations("identity card at 300 dpi", card.image, runs);
    preparations("passport page, grey", passport.image.convertToFormat(QImage::Format_Grayscale8),
                 runs);

    Session session;
    const QString tiff = session.folder() + QStringLiteral("pages.tif");
    const QString png = session.folder() + QStringLiteral("page.png");
    testing::writeMultiPageTiff(tiff, {passport.image, card.image});
    passport.image.save(png);
    card.image.save(session.folder() + QStringLiteral("card.png"));
    {
        const double tiffMs = medianMs(runs, [&] { loadImageFrames(tiff); });
        const double pngMs = medianMs(runs, [&] {
            loadImageFrames(png);
            loadImageFrames(session.folder() + QStringLiteral("card.png"));
        });
        std::printf("\nImage files: two-page TIFF %.1f ms, the same two pages as PNG files %.1f ms "
                    "(baseline), %.2f x\n",
                    tiffMs, pngMs, tiffMs / pngMs);
    }
    tiffMemory(session.folder(), shortRun ? 2 : argc > 2 ? std::max(2, atoi(argv[2])) : 8);

    if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
        return missingEnvironment("\nScans (SANE_CONFIG_DIR is not set)");
    const QString ppm = session.folder() + QStringLiteral("passport.ppm");
    passport.image.save(ppm, "PPM");
    std::printf("\nScans through the scanner thread (SANE virtual devices)\n");
    session.scan("test feeder, 10 sheets, 150 dpi", QStringLiteral("test:0"), 150,
                 {{"test-picture", "Grid"}});
    if (!shortRun)
        session.scan("test feeder, 10 sheets, 300 dpi", QStringLiteral("test:0"), 300,
                     {{"test-picture", "Grid"}});
    session.scan("pnm, generated passport, 300 dpi", QStringLiteral("pnm:0"), 300,
                 {{"filename", ppm}});
    return 0;
}
