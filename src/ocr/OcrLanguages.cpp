/*
 * Turns the language setting into an ordered list of model names without duplicates, which the
 * engine joins with "+" when it loads; a name not in the table passes through unchanged.
 */
#include "ocr/OcrLanguages.h"

#include <QRegularExpression>

namespace vardelto {

namespace {

struct LanguageName {
    const char* name;
    const char* models; // "+"-separated, first is the main model
};

const LanguageName kLanguages[] = {
    {"Turkish", "tur"}, {"English", "eng"}, {"German", "deu"},    {"French", "fra"},
    {"Dutch", "nld"},   {"Italian", "ita"}, {"Spanish", "spa"},   {"Russian", "rus"},
    {"Arabic", "ara"},  {"Greek", "ell"},   {"Bulgarian", "bul"},
};

QString modelsForName(const QString& name) {
    for (const auto& language : kLanguages) {
        if (name.compare(QLatin1String(language.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(language.models);
    }
    return name; // already a model name such as "tur" or "tur+eng"
}

} // namespace

QStringList tesseractModelsForLanguage(const QString& languageSetting) {
    QStringList models;
    const auto names =
        languageSetting.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // One entry may hold several models: "English;tur+eng" gives eng, then tur, and the second
        // eng is dropped.
        for (const QString& model : modelsForName(name.trimmed()).split(QLatin1Char('+'))) {
            if (!model.isEmpty() && !models.contains(model))
                models << model;
        }
    }
    // A setting of nothing but separators and spaces, such as " ; ", ends up here, so the returned
    // list is never empty.
    if (models.isEmpty())
        models << QStringLiteral("tur");
    return models;
}

} // namespace vardelto
