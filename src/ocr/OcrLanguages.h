#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// The recognition language setting names languages the way the desk knows them ("Turkish",
// "English", "Turkish,English"); the engine wants model names ("tur", "eng").
// "Turkish" is the Turkish model alone: with English as a second model Tesseract reads
// Turkish names worse (ŞEYMA becomes SEYMA) and a third slower, while the Turkish model reads
// the English labels of documents well.
QStringList tesseractModelsForLanguage(const QString& languageSetting);

} // namespace vardelto
