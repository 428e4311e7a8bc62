/*
 * Builds the reading chain and caches its parts. driver() goes through pass(), so scans and direct
 * reads share one pass, one engine and the PassRecords chosen in the constructor. The members'
 * order in the class matters: destruction runs driver, pass, own engine, records, keeping, each
 * user before what it refers to.
 */
#include "app/ReadingPipeline.h"

#include "app/PassRecordsInRegister.h"
#include "core/Errors.h"
#include "ocr/OcrEngineLoader.h"
#include "ocr/TesseractEngine.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ScreenSettings.h"
#include "records/register/RecordKeeping.h"

namespace vardelto {

ReadingPipeline::ReadingPipeline(AppContext& app, ShownRecord& record, const PipelineParts& parts)
    : m_app(app)
    , m_record(record)
    , m_parts(parts)
    , m_archiveImages(app) {
    EkranveEditAyarlari();
    if (parts.module) {
        m_keeping = std::make_unique<RecordKeeping>(app, *parts.module, record, &m_archiveImages);
        m_records = std::make_unique<PassRecordsInRegister>(app, *m_keeping);
    } else {
        m_records = std::make_unique<PassRecordsNotKept>();
    }
}

// Defaulted here because the header only forward-declares types the unique_ptr members must
// delete.
ReadingPipeline::~ReadingPipeline() = default;

void ReadingPipeline::EkranveEditAyarlari() {
    vardelto::EkranveEditAyarlari(m_app, m_layouts);
}

RecognitionPass& ReadingPipeline::pass() {
    if (!m_pass) {
        OcrEngine* engine = m_parts.engine;
        if (!engine) {
            m_ownEngine = OcrEngineOlustur(m_app);
            engine = m_ownEngine.get();
        }
        m_pass =
            std::make_unique<RecognitionPass>(m_app, m_record, *engine, m_layouts, m_records.get());
        if (m_parts.nobodyToAsk) {
            DecisionOptions decision = m_pass->decisionOptions();
            decision.OtomatikTaniFormu = false;
            m_pass->setDecisionOptions(decision);
        }
    }
    return *m_pass;
}

RecognitionDriver& ReadingPipeline::driver() {
    if (!m_driver) {
        // Tested before pass() is called, so missing sources are reported ahead of any engine
        // trouble.
        if (!m_parts.sources)
            Durdur(QStringLiteral("Sayfa kaynağı olmadan tarama yapılamaz."));
        m_driver = std::make_unique<RecognitionDriver>(m_app, pass(), *m_records, *m_parts.sources);
    }
    return *m_driver;
}

} // namespace vardelto
