#pragma once

#include <QImage>
#include <QString>

namespace vardelto {

class ShownRecord;

// What a recognition pass asks of the image archive and the register. The program keeps every
// page and record; a reading that only looks (the command-line tool without --save) keeps
// nothing.
class PassRecords {
public:
    virtual ~PassRecords() = default;
    // Names the archive file of the page just read, writes the record's IMAGE_ORJINAL there by
    // the save mode and returns the name (also kept as SavedImageFileName).
    virtual QString ImageSave(ShownRecord& record) = 0;
    // Removes the archive file ImageSave wrote for a page that is not kept after all.
    virtual void ImageDiscard(const QString& path) = 0;
    // Writes an image that is only kept, not read, and returns its archive name.
    virtual QString ResmiKaydet(const QImage& image) = 0;
    // "Kaydet": saves the shown record into the register; with askAboutFaults a record with
    // faulty fields is saved only when the person says so. False when it was not saved: the
    // person said No, and the pages of the record must leave the archive again.
    virtual bool SBKaydetClick(bool askAboutFaults) = 0;
    // "Temizle": a new record on the screen.
    virtual void EkraniBosalt(ShownRecord& record) = 0;
};

// Keeps nothing: no archive file, no register row.
class PassRecordsNotKept final : public PassRecords {
public:
    QString ImageSave(ShownRecord&) override { return {}; }
    void ImageDiscard(const QString&) override {}
    QString ResmiKaydet(const QImage&) override { return {}; }
    bool SBKaydetClick(bool) override { return true; }
    void EkraniBosalt(ShownRecord& record) override;
};

} // namespace vardelto
