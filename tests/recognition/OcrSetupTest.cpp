/*
 * Checks how the recogniser's models are named, found and loaded. The language setting is turned
 * into model names, a tessdata folder counts once it holds a model file, and the folder found is
 * kept in the INI file, where an edited entry takes precedence. The tests work in temporary
 * folders with empty files for models, so load() is called only where it must fail.
 */
#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/IniStore.h"
#include "ocr/OcrEngineLoader.h"
#include "ocr/OcrLanguages.h"
#include "ocr/TessdataLocator.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Makes the missing folders and an empty file. A failed ASSERT leaves only this helper, not the
// test that called it.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(OcrLanguages, NamesTheModelsOfTheLanguageSetting) {
    // Names are matched whatever their case, comma, semicolon and plus all part them, and model
    // codes such as deu pass through unchanged.
    const std::pair<QString, QStringList> cases[] = {
        {"Turkish", {"tur"}},
        {"turkish", {"tur"}},
        {"English", {"eng"}},
        {"Turkish,English", {"tur", "eng"}},
        {"German; French", {"deu", "fra"}},
        {"tur+eng", {"tur", "eng"}},
        {"deu", {"deu"}},
        {"", {"tur"}},
    };
    for (const auto& [setting, models] : cases)
        EXPECT_EQ(tesseractModelsForLanguage(setting), models) << setting.toStdString();
}

TEST(TessdataLocator, TakesTheFirstFolderHoldingModelsAndNamesMissingOnes) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // An empty tessdata folder in the data folder does not count; one with a model does.
    QDir(home.path()).mkpath("tessdata");
    // Asks only that the empty folder is not taken, not what is found in its place.
    EXPECT_NE(findTessdataFolder(home.path()), QDir(home.path()).filePath("tessdata"));
    touch(home.filePath("tessdata/tur.traineddata"));
    EXPECT_EQ(findTessdataFolder(home.path()), QDir(home.path()).filePath("tessdata"));

    // The missing models come back in the order they were asked for.
    EXPECT_EQ(missingModels(home.filePath("tessdata"), {"tur", "eng", "deu"}),
              (QStringList{"eng", "deu"}));
    EXPECT_TRUE(missingModels(home.filePath("tessdata"), {"tur"}).isEmpty());
}

TEST(OcrEngineLoader, WritesTheFoundFolderAndHonoursAnEditedOne) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    touch(home.filePath("tessdata/tur.traineddata"));
    RecordingDialogs dialogs;
    NullStatusSink status;
    AppContext app(DataFolder(home.path()), dialogs, status);
    app.settings.VarsayilanDil = "Turkish";

    EXPECT_EQ(GetTessdataPath(app), home.filePath("tessdata"));
    // The fallback "-" would come back if the folder found had not been written to the file.
    EXPECT_EQ(app.ini.ReadIniFile("Vardelto", "Sistem", "Tessdata Path", "-"),
              home.filePath("tessdata"));

    touch(home.filePath("other/eng.traineddata"));
    app.ini.WriteIniFile("Vardelto", "Sistem", "Tessdata Path", home.filePath("other"));
    EXPECT_EQ(GetTessdataPath(app), home.filePath("other"));
    // The models follow the language setting and not the folder's content: tur is named although
    // only eng lies there, so making the engine does not yet need the model files.
    EXPECT_EQ(OcrEngineOlustur(app)->models(), QStringList{"tur"});

    // The good tessdata folder still exists, but a wrong entry must raise an error and not be
    // quietly replaced by a search.
    app.ini.WriteIniFile("Vardelto", "Sistem", "Tessdata Path", home.filePath("gone"));
    try {
        OcrEngineOlustur(app);
        FAIL() << "a folder that does not exist must stop the reading";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().startsWith(home.filePath("gone") + " Geçersiz Yol"))
            << error.text().toStdString();
    }
}

TEST(OcrEngineLoader, AMissingLanguageModelGivesATurkishMessage) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    touch(home.filePath("tessdata/tur.traineddata"));
    // The file for tur is there, so the message has to name xyz, the one that is missing.
    TesseractEngine engine(home.filePath("tessdata"), {"tur", "xyz"});
    try {
        engine.load();
        FAIL() << "loading without the xyz model must fail";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().startsWith("OCR dil modeli bulunamadı: xyz"))
            << error.text().toStdString();
        EXPECT_TRUE(error.text().contains("tesseract-ocr-xyz")) << error.text().toStdString();
    }
    // A failed load must not leave the engine looking ready.
    EXPECT_FALSE(engine.isLoaded());
}
