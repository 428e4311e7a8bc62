#pragma once

#include "fields/ShortDateFormat.h"
#include "fields/ShownRecord.h"
#include "records/register/ListQuery.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vardelto {

struct AppContext;
class RegisterModule;
class RegisterTable;

// What showing a listed row needs from the image archive.
class ArchiveImages {
public:
    virtual ~ArchiveImages() = default;
    // The archived image at path, read as the save mode in force says; a null image when
    // there is nothing to show. May raise an error, which leaves the view empty.
    virtual QImage loadImage(const QString& path) = 0;
    // Draws the copy stamp on an image when the stamp is switched on.
    virtual void Kopyadiryaz(QImage& image) = 0;
};

// Saving the shown record into the register, the list and its commands: the register side of
// the main window, working on the shown record so it runs without a window. It installs the
// row events of TKIMLIK (new row, before storing, before and after opening).
class RecordKeeping {
public:
    // archive may be null: listed rows are then shown without their images. Made after the
    // settings load: the room question and the fault colouring start as the settings say.
    RecordKeeping(AppContext& app, RegisterModule& module, ShownRecord& record,
                  ArchiveImages* archive = nullptr);

    // The list's controls.
    ListState& list() { return m_list; }
    // The grid's filter items set by the last open of the list.
    const QList<FilterBarItem>& filterItems() const { return m_filterItems; }

    // "Kaydet" (also the end of every read): saves the shown record as a new row or over the
    // row it came from, with the evidence of its fields and a page whose archiving waited for
    // the save (ShownRecord::unarchivedPage). A record with a faulty field that holds a value
    // (or whose fault the reading found) is saved only after the question "N alan hatalı: …
    // Yine de kaydedilsin mi?" was answered Yes, asked once for the same faults of the same
    // record; faults that are only empty fields are no question. Not asked when
    // "Hatali Alanli Kaydi Kaydetmeden Once Sor"
    // is off, or askAboutFaults is false (a page kept without reading it). False when nothing
    // was stored: the person said No (the register and the archive stay as they were), or the
    // list could not be opened.
    bool SBKaydetClick(bool askAboutFaults = true);
    // Asks for the room number when it is empty and "OdaNo Sor" is on.
    void BosIseOdaNosunuSor();
    // Puts TKIMLIK into inserting or editing for the shown record; false when the list cannot
    // be opened. A failure reopens the list, starts a new row and is passed on.
    bool TableInsertOrEdit();
    // Copies the fields into the row by the column rule, stores it and shows its number.
    void EditleriKaydet();

    // Closes and reopens the list with the statement of the list's controls.
    void KimlikCloseOpen();
    // "Listele": on the local register the screen is cleared first.
    void btnListeleClick();
    // Entering the grid: opens the list with the open-and-repair step when it is closed.
    void enterGrid();

    // Shows the current listed row as the shown record, with its images while they are young
    // enough and the evidence its fields were saved with, then checks the fields.
    void KaydiGoster();
    // "Kaydı Sil / Geri Al": marks the current row deleted, or restores it, after asking.
    void KayitSilveyaGeriAl();
    // "Çıkış Tarih Belirle": stamps the current row's departure moment, after asking.
    void btncikisClick();
    // "Ayrıldı İşaretle": a visitor still inside gets today's exit date and time.
    void Ayrld1Click();
    // "Temizle": a new record on the screen. listedRows is what the grid shows after its own
    // filter (-1: every listed row).
    void EkraniBosalt(int listedRows = -1);

    // "Seçili Tarayıcı : … Çözünürlük : …", then the row counts when the list is open.
    QString scannerStatus() const;
    QString listStatus(int listedRows) const;

    // The room number typed at the last save's question; emptied right after use.
    QString GirilenOdaNo;

private:
    void TKIMLIKNewRecord(RegisterTable& t);
    void TKIMLIKBeforePost(RegisterTable& t);
    ListStatement TKIMLIKBeforeOpen() const;
    void TKIMLIKAfterOpen(RegisterTable& t);
    // Stores the row being edited; on failure asks "… Close & Open ?" and passes the error on.
    int postOrAsk();
    // Whether the record may be saved with these faulty fields: none, the question off, said
    // Yes now or before for the same faults of this record. A No is said on the status line.
    bool faultsAccepted(const QStringList& faulty);
    // Puts the pages that wait for the archive into it and their names into the path fields;
    // the sides done.
    QList<RecordSide> archiveWaitingPages();
    // A save that failed: the pages archived for it leave the archive and the record again.
    void takeBackArchivedPages(const QList<RecordSide>& sides);
    void reopenQuietly();
    // Dates of the edit boxes: the program's own form with the separator in force.
    ShortDateFormat dateFormat() const;

    AppContext& m_app;
    RegisterModule& m_module;
    ShownRecord& m_record;
    ArchiveImages* m_archive;
    ListState m_list;
    QList<FilterBarItem> m_filterItems;
    // The faulty fields the person accepted for the record with this number (or that it was
    // stored with), so the question is not asked again for them.
    std::optional<QString> m_acceptedRecord;
    QStringList m_acceptedFaults;
};

} // namespace vardelto
