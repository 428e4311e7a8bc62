#pragma once

#include "recognition/RecognitionPass.h"

#include <QList>
#include <functional>

namespace vardelto {

class ImageFrameReader;
class PageSources;

// The window's toggles a scan command follows.
struct ScanToggles {
    bool DosyadanSec = false;   // "&Dosyadan Seç": take the page from a picked image file
    bool KameradanTara = false; // "Kameradan Tara": take it from the camera
    bool SadeceKaydet = false;  // "Sadece Kaydet": keep the image without reading it
    bool HizliMod = true;       // "Hızlı Mod Aktif"
};

// The scan command and the other ways a page reaches the record: the pages of one
// acquisition are prepared and read one after another, the identity card's front may ask for its
// back, and a second program hands over image files.
class RecognitionDriver {
public:
    RecognitionDriver(AppContext& app, RecognitionPass& pass, PassRecords& records,
                      PageSources& sources);

    ScanToggles toggles;

    // What the window does around a pass; unset hooks do nothing.
    std::function<void()> sendRecordOn;       // "Otomatik Forma Gonder": the transfer, method 0
    std::function<void()> bringWindowToFront; // faulty card fields, a hand-over
    // Runs a command once the current pass has ended; by default right away.
    std::function<void(std::function<void()>)> afterPass;

    // "&Tara": a pass over the pages of param (an image file) or of the chosen source. Nothing
    // happens while a pass runs; false when no page arrived. Errors end the pass and reach the
    // caller; the in-progress flag is cleared however the pass ends.
    bool TaraAlgila(const QString& param = {});

    // "Tekrar &Oku": reads the stored front and back images again.
    void SadeceOCRYap();

    // A second program hands over an image path, marked ":ON:" (front) or ":ARKA:" (back) at
    // its start; a marker elsewhere is part of the file's name. True when a page was read and
    // kept with the saved record.
    bool KimlikTarandi(const QString& message);

    // The pages of the last pass, in order.
    const QList<PageReading>& lastPages() const { return m_pages; }

    // A pass is running: a second scan request meanwhile does nothing.
    bool TaramaYapiliyor() const { return m_TaramaYapiliyor; }

private:
    // The pages of param or the chosen source: scanner and camera pages in pages, a file's in
    // fileFrames.
    bool acquire(const QString& param, QList<QImage>& pages, ImageFrameReader& fileFrames);
    void readFrames(ImageFrameReader& frames);
    void readPage(QImage page);
    void SadeceKaydetStep();
    // What the identity card asks for after a pass: the window forward when key fields are
    // faulty, or the back, scanned by the command returned.
    std::function<void()> identityCardFollowUp();
    void deleteButtonData();

    AppContext& m_app;
    RecognitionPass& m_pass;
    PassRecords& m_records;
    PageSources& m_sources;
    QList<PageReading> m_pages;
    bool m_TaramaYapiliyor = false;
};

} // namespace vardelto
