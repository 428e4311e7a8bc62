#include "definitions/KindChoice.h"

#include "core/AppContext.h"
#include "definitions/DefinitionStore.h"
#include "recognition/DocumentKindNames.h"
#include "recognition/ImagePlacement.h"
#include "recognition/ShownRecord.h"

namespace vardelto {

QStringList choosableKinds(AppContext& app) {
    return QStringList{kKimlikOnYuz, kKimlikArkaYuz, kPasaport, kTanimsiz} +
           DefinitionStore(app).definitionNames();
}

bool KimlikAdiSorOgren(AppContext& app, const ShownRecord& record) {
    app.recognition.clearDocument();
    DocumentKindQuestion question;
    question.kinds = choosableKinds(app);
    question.preselected = kTanimsiz;
    question.page = record.IMAGE_TEMP;
    question.freeText = false;
    const std::optional<QString> chosen = app.dialogs.chooseDocumentKind(question);
    if (!chosen)
        return false;
    app.recognition.KimlikAdi = *chosen;
    return true;
}

bool TanimsizYerlestir(AppContext& app, ShownRecord& record) {
    app.recognition.KimlikAdi = kTanimsiz;
    ResmiYerlestir(app, record);
    return false;
}

} // namespace vardelto
