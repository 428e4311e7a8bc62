#include "records/archive/ImageArchive.h"

#include "core/AppContext.h"
#include "core/AtomicFile.h"
#include "core/Errors.h"
#include "core/PrivateFiles.h"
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

#include <cerrno>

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

void makeArchiveFolder(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!makePrivateFolder(folder))
        Durdur(QStringLiteral("Arşiv klasörü oluşturulamadı: %1").arg(folder));
}

void failedWrite(const QString& path, const QString& reason) {
    Durdur(QStringLiteral("Resim arşive kaydedilemedi: %1 (%2)").arg(path, reason));
}

void writeArchiveFile(const QString& path, const QByteArray& bytes) {
    makeArchiveFolder(path);
    // A new file is made owner-only first; the whole write then keeps that mode.
    const int made = createPrivateFile(path);
    if (made != 0 && made != EEXIST)
        failedWrite(path, qt_error_string(made));
    QString reason;
    if (!writeFileAtomically(path, bytes, &reason))
        failedWrite(path, reason);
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

// The archive name of the moment, made unique: the stamp counts in steps of two seconds, a
// duplex scan reads front and back well within one step, and other desks may save into the
// same folder at the same moment. A name already in the archive gets "_2", "_3", … before
// ".jpg". When the mode keeps files the name is taken by creating its file exclusively, so two
// writers can never both take it; the file is filled by the write that follows.
QString takeArchiveFileName(AppContext& ctx, const QDateTime& moment) {
    const QString name = archiveImageFileName(ctx, moment);
    const auto candidate = [&name](int n) {
        return n == 1 ? name : name.chopped(4) + QStringLiteral("_%1.jpg").arg(n);
    };
    if (modeInForce(ctx) == ResimKaydetmeSekli::ResmiSil) {
        int n = 1;
        while (QFileInfo::exists(candidate(n)))
            ++n;
        return candidate(n);
    }
    makeArchiveFolder(name);
    for (int n = 1;; ++n) {
        const int made = createPrivateFile(candidate(n));
        if (made == 0)
            return candidate(n);
        if (made != EEXIST)
            failedWrite(candidate(n), qt_error_string(made));
    }
}

// Writes image under a name just taken; a failed write gives the name back.
QString writeUnderNewName(AppContext& ctx, const QImage& image, const QDateTime& moment) {
    const QString path = takeArchiveFileName(ctx, moment);
    try {
        writeArchivedImage(ctx, image, path);
    } catch (const VardeltoError&) {
        if (modeInForce(ctx) != ResimKaydetmeSekli::ResmiSil)
            QFile::remove(path);
        throw;
    }
    return path;
}

} // namespace

QString ImageSave(AppContext& ctx, const ShownRecord& record, const QDateTime& moment) {
    return writeUnderNewName(ctx, record.IMAGE_ORJINAL, moment);
}

QByteArray archiveJpeg(const QImage& image) {
    return jpegOf(image);
}

QString ResmiKaydet(AppContext& ctx, const QImage& image, const QDateTime& moment) {
    return writeUnderNewName(ctx, image, moment);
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
