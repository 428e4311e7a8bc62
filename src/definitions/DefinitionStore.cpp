/*
 * Reads and writes the taught definitions through the context's ini object; only a reference to
 * the context is kept, so it must outlive the store. Regions live in the file that
 * settings.KimlikTanimIni names, one section per definition, while reference texts and fixed
 * values go to kSettingsFile. The path is taken from the settings at each call, so a store can be
 * made on the spot wherever one is needed.
 */
#include "definitions/DefinitionStore.h"

#include "core/AppContext.h"
#include "core/SettingKeys.h"

namespace vardelto {

namespace {

// The fixed values have a section of their own: "TC-ON" looks in "TC-ON KIMLIK DEFAULTS".
QString defaultsSection(const QString& definition) {
    return definition + QStringLiteral(" KIMLIK DEFAULTS");
}

QString documentTypeFromName(const QString& definition) {
    // Only the first dash counts: "TC-ON-2" gives "TC", and "-X" gives an empty text.
    const qsizetype dash = definition.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : definition.left(dash);
}

} // namespace

DefinitionStore::DefinitionStore(AppContext& app)
    : m_app(app) {}

QStringList DefinitionStore::definitionNames() const {
    return m_app.ini.ReadSections(m_app.settings.KimlikTanimIni);
}

QList<QPair<QString, QString>> DefinitionStore::entries(const QString& definition) const {
    return m_app.ini.ReadSectionValues(m_app.settings.KimlikTanimIni, definition);
}

QString DefinitionStore::referenceAreaText(const QString& definition) const {
    for (const auto& [key, value] : entries(definition)) {
        // The first match wins.
        if (key.compare(kReferenceAreaKey, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

StandardRect DefinitionStore::referenceArea(const QString& definition) const {
    return parseStandardRect(referenceAreaText(definition));
}

void DefinitionStore::writeRegion(const QString& definition, const QString& key,
                                  const StandardRect& rect) {
    m_app.ini.WriteIniFile(m_app.settings.KimlikTanimIni, definition, key, standardRectText(rect));
}

void DefinitionStore::writeReferenceText(const QString& definition, const QString& text) {
    m_app.ini.WriteIniFile(kSettingsFile, kReferenceSection, definition, text);
}

QString DefinitionStore::fixedValue(const QString& definition, DefinitionDefault which) {
    if (which == DefinitionDefault::BelgeTipi) {
        return m_app.ini.ReadIniFile(kSettingsFile, defaultsSection(definition),
                                     QStringLiteral("BELGE TIPI"),
                                     documentTypeFromName(definition));
    }
    return m_app.ini.ReadIniFile(kSettingsFile, defaultsSection(definition),
                                 QStringLiteral("UYRUK"), QStringLiteral("TUR"));
}

} // namespace vardelto
