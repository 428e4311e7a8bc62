#pragma once

// A scan command wired as the program wires it: the real engine, the archive and a real SQLite
// register, pages from a scripted source or from files.
#include "core/Errors.h"
#include "definitions/FieldRulesWiring.h"
#include "recognition/DocumentKindNames.h"
#include "recognition/PageSources.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/ScreenSettings.h"
#include "records/archive/ArchiveImagesOnDisk.h"
#include "records/register/DataModuleCreate.h"
#include "records/register/PassRecordsInRegister.h"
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
        DataModuleCreate(app, *reg->module);
        EkranveEditAyarlari(app);
        installFieldRules(record.fields(), app);
        archive = std::make_unique<ArchiveImagesOnDisk>(app);
        keeping = std::make_unique<RecordKeeping>(app, *reg->module, record, archive.get());
        records = std::make_unique<PassRecordsInRegister>(app, *keeping);
        useEngine(testkit::sharedEngine());
    }

    void useEngine(OcrEngine& engine) {
        pass = std::make_unique<RecognitionPass>(*reg->app, record, engine, records.get());
        DecisionOptions decision = pass->decisionOptions();
        decision.OtomatikTaniFormu = false;
        pass->setDecisionOptions(decision);
        driver = std::make_unique<RecognitionDriver>(*reg->app, *pass, *records, sources);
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
    std::unique_ptr<ArchiveImagesOnDisk> archive;
    std::unique_ptr<RecordKeeping> keeping;
    std::unique_ptr<PassRecordsInRegister> records;
    std::unique_ptr<RecognitionPass> pass;
    FakeSources sources;
    std::unique_ptr<RecognitionDriver> driver;
    QMap<QString, QJsonObject> truths;
};

} // namespace vardelto::test
