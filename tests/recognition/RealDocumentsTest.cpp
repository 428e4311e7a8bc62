// Public specimen images of real passports, cards and visas read through the program's own
// pipeline: what must hold on them, whatever the reader's accuracy of the day.
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "recognition/RecognitionPass.h"
#include "recognition/zone/ZoneText.h"
#include "support/RecordingDialogs.h"
#include "testkit/GeneratedPages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vardelto;

namespace {

const QString kFolder = QStringLiteral(VARDELTO_SHARED_FIXTURES "/real-documents");

struct RealPage {
    QString file;
    QString format; // TD1, TD2, TD3, MRVA, MRVB or none
    QString kind;   // what the pass decided, empty for nothing
    bool zoneLineRead = false;
    int rotation = RT_NoRotation;
};

class RealDocuments : public ::testing::Test {
protected:
    // Every image is read once for all the checks.
    static void SetUpTestSuite() {
        QFile truth(kFolder + QStringLiteral("/truth.json"));
        if (!truth.open(QIODevice::ReadOnly))
            return;
        QTemporaryDir folder;
        RecordingDialogs dialogs;
        NullStatusSink status;
        AppContext app(DataFolder(folder.path()), dialogs, status);
        DataModuleCreate(app, nullptr);
        ShownRecord record;
        ReadingPipeline pipeline(app, record,
                                 PipelineParts{nullptr, nullptr, &testkit::sharedEngine(), true});
        RecognitionPass& pass = pipeline.pass();
        s_pages = std::make_unique<std::vector<RealPage>>();
        for (const QJsonValue& entry : QJsonDocument::fromJson(truth.readAll()).array()) {
            const QJsonObject image = entry.toObject();
            RealPage page{image.value("file").toString(),
                          image.value("format").toString(),
                          {},
                          false,
                          RT_NoRotation};
            record.EkraniBosalt();
            const PageReading reading = pass.readFile(kFolder + u'/' + page.file, OcrOptions{true});
            page.kind = reading.KimlikAdi;
            page.zoneLineRead = holdsZoneLine(reading.words);
            page.rotation = reading.rotation;
            s_pages->push_back(page);
        }
    }
    static void TearDownTestSuite() { s_pages.reset(); }

    void SetUp() override {
        if (!s_pages)
            GTEST_SKIP() << "no specimen images at " << kFolder.toStdString();
        ASSERT_GT(s_pages->size(), 30u);
    }

    static std::unique_ptr<std::vector<RealPage>> s_pages;
};

std::unique_ptr<std::vector<RealPage>> RealDocuments::s_pages;

} // namespace

TEST_F(RealDocuments, APageWithoutAZoneGivesNoZoneAndNoKind) {
    int pages = 0;
    for (const RealPage& page : *s_pages) {
        if (page.format != u"none")
            continue;
        ++pages;
        EXPECT_FALSE(page.zoneLineRead) << page.file.toStdString();
        EXPECT_TRUE(page.kind.isEmpty())
            << page.file.toStdString() << ": " << page.kind.toStdString();
    }
    EXPECT_GE(pages, 1);
}

// Every specimen stands upright as a person sees it: a page with a zone is read the way its zone
// stands and never turned.
TEST_F(RealDocuments, APageWithAZoneComesOutUpright) {
    int pages = 0;
    for (const RealPage& page : *s_pages) {
        if (page.format == u"none")
            continue;
        ++pages;
        EXPECT_EQ(page.rotation, RT_NoRotation) << page.file.toStdString();
    }
    EXPECT_GE(pages, 30);
}
