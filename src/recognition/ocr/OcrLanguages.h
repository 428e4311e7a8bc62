#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// The recognition language setting names languages the way the desk knows them ("Turkish",
// "English", "Turkish,English"); the engine wants model names ("tur", "eng").
// "Turkish" brings English as second language, for the bilingual labels of documents.
QStringList tesseractModelsForLanguage(const QString& languageSetting);

} // namespace vardelto
