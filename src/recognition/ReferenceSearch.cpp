/*
 * Compares the lines of one ini section with the page's recognised text and, on the first hit,
 * writes the kind, the reference and its position into the page; without a hit the page stays as
 * it was.
 */
#include "recognition/ReferenceSearch.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "definitions/DefinitionStore.h"
#include "fields/RecognitionContext.h"

namespace vardelto {

bool TanimliKimlikBul(AppContext& app, RecognitionContext& page, const QString& referenceFile) {
    const auto lines = app.ini.ReadSectionValues(referenceFile, kReferenceSection);
    for (const auto& [kind, reference] : lines) {
        // An empty reference is contained in every text, so a line without a value would otherwise
        // match any page.
        if (reference.isEmpty() || !page.plainText.contains(reference))
            continue;
        // Reset first, so that a reference split over two words does not keep the position of an
        // earlier match.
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
        if (readSettingFlag(app, SettingId::DebugAktif)) {
            app.dialogs.ShowMessage(QStringLiteral("Bulunan OzelKimlik : ") + kind +
                                    QStringLiteral(" Ref Alanı:") + reference +
                                    QStringLiteral(" Y1:") + QString::number(page.RefAlanY1));
        }
        return true;
    }
    return false;
}

} // namespace vardelto
