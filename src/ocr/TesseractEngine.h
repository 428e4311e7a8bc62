#pragma once

#include "ocr/OcrEngine.h"

#include <QMutex>
#include <QStringList>
#include <memory>

struct Pix;

namespace vardelto {

struct PageGeometry;
struct Straightening;

// Tesseract 5 behind the engine interface. Two recognisers of the same models are kept once
// loaded: one reads pages, the other reads single lines to tell which way up a page lies while
// the first keeps the page's layout for the reading.
class TesseractEngine final : public OcrEngine {
public:
    TesseractEngine(QString tessdataFolder, QStringList models);
    ~TesseractEngine() override;

    void load() override;
    bool isLoaded() const override;
    void unload() override;
    OcrPage recognizePage(const QImage& image, const OcrOptions& options) override;
    QString recognizeRegion(const QImage& image, const QRect& region,
                            const OcrOptions& options) override;

    const QStringList& models() const { return m_models; }

private:
    struct Recognisers;

    void loadLocked();
    OcrPage readPage(const QImage& image, Pix* grey, const PageGeometry& geometry,
                     const OcrOptions& options);
    OcrPage readStraightened(const QImage& image, const Straightening& how,
                             const OcrOptions& options);

    QString m_tessdataFolder;
    QStringList m_models;
    std::unique_ptr<Recognisers> m_recognisers;
    mutable QMutex m_mutex;
};

} // namespace vardelto
