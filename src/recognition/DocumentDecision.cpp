#include "recognition/DocumentDecision.h"

#include "core/AppContext.h"
#include "recognition/ReferenceSearch.h"
#include "recognition/ShownRecord.h"
#include "recognition/zone/PassportReader.h"
#include "recognition/zone/ZoneCardReader.h"
#include "recognition/zone/ZoneReadingOptions.h"

namespace vardelto {

bool decideAndReadDocument(AppContext& app, ShownRecord& record) {
    app.recognition.KimlikAdi.clear();
    const ZoneReadingOptions options = zoneReadingOptions(app);
    if (PasaportIseYerlestir(app, record, options))
        return true;
    const QString& zoneCards = app.settings.BarkodluKimlikTanimIni;
    if (TanimliKimlikBul(app, zoneCards)) {
        BarkodluKimlikYerlestir(app, record, options, zoneCards);
        return true;
    }
    return false;
}

} // namespace vardelto
