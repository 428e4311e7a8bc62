#pragma once

#include "ocr/OcrEngine.h"

#include <QList>
#include <QRect>
#include <functional>

namespace vardelto::fake {

// An engine without models: pages read as the test sets them, regions by a function of the
// image and the region asked for. Every region request is kept, for the tests to inspect.
class FakeOcrEngine final : public OcrEngine {
public:
    struct RegionRequest {
        QImage image;
        QRect region;
    };

    void load() override { m_loaded = true; }
    bool isLoaded() const override { return m_loaded; }
    OcrPage recognizePage(const QImage&, const OcrOptions&) override { return page; }
    QString recognizeRegion(const QImage& image, const QRect& region, const OcrOptions&) override {
        requests.append({image, region});
        return regionText ? regionText(image, region) : QString();
    }

    OcrPage page;
    std::function<QString(const QImage&, const QRect&)> regionText;
    QList<RegionRequest> requests;

private:
    bool m_loaded = false;
};

} // namespace vardelto::fake
