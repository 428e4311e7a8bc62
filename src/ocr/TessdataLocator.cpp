/*
 * Finds the folder of Tesseract models by trying candidate paths in order, and tells which models
 * of a list a folder lacks.
 */
#include "ocr/TessdataLocator.h"

#include <QDir>
#include <QFileInfo>

namespace vardelto {

namespace {

QString modelFile(const QString& folder, const QString& model) {
    return QDir(folder).filePath(model + QStringLiteral(".traineddata"));
}

} // namespace

QStringList tessdataCandidates(const QString& dataFolder) {
    QStringList candidates;
    if (!dataFolder.isEmpty())
        candidates << QDir(dataFolder).filePath(QStringLiteral("tessdata"));
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    // The variable may name the tessdata folder itself or its parent, so both are tried.
    if (!prefix.isEmpty())
        candidates << prefix << QDir(prefix).filePath(QStringLiteral("tessdata"));
    candidates << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata")
               << QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata")
               << QStringLiteral("/usr/share/tessdata")
               << QStringLiteral("/usr/local/share/tessdata");
    return candidates;
}

QString findTessdataFolder(const QString& dataFolder) {
    for (const QString& folder : tessdataCandidates(dataFolder)) {
        const QDir dir(folder);
        // An existing folder without models is passed over, so it cannot hide a later one. One
        // model of whatever language is enough.
        if (dir.exists() &&
            !dir.entryList({QStringLiteral("*.traineddata")}, QDir::Files).isEmpty())
            return dir.absolutePath();
    }
    return {};
}

// Keeps the order of the list: the engine's error message takes its package hint from the first
// missing name.
QStringList missingModels(const QString& folder, const QStringList& models) {
    QStringList missing;
    for (const QString& model : models) {
        if (!QFileInfo::exists(modelFile(folder, model)))
            missing << model;
    }
    return missing;
}

} // namespace vardelto
