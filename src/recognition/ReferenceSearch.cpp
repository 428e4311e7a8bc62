#include "recognition/ReferenceSearch.h"

#include "core/AppContext.h"
#include "records/SettingReader.h"

namespace vardelto {

bool TanimliKimlikBul(AppContext& app, const QString& referenceFile) {
    RecognitionContext& page = app.recognition;
    const auto lines =
        app.ini.ReadSectionValues(referenceFile, QStringLiteral("Kimlik Ref Alanlari"));
    for (const auto& [kind, reference] : lines) {
        if (reference.isEmpty() || !page.plainText.contains(reference))
            continue;
        page.RefAlanX1 = -1;
        page.RefAlanY1 = -1;
        for (const SWord& word : page.words) {
            if (word.text.contains(reference)) {
                page.RefAlanY1 = word.y1;
                page.RefAlanX1 = word.x1;
            }
        }
        page.KimlikAdi = kind;
        page.OzelKimlikRefAlan = reference;
        const QString debugShown =
            app.ini.ReadIniFile(QStringLiteral("Vardelto"), QStringLiteral("Gorunum"),
                                QStringLiteral("Debug Aktif"), QStringLiteral("0"));
        if (debugShown == QLatin1String("1")) {
            app.dialogs.ShowMessage(QStringLiteral("Bulunan OzelKimlik : ") + kind +
                                    QStringLiteral(" Ref Alanı:") + reference +
                                    QStringLiteral(" Y1:") + QString::number(page.RefAlanY1));
        }
        return true;
    }
    return false;
}

} // namespace vardelto
