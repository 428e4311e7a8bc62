#pragma once

// A scan command wired as the program wires it: the real engine, the archive and a real SQLite
// register, pages from a scripted source or from files.
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/Errors.h"
#include "fields/DocumentKindNames.h"
#include "fields/FieldRulesWiring.h"
#include "recognition/PageSources.h"
#include "recognition/RecognitionDriver.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterTestSupport.h"
#include "testkit/GeneratedPages.h"

#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vardelto::test {

// A scanner that delivers pages given beforehand, or asks for a second scan while it works.
class FakeSources final : public PageSources {
public:
    QList<QImage> pages;
    std::function<void()> whileScanning;
    int scans = 0;

    bool fromScanner(QList<QImage>& out) override {
        ++scans;
        if (whileScanning)
            whileScanning();
        out = pages;
        return !out.isEmpty();
    }
    bool fromCamera(QList<QImage>&) override { return false; }
    bool fromPickedFile(ImageFrameReader&) override { return false; }
};

// An engine that fails, as a missing model or a broken page would.
class FailingEngine final : public OcrEngine {
public:
    void load() override {}
    bool isLoaded() const override { return true; }
    OcrPage recognizePage(const QImage&, const OcrOptions&) override {
        Durdur(QStringLiteral("OCR işlemi başarısız oldu."));
    }
    QString recognizeRegion(const QImage&, const QRect&, const OcrOptions&) override { return {}; }
};

class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reg = std::make_unique<TestRegister>(Backend::SQLite);
        AppContext& app = *reg->app;
        DataModuleCreate(app, reg->module.get());
        installFieldRules(record.fields(), app);
        useEngine(testkit::sharedEngine());
    }

    void useEngine(OcrEngine& engine, PageSources* from = nullptr) {
        pipeline = std::make_unique<ReadingPipeline>(
            *reg->app, record,
            PipelineParts{reg->module.get(), from ? from : &sources, &engine, true});
        keeping = pipeline->keeping();
        records = &pipeline->records();
        pass = &pipeline->pass();
        driver = &pipeline->driver();
    }

    QString savedPage(const QString& kind, quint32 seed, int clockwise = 0) {
        const auto page =
            testkit::generatedPage(kind, seed, 300, docgen::Degradation{0, 0, 0, 0, clockwise});
        const QString path = reg->folder.filePath(
            QStringLiteral("sayfa-%1-%2.png").arg(docgen::kindSlug(kind)).arg(seed));
        EXPECT_TRUE(docgen::saveDocument(page, path, path + ".json"));
        truths[path] = page.truth;
        return path;
    }
    QString field(const char* name) { return record.fields().text(QString::fromLatin1(name)); }
    int shownId() { return field("EDIT_KIMLIKID").toInt(); }

    std::unique_ptr<TestRegister> reg;
    ShownRecord record;
    FakeSources sources;
    std::unique_ptr<ReadingPipeline> pipeline;
    RecordKeeping* keeping = nullptr; // the pipeline's parts
    PassRecords* records = nullptr;
    RecognitionPass* pass = nullptr;
    RecognitionDriver* driver = nullptr;
    QMap<QString, QJsonObject> truths;
};

} // namespace vardelto::test
