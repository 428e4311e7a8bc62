#pragma once

#include "fields/RecognitionContext.h"
#include "fields/SWord.h"
#include "fields/ShownRecord.h"
#include "ocr/OcrEngine.h"
#include "recognition/DocumentDecision.h"
#include "recognition/TCLayouts.h"

#include <QString>

namespace vardelto {

struct AppContext;
class PassRecords;

struct PageTimings {
    double engineLoadMs = 0; // 0 when the engine was already loaded
    double ocrMs = 0;
    double totalMs = 0;
};

// What one page gave: the page's own values beside the record, which lives in the shown record.
struct PageReading {
    QString fileName;
    QString KimlikAdi;
    int rotation = RT_NoRotation;
    double score = 0; // the identity card's layout score, 0 unless the scoring ran
    WordList words;
    QString plainText;
    PageTimings timings;
    QString status; // "Okuma tamamlandı.  Süre : …" and what the person must look at (faulty
                    // and doubtful fields, an expired document), or why nothing was read
    bool unreadable = false; // neither words nor a zone found: nothing was archived or saved
    bool kept = false;       // the page went into the record, and the record was saved
    bool notSaved = false;   // read into the record, but the person chose not to save it (the
                             // question about its faulty fields answered No): nothing kept
};

// Reads one page into the shown record: OCR, the page turned upright, archived, its kind decided
// and read, the clean-ups, the visitor and stay dates, the record saved. The window, the scanner
// and the command-line tool all come through here, so every reader works the same wherever the
// page comes from.
class RecognitionPass {
public:
    // records may be null: nothing is archived or saved. The decision's switches start as the
    // settings set them.
    RecognitionPass(AppContext& app, ShownRecord& record, OcrEngine& engine,
                    const TCLayouts& layouts, PassRecords* records = nullptr);

    // The window passes its "Otomatik Tanı" toggle; a program without a person to ask turns
    // the kind choice off. The OCR options of each call are used for the decision as well.
    void setDecisionOptions(const DecisionOptions& options) { m_decision = options; }
    const DecisionOptions& decisionOptions() const { return m_decision; }

    // The page in the record's IMAGE_TEMP, read onto the side shown. A page that gives no words
    // (a cut file, a blank or tiny image), or whose kind nobody decided, keeps and saves
    // nothing; the status says so.
    PageReading ImageOCRFillForm(const OcrOptions& options);

    // The same for an image file's first page or an image in memory.
    PageReading readFile(const QString& fileName, const OcrOptions& options);
    PageReading readImage(const QImage& image, const OcrOptions& options);

    ShownRecord& record() { return m_record; }
    PassRecords* records() { return m_records; }
    // What the page being read gave so far: its kind, words, text and resolution.
    RecognitionContext& page() { return m_page; }

private:
    // The end of a page read into the record: the stay dates and the save. False when the
    // person chose not to save it; its page then left the archive and waits in the record.
    bool finish();
    // Removes the page's archive file and its path from the record, for a save that failed.
    void unlinkArchivedPage();
    // What the person must look at after a read, for the status line: the faulty fields by
    // their captions, how many fields are doubtful and an expired document; empty when there is
    // nothing.
    QString warnings() const;
    // A page whose kind nobody decided: its archive file removed, its image shown, nothing
    // saved; the status says so.
    void keepNothing(PageReading& reading, bool ownRowBefore);
    // A Turkish card's back read onto the record of another guest (not the front read just
    // before): it joins that record only when the person says so, else it starts a new one.
    void placeBackOfAnotherCard(const QString& guest);
    // A page no reader took: its image is linked to the record it is saved with, which is never
    // the row of a record shown before it, unless the page is that record's missing back.
    void placeUnreadPage(bool ownRowBefore);

    AppContext& m_app;
    ShownRecord& m_record;
    OcrEngine& m_engine;
    PassRecords* m_records;
    DecisionOptions m_decision;
    const TCLayouts& m_layouts; // the Turkish identity card's, rebuilt by the screen step
    RecognitionContext m_page;
    bool m_frontJustRead = false; // the last page read was a Turkish card's front
};

} // namespace vardelto
