#pragma once

#include "platform/ScanSourceChoice.h"
#include "platform/ScannerDevice.h"

#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace vardelto::testing {

// A scanner without hardware: its sources, modes, resolutions and area as configured, and a
// feeder that holds a number of sheets. A page is a white sheet with a dark block whose grey
// level tells which page it is (see pageShade), drawn on a bed of white; a duplex source
// delivers front and back of every sheet.
struct FakeScannerSetup {
    QList<ScannerInfo> devices{{QStringLiteral("fake:0"), QStringLiteral("Acme"),
                                QStringLiteral("CardScan 2"), QStringLiteral("sheetfed scanner")}};
    QStringList sources{QStringLiteral("ADF Front"), QStringLiteral("ADF Back"),
                        QStringLiteral("ADF Duplex")};
    QString source = QStringLiteral("ADF Front");
    QStringList modes{QStringLiteral("Lineart"), QStringLiteral("Gray"), QStringLiteral("Color")};
    QString mode = QStringLiteral("Color");
    ResolutionSupport resolutions{{150, 200, 300, 600}};
    int resolution = 150;
    std::optional<QRectF> maximumArea;
    int sheets = 1;      // in the feeder
    int failOnPage = -1; // this page (0-based) fails …
    PageStatus failure = PageStatus::Failed;
    int waitForCancelOnPage = -1; // … or waits on this page until the scan is cancelled
    bool responding = true;
    bool opens = true;
};

// What the device was asked, in order ("source=ADF Duplex", "resolution=300", …), and what it
// did; shared by the backend, its devices and the test.
struct FakeScannerLog {
    QMutex mutex;
    QStringList calls;
    std::atomic_int opened = 0;
    std::atomic_int pagesStarted = 0;

    void add(const QString& call) {
        QMutexLocker lock(&mutex);
        calls.append(call);
    }
    QStringList all() {
        QMutexLocker lock(&mutex);
        return calls;
    }
};

// The grey level of page n's block: distinct for the first pages, never black or white.
inline int pageShade(int page) {
    return 40 + (page * 20) % 180;
}

inline QImage fakePage(int page) {
    QImage image(120, 80, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 20; y < 50; ++y)
        for (int x = 10; x < 70; ++x)
            image.scanLine(y)[x] = uchar(pageShade(page));
    return image;
}

class FakeScannerDevice final : public ScannerDevice {
public:
    FakeScannerDevice(FakeScannerSetup setup, std::shared_ptr<FakeScannerLog> log)
        : m_setup(std::move(setup))
        , m_log(std::move(log))
        , m_sheetsLeft(m_setup.sheets) {}

    ScannerOptions options() override {
        ScannerOptions options;
        options.sources = m_setup.sources;
        options.source = m_setup.source;
        options.modes = m_setup.modes;
        options.mode = m_setup.mode;
        options.resolutions = m_setup.resolutions;
        options.resolution = m_setup.resolution;
        options.maximumArea = m_setup.maximumArea;
        return options;
    }
    bool setSource(const QString& source) override {
        m_log->add(QStringLiteral("source=") + source);
        if (!m_setup.sources.contains(source))
            return false;
        m_setup.source = source;
        return true;
    }
    bool setMode(const QString& mode) override {
        m_log->add(QStringLiteral("mode=") + mode);
        if (!m_setup.modes.contains(mode))
            return false;
        m_setup.mode = mode;
        return true;
    }
    int setResolution(int dpi) override {
        m_log->add(QStringLiteral("resolution=%1").arg(dpi));
        const ResolutionSupport& support = m_setup.resolutions;
        if (support.isList() && !support.values.contains(dpi))
            return 0;
        m_setup.resolution = dpi;
        return dpi;
    }
    bool setArea(const QRectF& area) override {
        m_log->add(QStringLiteral("area=%1x%2").arg(area.width()).arg(area.height()));
        return true;
    }
    bool setOption(const QString& name, const QString& value) override {
        m_log->add(QStringLiteral("option %1=%2").arg(name, value));
        return false;
    }
    ScannedPage scanPage(const ScanControl& control) override {
        const int page = m_log->pagesStarted++;
        const bool feeder = isFeederSource(m_setup.source);
        const bool duplex = isDuplexSource(m_setup.source);
        if (feeder && m_sheetsLeft == 0 && !(duplex && m_backPending))
            return {PageStatus::NoDocuments, {}, QStringLiteral("Tarayıcıda belge yok")};
        control.report(0);
        if (page == m_setup.waitForCancelOnPage) {
            for (int waited = 0; waited < 10'000; ++waited) {
                if (control.isCancelled())
                    return {PageStatus::Cancelled, {}, QStringLiteral("Tarama iptal edildi")};
                control.report(0.5);
                QThread::msleep(1);
            }
            return {PageStatus::Failed, {}, QStringLiteral("nobody cancelled the scan")};
        }
        if (page == m_setup.failOnPage)
            return {m_setup.failure, {}, QStringLiteral("Tarayıcıda kağıt sıkıştı")};
        if (feeder) {
            if (duplex && m_backPending) {
                m_backPending = false;
            } else {
                --m_sheetsLeft;
                m_backPending = duplex;
            }
        }
        control.report(1);
        return {PageStatus::Scanned, fakePage(page), {}};
    }
    void endBatch() override { m_log->add(QStringLiteral("end")); }
    bool isResponding() override { return m_setup.responding; }

private:
    FakeScannerSetup m_setup;
    std::shared_ptr<FakeScannerLog> m_log;
    int m_sheetsLeft;
    bool m_backPending = false;
};

class FakeScannerBackend final : public ScannerBackend {
public:
    FakeScannerBackend(FakeScannerSetup setup, std::shared_ptr<FakeScannerLog> log)
        : m_setup(std::move(setup))
        , m_log(std::move(log)) {}

    QList<ScannerInfo> devices() override { return m_setup.devices; }
    std::unique_ptr<ScannerDevice> open(const QString& name, QString& error) override {
        if (!m_setup.opens) {
            error = QStringLiteral("Tarayıcı meşgul");
            return nullptr;
        }
        m_log->add(QStringLiteral("open ") + name);
        ++m_log->opened;
        return std::make_unique<FakeScannerDevice>(m_setup, m_log);
    }

private:
    FakeScannerSetup m_setup;
    std::shared_ptr<FakeScannerLog> m_log;
};

// A factory for ScannerThread; the log stays with the test.
inline ScannerBackendFactory fakeScannerFactory(const FakeScannerSetup& setup,
                                                std::shared_ptr<FakeScannerLog> log) {
    return [setup, log] { return std::make_unique<FakeScannerBackend>(setup, log); };
}

} // namespace vardelto::testing
