#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace vardelto {

struct AppContext;
class ShownRecord;
enum class RecordSide;

// The copy stamp ("KOPYADIR", it is a copy) drawn across document images. Its text, position
// and switch are the settings record's KOPYADIRStr, KopyadirYukseklik and KopyadirEtiketiGoster;
// its size follows the settings record's dpi (the scan resolution in force).

// Draws the stamp on image itself, so it is saved with the image from then on. Nothing happens
// for a null image or while the switch is off. The text is red, on a transparent background,
// its size the whole part of dpi x 50 / 150 points (100 points at 300 dpi). Points become
// pixels at 96 per inch, as on the desk's screen where the stamp was always drawn, whatever
// resolution the image file records, so the stamp covers the same share of any page. The text's
// top-left corner is at x = width / 2 - textWidth / 2 (each halved in whole numbers) and y =
// KopyadirYukseklik, or height / 3 when that is empty. A position that is not a whole number
// is shown as a faulty setting and one third of the height is used: it used to fail every
// read at the stamp, before the record was saved.
void Kopyadiryaz(AppContext& ctx, QImage& image);
// The same on one side of the shown record, whose window then redraws that side.
void Kopyadiryaz(AppContext& ctx, ShownRecord& record, RecordSide side);

// Where Kopyadiryaz puts the text's top-left corner on an image of this size for a text of
// this width; the y of an unusable position is one third of the height.
QPoint copyStampPosition(const QSize& imageSize, int textWidth, const QString& KopyadirYukseklik);
// The stamp's font size in points for a scan resolution.
int copyStampPointSize(double dpi);

// After a transfer: stamps the record's front and back images (when the switch is on they
// carry the stamp already) and writes each over its archived file, named by EDIT_ONYUZ and
// EDIT_ARKAYUZ, by the save mode. A side with no path or no image is left alone: writing an
// empty image would destroy the archived one. Write failures throw VardeltoError.
void KopyadirDamgasiVur(AppContext& ctx, ShownRecord& record);

} // namespace vardelto
