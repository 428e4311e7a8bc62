#pragma once

#include "ocr/OcrEngine.h"

#include <QList>
#include <QRect>
#include <functional>

namespace vardelto::fake {

// An engine without models: pages read as the test sets them, regions by a function of the
// image and the region asked for. Every region request is kept, for the tests to inspect, and
// every page is shown to pageRead when it is set.
class FakeOcrEngine final : public OcrEngine {
public:
    struct RegionRequest {
        QImage image;
        QRect region;
    };

    void load() override { m_loaded = true; }
    bool isLoaded() const override { return m_loaded; }
    void unload() override {
        m_loaded = false;
        if (unloaded)
            unloaded();
    }
    OcrPage recognizePage(const QImage& image, const OcrOptions&) override {
        if (pageRead)
            pageRead(image);
        return page;
    }
    QString recognizeRegion(const QImage& image, const QRect& region, const OcrOptions&) override {
        requests.append({image, region});
        return regionText ? regionText(image, region) : QString();
    }

    OcrPage page;
    std::function<void(const QImage&)> pageRead;
    std::function<void()> unloaded;
    std::function<QString(const QImage&, const QRect&)> regionText;
    QList<RegionRequest> requests;

private:
    bool m_loaded = false;
};

} // namespace vardelto::fake
