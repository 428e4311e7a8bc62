#include "records/archive/ImageArchive.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/ShownRecord.h"
#include "records/archive/ArchiveCipher.h"
#include "records/archive/ArchiveFileName.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace vardelto {

namespace {

ResimKaydetmeSekli modeInForce(const AppContext& ctx) {
    return saveModeOf(ctx.settings.ResimKaydetmeMetodu);
}

QString passPhrase(AppContext& ctx) {
    return readSettingText(ctx, SettingId::ResimSifrelemeAnahtari);
}

QByteArray jpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kArchiveJpegQuality);
    if (!writer.write(image))
        Durdur(QStringLiteral("Resim JPEG olarak kodlanamadı: %1").arg(writer.errorString()));
    return bytes;
}

void writeArchiveFile(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        Durdur(QStringLiteral("Arşiv klasörü oluşturulamadı: %1").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Durdur(QStringLiteral("Resim arşive kaydedilemedi: %1 (%2)").arg(path, file.errorString()));
}

QByteArray readArchiveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Durdur(QStringLiteral("Arşiv resmi okunamadı: %1 (%2)").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Durdur(QStringLiteral("Arşiv resmi okunamadı: %1 (%2)").arg(path, file.errorString()));
    return bytes;
}

// format empty: whatever image format the bytes hold.
QImage decoded(QByteArray bytes, const char* format) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

bool startsLikeJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF");
}

} // namespace

ResimKaydetmeSekli saveModeOf(const QString& ResimKaydetmeMetodu) {
    if (ResimKaydetmeMetodu == QLatin1String("1"))
        return ResimKaydetmeSekli::Normal;
    if (ResimKaydetmeMetodu == QLatin1String("2"))
        return ResimKaydetmeSekli::Sifreli;
    return ResimKaydetmeSekli::ResmiSil;
}

void writeArchivedImage(AppContext& ctx, const QImage& image, const QString& path) {
    switch (modeInForce(ctx)) {
    case ResimKaydetmeSekli::Normal:
        writeArchiveFile(path, jpegOf(image));
        break;
    case ResimKaydetmeSekli::Sifreli:
        EncriptAndSaveImage(ctx, image, path);
        break;
    case ResimKaydetmeSekli::ResmiSil:
        break;
    }
}

void EncriptAndSaveImage(AppContext& ctx, const QImage& image, const QString& path) {
    writeArchiveFile(path, encryptArchiveBytes(jpegOf(image), passPhrase(ctx)));
}

namespace {

// The archive name of the moment, made unique: the stamp counts in steps of two seconds, and a
// duplex scan reads front and back well within one step. Taking the plain name would write the
// back over the front's file, so a name already in the archive gets "_2", "_3", … before ".jpg".
QString freeArchiveFileName(AppContext& ctx, const QDateTime& moment) {
    const QString name = archiveImageFileName(ctx, moment);
    QString candidate = name;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = name.chopped(4) + QStringLiteral("_%1.jpg").arg(n);
    return candidate;
}

} // namespace

QString ImageSave(AppContext& ctx, const ShownRecord& record, const QDateTime& moment) {
    const QString name = freeArchiveFileName(ctx, moment);
    writeArchivedImage(ctx, record.IMAGE_ORJINAL, name);
    return name;
}

QString ResmiKaydet(AppContext& ctx, const QImage& image, const QDateTime& moment) {
    const QString path = freeArchiveFileName(ctx, moment);
    writeArchivedImage(ctx, image, path);
    return path;
}

QImage LoadImage(AppContext& ctx, const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    switch (modeInForce(ctx)) {
    case ResimKaydetmeSekli::Normal: {
        const QImage image = decoded(readArchiveFile(path), "");
        if (image.isNull())
            Durdur(QStringLiteral("Arşiv resmi açılamadı: %1. Dosya bir resim değil; şifreli "
                                  "kaydedilmiş olabilir.")
                       .arg(path));
        return image;
    }
    case ResimKaydetmeSekli::Sifreli:
        return DecryptAndLoadImage(ctx, path);
    case ResimKaydetmeSekli::ResmiSil:
        break;
    }
    return {};
}

QImage DecryptAndLoadImage(AppContext& ctx, const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    const QByteArray jpeg = decryptArchiveBytes(readArchiveFile(path), passPhrase(ctx));
    // Checked first, so that a plain file does not fill the log with the decoder's complaints.
    const QImage image = startsLikeJpeg(jpeg) ? decoded(jpeg, "jpeg") : QImage();
    if (image.isNull())
        Durdur(QStringLiteral("Şifreli arşiv resmi çözülemedi: %1. Dosya şifresiz ya da başka "
                              "bir anahtarla kaydedilmiş olabilir.")
                   .arg(path));
    return image;
}

} // namespace vardelto
