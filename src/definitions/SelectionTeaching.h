#pragma once

#include "fields/ShownRecord.h"
#include "ocr/OcrEngine.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace vardelto {

struct AppContext;
struct RecognitionContext;

// Teaching a definition by selection ("Form Tanıt"): a rectangle drawn on a page's image is read
// into the field it is dropped on and, while teaching, stored in standard units as that field's
// region of the definition being taught (KimlikAdi of the page). Dropped on the reference box
// "ERef", it becomes the reference area and, when the person agrees, the box's text the
// definition's reference text.
class SelectionTeaching {
public:
    SelectionTeaching(AppContext& app, RecognitionContext& page, ShownRecord& record);

    bool isTeaching() const { return m_teaching; }
    // "Form Tanıt" went down or up. Down: the person names the definition to teach, a listed one
    // or a new name ("Vazgeç" keeps KimlikAdi). Up: KimlikAdi is emptied.
    void bbTanitClick(bool down);

    // A selection drawn on a side's image, in pixels of that image. One without a right and
    // bottom edge is no selection. The selected part becomes the working image (also written to
    // temp/selection.tiff) and SelCor its rectangle in standard units.
    void selectionChanged(RecordSide side, const QRect& selection);

    // The last selection's rectangle text, waiting to be taught; empty when none.
    const QString& SelCor() const { return m_SelCor; }
    const QImage& selectionImage() const { return m_selectionImage; }

    // The selection dropped on an edit box: its text is read ("Kelime Algılanamadı" when there is
    // none) and returned. A field of the record (fieldName) gets it, the birth date is put in
    // order, and while teaching the region is stored (teachRegion). An edit box that is no field
    // (empty fieldName) is the caller's to fill; nothing is stored for it.
    QString dropOnField(const QString& fieldName, OcrEngine& engine, const OcrOptions& options);

    // The region step of a drop: SelCor stored under fieldName in the definition being taught
    // (named first when none is), then forgotten. Nothing happens unless teaching with a
    // selection waiting, nor for an empty fieldName.
    void teachRegion(const QString& fieldName);

private:
    AppContext& m_app;
    RecognitionContext& m_page;
    ShownRecord& m_record;
    bool m_teaching = false;
    QString m_SelCor;
    QImage m_selectionImage;
};

} // namespace vardelto
