// Speed of the image archive: the encrypted format against plain AES-256-CBC of the same bytes
// (the baseline, measured in the same run), and the archive write and load of a 300-dpi page,
// plain against encrypted. Prints figures; never fails on a time. --short: 1 MiB and one run of
// each.
#include "OffscreenBench.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "docgen/DocGen.h"
#include "records/SettingsLoad.h"
#include "records/archive/ArchiveCipher.h"
#include "records/archive/ImageArchive.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

// Used for both encryption and decryption in cipherFigures, so the decrypt timing works on data
// made with the same phrase.
const QString kPhrase = QStringLiteral("bluefinchor_velk");

// Counts decimal megabytes: 16,777,216 bytes in 20 ms give 16.78 / 0.02, about 839 MB/s.
double megabytesPerSecond(qsizetype bytes, double ms) {
    return bytes / 1e6 / (ms / 1e3);
}

// The baseline: one EVP call of AES-256-CBC without padding over the whole blocks.
QByteArray plainCbc(const QByteArray& data) {
    // cipherFigures throws the ciphertext away, so the key and the initialisation vector only need
    // the lengths AES-256-CBC takes, 32 and 16 bytes.
    static const unsigned char key[32] = {1};
    static const unsigned char iv[16] = {2};
    QByteArray out(data.size(), Qt::Uninitialized);
    // The context is made and freed inside the call, so each timed run pays for the key setup as
    // well as for the encryption.
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_CIPHER_CTX_set_padding(context, 0);
    // Only whole blocks go in, because padding is off: of 1,000,003 bytes 1,000,000 are encrypted,
    // and the last 3 bytes of the output stay unset. The length is cast to int, which limits the
    // input to less than 2 GiB.
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(data.constData()),
                      int(data.size() - data.size() % 16));
    EVP_CIPHER_CTX_free(context);
    return out;
}

QByteArray randomBytes(qsizetype size) {
    // The fixed seed gives the same sequence on every run, so figures of separate runs are for the
    // same input.
    QRandomGenerator random(42);
    QByteArray bytes(size, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void cipherFigures(const char* name, const QByteArray& data, int runs) {
    const double baseline = medianMs(runs, [&] { plainCbc(data); });
    QByteArray encrypted;
    // Keeps the result of the last run, which the decrypt timing below needs as its input; the two
    // measurements cannot change places.
    const double encrypt = medianMs(runs, [&] { encrypted = encryptArchiveBytes(data, kPhrase); });
    const double decrypt = medianMs(runs, [&] { decryptArchiveBytes(encrypted, kPhrase); });
    // Every rate is based on the size of the plain data, decryption included. The last figure
    // divides times, so 1.20 means the archive format took 20 % longer than the baseline.
    std::printf("%-28s %9.2f MB  encrypt %7.0f MB/s  decrypt %7.0f MB/s  plain CBC %7.0f MB/s"
                "  (encrypt/CBC time %.2f)\n",
                name, data.size() / 1e6, megabytesPerSecond(data.size(), encrypt),
                megabytesPerSecond(data.size(), decrypt), megabytesPerSecond(data.size(), baseline),
                encrypt / baseline);
}

// A passport data page scanned on an A4 flatbed at 300 dpi.
QImage a4Scan(const QImage& document) {
    // A4 is 210 x 297 mm; at 300 dpi that is 210 / 25.4 * 300 = 2480 by 3508 pixels.
    QImage page(2480, 3508, QImage::Format_RGB888);
    page.fill(QColor(250, 250, 248));
    QPainter painter(&page);
    painter.drawImage(200, 200, document);
    // Painting has to end before the image is changed further and returned, or the painter would
    // still be active on it.
    painter.end();
    page.setDotsPerMeterX(document.dotsPerMeterX());
    page.setDotsPerMeterY(document.dotsPerMeterY());
    return page;
}

// Times the JPEG encoding alone, then writing and loading in each save method. Both methods use
// the same path, so each load must directly follow the writes of its own method. The save method
// stays at "2" on return; the next call sets "1" again before it writes.
void archiveFigures(AppContext& ctx, const char* name, const QImage& image, int runs) {
    const QString path = ctx.home.path(QStringLiteral("Archive/bench.jpg"));
    QByteArray jpeg;
    // Encodes into memory at the archive's own quality, which shows how much of the write times
    // below is encoding rather than file work or encryption.
    const double encode = medianMs(runs, [&] {
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(kArchiveJpegQuality);
        writer.write(image);
    });
    ctx.settings.ResimKaydetmeMetodu = QStringLiteral("1");
    const double writePlain = medianMs(runs, [&] { writeArchivedImage(ctx, image, path); });
    const double loadPlain = medianMs(runs, [&] { LoadImage(ctx, path); });
    ctx.settings.ResimKaydetmeMetodu = QStringLiteral("2");
    const double writeEncrypted = medianMs(runs, [&] { writeArchivedImage(ctx, image, path); });
    const double loadEncrypted = medianMs(runs, [&] { LoadImage(ctx, path); });
    // The size is read from disk after the last write, so it is that of the encrypted file.
    std::printf("%-28s %5d x %-5d JPEG %7.0f kB  encode %6.1f ms\n", name, image.width(),
                image.height(), QFileInfo(path).size() / 1e3, encode);
    std::printf("%-28s write plain %6.1f ms  encrypted %6.1f ms (x%.3f)   load plain %6.1f ms  "
                "encrypted %6.1f ms (x%.3f)\n",
                "", writePlain, writeEncrypted, writeEncrypted / writePlain, loadPlain,
                loadEncrypted, loadEncrypted / loadPlain);
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv, bench::OffscreenBench::OcrThreads::AsTheyAre);
    const bool shortRun = start.shortRun();
    // The full counts passed in are odd, so the element spreadOf picks at size / 2 is the true
    // middle: index 7 of 15 sorted times.
    const auto runs = [shortRun](int full) { return shortRun ? 1 : full; };

    // Declared before the context, so the temporary folder is removed only after the context that
    // works in it is gone.
    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext ctx(DataFolder(folder.path()), dialogs, status);
    InidenAyarlariOku(ctx, {});

    docgen::DocumentSpec request;
    request.kindName = QStringLiteral("PASAPORT");
    request.dpi = 300;
    request.person = docgen::samplePerson(7);
    const QImage passport = docgen::generate(request).image;
    const QImage page = a4Scan(passport);

    std::printf("Encrypted archive format against one plain AES-256-CBC call (median of runs)\n");
    if (shortRun)
        cipherFigures("1 MiB of random bytes", randomBytes(1 << 20), 1);
    else
        cipherFigures("16 MiB of random bytes", randomBytes(16 << 20), 9);
    // Not a multiple of 16 (remainder 3), so this size also measures a last block that is not
    // full.
    cipherFigures("1,000,003 bytes", randomBytes(1000003), runs(31));
    std::printf("\nArchive write (JPEG quality %d, file replaced whole) and load, 300 dpi\n",
                kArchiveJpegQuality);
    archiveFigures(ctx, "passport data page", passport, runs(15));
    archiveFigures(ctx, "A4 flatbed page", page, runs(7));
    return 0;
}
