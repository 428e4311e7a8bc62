#pragma once

#include "fields/FieldSet.h"

#include <QImage>
#include <QObject>

namespace vardelto {

enum class RecordSide { Front, Back };

// The field holding the archive path of a side's image.
inline QStringView imagePathField(RecordSide side) {
    return side == RecordSide::Front ? u"EDIT_ONYUZ" : u"EDIT_ARKAYUZ";
}

// The record on the screen and what surrounds it: its fields, the page shown (front or back)
// and the document images. The window observes it; the logic works on it without a window.
class ShownRecord final : public QObject {
    Q_OBJECT

public:
    explicit ShownRecord(QObject* parent = nullptr);

    FieldSet& fields() { return m_fields; }
    const FieldSet& fields() const { return m_fields; }

    RecordSide activeSide() const { return m_side; }
    void showSide(RecordSide side);

    // The working image of the page being read, turned upright after OCR.
    QImage IMAGE_TEMP;
    // The working image as it was before OCR, turned with it: the one the archive keeps.
    QImage IMAGE_ORJINAL;

    const QImage& IMAGE_ON() const { return m_front; }
    const QImage& IMAGE_ARKA() const { return m_back; }
    void setImage(RecordSide side, const QImage& image);

    // The page of a side that was read into the record but taken out of the image archive
    // again, because the person chose not to save the reading: it goes into the archive when the
    // record is saved after all. A null image when there is none; emptied with the screen.
    const QImage& unarchivedPage(RecordSide side) const;
    void setUnarchivedPage(RecordSide side, const QImage& page);

    // A new record: every field and mark back to normal, both images empty, the front shown.
    void EkraniBosalt();

Q_SIGNALS:
    void sideChanged(vardelto::RecordSide side);
    void imageChanged(vardelto::RecordSide side);

private:
    FieldSet m_fields;
    RecordSide m_side = RecordSide::Front;
    QImage m_front;
    QImage m_back;
    QImage m_unarchivedFront;
    QImage m_unarchivedBack;
};

} // namespace vardelto
