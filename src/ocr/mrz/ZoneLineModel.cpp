/*
 * Cuts one line out of a grey page, brings its characters to the height the model expects and has
 * Tesseract read it as a single line of text. Cropping and scaling need no shared state; loading
 * the model, recognising and clearing go through one reader shared by the whole process, so they
 * run under its mutex, one line after another. The reader is kept between calls, and so is a
 * failed load.
 */
#include "ocr/mrz/ZoneLineModel.h"

#include "ocr/LeptonicaPix.h"
#include "ocr/TesseractResults.h"
#include "ocr/mrz/OcrbGlyphs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <cmath>
#include <leptonica/allheaders.h>
#include <memory>
#include <tesseract/baseapi.h>

namespace vardelto::mrz {

namespace {

// Both the base name of the model's file and the language name Init looks up in the folder, so one
// constant serves the two.
const QString kModelName = QStringLiteral("mrz");

// The model was trained on line crops some 60 pixels tall, capitals of about 30 pixels with half
// a capital of paper above and below: the line is brought to that.
constexpr double kModelMarkHeight = 30.0;
constexpr double kMarginMarks = 0.5;

bool holdsModel(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(kModelName + QStringLiteral(".traineddata")));
}

struct LoadedModel {
    QMutex mutex;
    // Set before loading starts: after a failure api stays null and later calls return at once,
    // without searching the folders again.
    bool tried = false;
    std::unique_ptr<tesseract::TessBaseAPI> api;
};

LoadedModel& loadedModel() {
    static LoadedModel model;
    return model;
}

// Loads the model at the first call; null when it cannot.
tesseract::TessBaseAPI* modelLocked(LoadedModel& model) {
    if (model.tried)
        return model.api.get();
    model.tried = true;
    const QString folder = zoneLineModelFolder();
    if (folder.isEmpty())
        return nullptr;
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    const QByteArray path = QDir::toNativeSeparators(folder).toLocal8Bit();
    if (api->Init(path.constData(), kModelName.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0)
        return nullptr;
    api->SetVariable("debug_file", "/dev/null");
    api->SetVariable("tessedit_char_whitelist",
                     QByteArray(kZoneAlphabet.data(), kZoneAlphabet.size()).constData());
    api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    // Stored only once it is fully set up, so a non-null api can be used as it is.
    model.api = std::move(api);
    return model.api.get();
}

} // namespace

// The first folder that really holds the model file wins. The one relative to the program needs a
// QCoreApplication; without it only the two compiled-in folders are tried.
QString zoneLineModelFolder() {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../" VARDELTO_ZONE_MODEL_SUBDIR);
    candidates << QStringLiteral(VARDELTO_ZONE_MODEL_INSTALLED)
               << QStringLiteral(VARDELTO_ZONE_MODEL_BUILT);
    for (const QString& folder : candidates)
        if (holdsModel(folder))
            return QDir(folder).absolutePath();
    return {};
}

QString readLineWithModel(Pix* grey, const QRect& lineBox, double markHeight) {
    if (!grey || lineBox.isEmpty() || markHeight <= 0)
        return {};
    // In page pixels, before scaling: marks 20 pixels tall get a margin of 10, and the factor 30 /
    // 20 then makes that marks of 30 and a margin of 15.
    const int margin = int(std::ceil(kMarginMarks * markHeight));
    const QRect area =
        lineBox.adjusted(-margin, -margin, margin, margin)
            .intersected(QRect(0, 0, int(pixGetWidth(grey)), int(pixGetHeight(grey))));
    if (area.isEmpty())
        return {};
    BOX* box = boxCreate(area.x(), area.y(), area.width(), area.height());
    const PixPtr crop(pixClipRectangle(grey, box, nullptr));
    boxDestroy(&box);
    if (!crop)
        return {};
    const PixPtr line = scaled(crop.get(), kModelMarkHeight / markHeight);

    LoadedModel& model = loadedModel();
    // Held until the text is taken and the reader cleared, since the reader works on one image at
    // a time.
    QMutexLocker lock(&model.mutex);
    tesseract::TessBaseAPI* api = modelLocked(model);
    if (!api)
        return {};
    api->SetImage(line.get());
    QString text;
    if (api->Recognize(nullptr) == 0)
        text = takeTesseractText(api->GetUTF8Text());
    // Drops the image and its results but keeps the loaded model for the next line.
    api->Clear();
    // Blanks go too, so a character's index in the result need not be its cell on the line.
    text.removeIf([](QChar c) { return !kZoneAlphabet.contains(c); });
    return text;
}

} // namespace vardelto::mrz
