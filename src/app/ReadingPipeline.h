#pragma once

#include "recognition/TCLayouts.h"
#include "records/archive/ArchiveImagesOnDisk.h"

#include <memory>

namespace vardelto {

struct AppContext;
class OcrEngine;
class PageSources;
class PassRecords;
class RecognitionDriver;
class RecognitionPass;
class RecordKeeping;
class RegisterModule;
class ShownRecord;

// What a caller brings to the reading pipeline; what it leaves out the pipeline does without.
struct PipelineParts {
    RegisterModule* module = nullptr; // null: no page is archived and no record saved
    PageSources* sources = nullptr;   // where scans take their pages; needed by driver()
    OcrEngine* engine = nullptr;      // null: the program's own engine, made at the first use
    bool nobodyToAsk = false; // a page of no known kind is left unread instead of asked about
};

// The chain that reads pages into the shown record, assembled in this one place for the window,
// the command-line tool, tests and benchmarks: the keeping of pages and records (image archive
// and register, or nothing), the OCR engine, the recognition pass with the identity card's
// layouts from the screen step, and the scan command's driver. The engine, the pass and the
// driver are made at their first use, so a missing OCR installation is reported by the command
// that needs it, not at start. Everything given must outlive the pipeline.
class ReadingPipeline {
public:
    ReadingPipeline(AppContext& app, ShownRecord& record, const PipelineParts& parts = {});
    ~ReadingPipeline();

    // The screen step: the card layouts built again from the settings.
    void EkranveEditAyarlari();

    // The register side of the window; null without a register.
    RecordKeeping* keeping() { return m_keeping.get(); }
    PassRecords& records() { return *m_records; }
    const TCLayouts& layouts() const { return m_layouts; }

    RecognitionPass& pass();
    RecognitionDriver& driver();

private:
    AppContext& m_app;
    ShownRecord& m_record;
    PipelineParts m_parts;
    TCLayouts m_layouts;
    ArchiveImagesOnDisk m_archiveImages;
    std::unique_ptr<RecordKeeping> m_keeping;
    std::unique_ptr<PassRecords> m_records;
    std::unique_ptr<OcrEngine> m_ownEngine;
    std::unique_ptr<RecognitionPass> m_pass;
    std::unique_ptr<RecognitionDriver> m_driver;
};

} // namespace vardelto
