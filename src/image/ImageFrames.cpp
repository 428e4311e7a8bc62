#include "image/ImageFrames.h"

#include "core/Errors.h"

#include <QFileInfo>
#include <QImageReader>

namespace vardelto {

QList<QImage> loadImageFrames(const QString& fileName, int limit) {
    if (!QFileInfo(fileName).isFile())
        Durdur(QStringLiteral("Resim dosyası bulunamadı: %1").arg(fileName));
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    int count = reader.imageCount(); // 0 when the format does not tell
    if (limit > 0 && (count <= 0 || count > limit))
        count = limit;
    QList<QImage> frames;
    do {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame);
    } while ((count <= 0 || frames.size() < count) && reader.jumpToNextImage());
    if (frames.isEmpty()) {
        Durdur(
            QStringLiteral("Resim dosyası okunamadı: %1 (%2)").arg(fileName, reader.errorString()));
    }
    return frames;
}

} // namespace vardelto
