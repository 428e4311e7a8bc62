/*
 * Settles the kind of a page when a person picks it or when it stays unknown. The list of kinds is
 * built anew for each question, so a definition taught just before can be picked. The answer lands
 * in KimlikAdi, which the placement code reads.
 */
#include "definitions/KindChoice.h"

#include "core/AppContext.h"
#include "definitions/DefinitionStore.h"
#include "fields/DocumentKindNames.h"
#include "fields/ImagePlacement.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"

namespace vardelto {

QStringList choosableKinds(AppContext& app) {
    return QStringList{kKimlikOnYuz, kKimlikArkaYuz, kPasaport, kTanimsiz} +
           DefinitionStore(app).definitionNames();
}

bool KimlikAdiSorOgren(AppContext& app, RecognitionContext& page, const ShownRecord& record) {
    // Cleared before the question, so "Vazgeç" leaves no kind from earlier behind.
    page.clearDocument();
    DocumentKindQuestion question;
    question.kinds = choosableKinds(app);
    question.preselected = kTanimsiz;
    question.page = record.IMAGE_TEMP;
    question.freeText = false;
    const std::optional<QString> chosen = app.dialogs.chooseDocumentKind(question);
    if (!chosen)
        return false;
    page.KimlikAdi = *chosen;
    return true;
}

bool TanimsizYerlestir(AppContext& app, RecognitionContext& page, ShownRecord& record) {
    page.KimlikAdi = kTanimsiz;
    ResmiYerlestir(app, page, record);
    return false;
}

} // namespace vardelto
