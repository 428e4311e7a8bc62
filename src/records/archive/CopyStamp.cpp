/*
 * Draws the copy text on images and writes record sides back to their archive files. All drawing
 * ends in drawStamp, which reports a bad position setting, makes the image fit for red paint and
 * places the text by copyStampPosition. Nothing here records that an image is stamped:
 * KopyadirDamgasiVur judges that by the switch alone.
 */
#include "records/archive/CopyStamp.h"

#include "core/AppContext.h"
#include "core/SettingKeys.h"
#include "core/SettingReader.h"
#include "core/SettingValues.h"
#include "fields/ShownRecord.h"
#include "records/archive/ImageArchive.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace vardelto {

namespace {

// The pixels per inch of the screen on which point sizes were always turned into pixels.
constexpr int kScreenDpi = 96;

QFont stampFont(double dpi) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // At 300 dpi, 100 points become 100 * 96 / 72 = 133 pixels. The minimum of 1 is there because
    // QFont rejects a pixel size of 0.
    font.setPixelSize(qMax(1, copyStampPointSize(dpi) * kScreenDpi / 72));
    return font;
}

// Only shows the message; copyStampPosition picks the fallback on its own. An empty text is a
// valid way to ask for one third and is not reported.
void reportUnusablePosition(AppContext& ctx) {
    const QString& text = ctx.settings.KopyadirYukseklik;
    if (!text.isEmpty() && !wholeNumber(text))
        ctx.dialogs.ShowMessage(notANumberMessage(settingKey(SettingId::KopyadirYukseklik), text,
                                                  QStringLiteral("resim yüksekliğinin üçte biri")));
}

// Grey and black-and-white scans would turn red into grey, and palette images cannot be painted.
bool holdsColour(const QImage& image) {
    // Grayscale16 has a depth of 16 and would otherwise pass as colour.
    return image.depth() > 8 && image.format() != QImage::Format_Grayscale16;
}

void drawStamp(AppContext& ctx, QImage& image) {
    if (image.isNull())
        return;
    reportUnusablePosition(ctx);
    if (!holdsColour(image))
        image.convertTo(QImage::Format_RGB888);
    const QString& text = ctx.settings.KOPYADIRStr;
    const QFont font = stampFont(ctx.settings.dpi);
    const QFontMetrics metrics(font);
    const QPoint topLeft = copyStampPosition(image.size(), metrics.horizontalAdvance(text),
                                             ctx.settings.KopyadirYukseklik);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::red);
    // drawText expects the baseline, so the ascent is added to the top edge.
    painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
}

void stampSide(AppContext& ctx, ShownRecord& record, RecordSide side) {
    // Drawn on a copy, so the record changes only through setImage.
    QImage image = side == RecordSide::Front ? record.IMAGE_ON() : record.IMAGE_ARKA();
    if (image.isNull())
        return;
    drawStamp(ctx, image);
    record.setImage(side, image);
}

void writeSide(AppContext& ctx, const ShownRecord& record, RecordSide side) {
    const bool front = side == RecordSide::Front;
    const QString path = record.fields().text(imagePathField(side));
    const QImage& image = front ? record.IMAGE_ON() : record.IMAGE_ARKA();
    if (!path.isEmpty() && !image.isNull())
        writeArchivedImage(ctx, image, path);
}

} // namespace

int copyStampPointSize(double dpi) {
    // The fraction is dropped: 200 dpi gives 66 points.
    return int(dpi * 50 / 150);
}

QPoint copyStampPosition(const QSize& imageSize, int textWidth, const QString& KopyadirYukseklik) {
    // Halving separately matters for odd sizes: width 1000 and text 301 give 500 - 150 = 350, not
    // 349. A text wider than the image gives a negative x.
    const int x = imageSize.width() / 2 - textWidth / 2;
    const std::optional<int> y = wholeNumber(KopyadirYukseklik);
    return {x, y.value_or(imageSize.height() / 3)};
}

void Kopyadiryaz(AppContext& ctx, QImage& image) {
    if (ctx.settings.KopyadirEtiketiGoster)
        drawStamp(ctx, image);
}

void Kopyadiryaz(AppContext& ctx, ShownRecord& record, RecordSide side) {
    if (ctx.settings.KopyadirEtiketiGoster)
        stampSide(ctx, record, side);
}

void KopyadirDamgasiVur(AppContext& ctx, ShownRecord& record) {
    // Calls stampSide directly, since Kopyadiryaz does nothing while the switch is off.
    if (!ctx.settings.KopyadirEtiketiGoster) {
        stampSide(ctx, record, RecordSide::Front);
        stampSide(ctx, record, RecordSide::Back);
    }
    // Both sides are written whatever the switch says. If the front write throws, the back is not
    // written.
    writeSide(ctx, record, RecordSide::Front);
    writeSide(ctx, record, RecordSide::Back);
}

} // namespace vardelto
