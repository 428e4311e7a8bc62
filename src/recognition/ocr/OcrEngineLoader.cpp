/*
 * Builds the Tesseract engine from a data folder and the models for a language setting. The search
 * under the home root comes first and must succeed, even though the path finally used is the one
 * the ini store returns.
 */
#include "recognition/ocr/OcrEngineLoader.h"

#include "core/Errors.h"
#include "recognition/ocr/OcrLanguages.h"
#include "recognition/ocr/TessdataLocator.h"
#include "records/IniStore.h"

#include <QFileInfo>

namespace vardelto {

QString GetTessdataPath(IniStore& ini, const DataFolder& home) {
    const QString found = findTessdataFolder(home.root());
    if (found.isEmpty()) {
        Durdur(QStringLiteral("Tesseract Dil Dosyaları Yolu Hatalı Lütfen Düzeltiniz. "
                              "(tesseract-ocr-tur paketini kurunuz)"));
    }
    return ini.ReadIniFile(QStringLiteral("Vardelto"), QStringLiteral("Sistem"),
                           QStringLiteral("Tessdata Path"), found);
}

std::unique_ptr<TesseractEngine> OcrEngineOlustur(IniStore& ini, const DataFolder& home,
                                                  const QString& languageSetting) {
    const QString folder = GetTessdataPath(ini, home);
    // The path came through the ini store, not straight from the search, so it is checked once
    // more before the engine is built on it.
    if (!QFileInfo(folder).isDir()) {
        Durdur(folder + QStringLiteral(" Geçersiz Yol \nLütfen Tesseract OCR Kurunuz veya "
                                       "Dosya Yolunu Düzeltiniz."));
    }
    return std::make_unique<TesseractEngine>(folder, tesseractModelsForLanguage(languageSetting));
}

} // namespace vardelto
