/*
 * Builds the Tesseract engine from the settings: a folder search supplies the default path, the
 * stored setting decides the folder used, and the language setting becomes the model list.
 */
#include "ocr/OcrEngineLoader.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "ocr/OcrLanguages.h"
#include "ocr/TessdataLocator.h"

#include <QFileInfo>

namespace vardelto {

QString GetTessdataPath(AppContext& app) {
    const QString found = findTessdataFolder(app.home.root());
    if (found.isEmpty()) {
        Durdur(QStringLiteral("Tesseract Dil Dosyaları Yolu Hatalı Lütfen Düzeltiniz. "
                              "(tesseract-ocr-tur paketini kurunuz)"));
    }
    return readSettingText(app, SettingId::TessdataPath, found);
}

std::unique_ptr<TesseractEngine> OcrEngineOlustur(AppContext& app) {
    const QString folder = GetTessdataPath(app);
    // The setting can differ from the folder just found, so it is checked again. Only the folder
    // is tested here; a missing model stops the engine's load.
    if (!QFileInfo(folder).isDir()) {
        Durdur(folder + QStringLiteral(" Geçersiz Yol \nLütfen Tesseract OCR Kurunuz veya "
                                       "Dosya Yolunu Düzeltiniz."));
    }
    return std::make_unique<TesseractEngine>(
        folder, tesseractModelsForLanguage(app.settings.VarsayilanDil));
}

void UnloadSettings(OcrEngine& engine) {
    engine.unload();
}

} // namespace vardelto
