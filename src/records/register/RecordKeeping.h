#pragma once

#include "fields/ShortDateFormat.h"
#include "records/register/ListQuery.h"

#include <QImage>
#include <QList>
#include <QString>

namespace vardelto {

struct AppContext;
class RegisterModule;
class RegisterTable;
class ShownRecord;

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
    // row it came from.
    void SBKaydetClick();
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
    // enough, then checks the fields.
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
    void reopenQuietly();
    // Dates of the edit boxes: the program's own form with the separator in force.
    ShortDateFormat dateFormat() const;

    AppContext& m_app;
    RegisterModule& m_module;
    ShownRecord& m_record;
    ArchiveImages* m_archive;
    ListState m_list;
    QList<FilterBarItem> m_filterItems;
};

} // namespace vardelto
