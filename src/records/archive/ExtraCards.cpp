#include "records/archive/ExtraCards.h"

#include "core/AtomicFile.h"
#include "core/Errors.h"
#include "core/LocalPath.h"
#include "core/PrivateFiles.h"
#include "core/SettingReader.h"
#include "records/archive/ArchiveFileName.h"
#include "records/archive/ImageArchive.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>

#include <cerrno>
#include <optional>

namespace vardelto {

namespace {

int listedRowOf(const RegisterTable& table, const QString& kimlikId) {
    const int key = registerColumnIndex(u"KIMLIKID");
    for (int i = 0; i < table.rowCount(); ++i) {
        const QVariant value = table.row(i).value(key);
        if (!value.isNull() && QString::number(value.toInt()) == kimlikId)
            return i;
    }
    return -1;
}

// The row to store into becomes the current one, as the list shows it.
void makeCurrent(RegisterTable& table, const QString& kimlikId) {
    if (kimlikId.isEmpty())
        Durdur(QStringLiteral("Ek kartlar için önce kimlik kaydedilmelidir."));
    if (!table.isOpen())
        Durdur(QStringLiteral("Kayıt listesi açık değil."));
    if (table.currentKimlikId() != kimlikId && !table.locate(kimlikId.toInt()))
        Durdur(QStringLiteral("Kayıt listede bulunamadı: %1").arg(kimlikId));
}

// A stored name written by a Windows desk ("C:\…") or a relative one would name a file in
// whatever folder the program was started from.
bool usableHere(const QString& path) {
    return !isWindowsPath(path) && QDir::isAbsolutePath(path);
}

struct CardFile {
    int card = 0;
    QString path;
    bool isNew = false;
    std::optional<QByteArray> before; // what the file held; none when there was no file
};

std::optional<QByteArray> contentOf(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        Durdur(QStringLiteral("Kart resmi okunamadı: %1 (%2)").arg(path, file.errorString()));
    return file.readAll();
}

// After the row could not be stored: the files get back what they held.
void putBack(const QList<CardFile>& files) {
    QList<FileContent> old;
    for (const CardFile& file : files) {
        if (file.before)
            old.append({file.path, *file.before});
        else
            QFile::remove(file.path);
    }
    writeFilesAtomically(old, nullptr);
}

// A name of this two-second step that is taken belongs to another guest's card.
[[noreturn]] void nameTaken(const QString& path) {
    Durdur(QStringLiteral("Kart resmi için dosya adı kullanımda: %1. Lütfen birkaç saniye sonra "
                          "tekrar deneyin.")
               .arg(path));
}

// New files are made owner-only first, which the whole write then keeps: a guest's payment card
// is nobody else's business on a shared desk computer. Making them also claims the names, so of
// two desks storing in one folder at one moment only one gets a name.
void claimNewNames(const QList<CardFile>& files) {
    QStringList made;
    for (const CardFile& file : files) {
        if (!file.isNew)
            continue;
        const int error = createPrivateFile(file.path);
        if (error != 0) {
            for (const QString& path : made)
                QFile::remove(path);
            if (error == EEXIST)
                nameTaken(file.path);
            Durdur(QStringLiteral("Kart resmi kaydedilemedi: %1 (%2)")
                       .arg(file.path, qt_error_string(error)));
        }
        made.append(file.path);
    }
}

} // namespace

QString extraCardColumn(int card) {
    return QStringLiteral("EKKART%1IMG").arg(card);
}

QString extraCardFolder(AppContext& ctx) {
    return readSettingText(ctx, SettingId::EkKartPath);
}

QString extraCardFileName(const QString& folder, int card, const QDateTime& moment) {
    return folder + QString::number(dosDateTime(moment)) + QLatin1Char('-') +
           QString::number(card) + QStringLiteral(".jpg");
}

ExtraCardPaths storedExtraCards(const RegisterTable& table, const QString& kimlikId) {
    ExtraCardPaths paths;
    const int row = kimlikId.isEmpty() ? -1 : listedRowOf(table, kimlikId);
    if (row < 0)
        return paths;
    for (int card = 1; card <= kExtraCardCount; ++card)
        paths[card - 1] =
            table.row(row).value(registerColumnIndex(extraCardColumn(card))).toString();
    return paths;
}

QImage loadExtraCard(const QString& path) {
    if (path.trimmed().isEmpty() || !usableHere(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read();
}

ExtraCardPaths storeExtraCards(AppContext& ctx, RegisterTable& table, const QString& kimlikId,
                               const ExtraCardImages& cards, const QDateTime& moment) {
    makeCurrent(table, kimlikId);
    const QString folder = extraCardFolder(ctx);
    if (!makePrivateFolder(folder))
        Durdur(QStringLiteral("Kart klasörü oluşturulamadı: %1").arg(folder));

    ExtraCardPaths stored;
    QList<CardFile> files;
    QList<FileContent> contents;
    for (int card = 1; card <= kExtraCardCount; ++card) {
        stored[card - 1] = table.value(extraCardColumn(card)).toString();
        const QImage& image = cards[card - 1];
        if (image.isNull())
            continue;
        CardFile file{card, stored[card - 1], false, std::nullopt};
        if (file.path.isEmpty()) {
            file.path = extraCardFileName(folder, card, moment);
            file.isNew = true;
            if (QFileInfo::exists(file.path))
                nameTaken(file.path);
        } else if (!usableHere(file.path)) {
            Durdur(QStringLiteral("%1. kartın kayıtlı yolu bu bilgisayarda kullanılamaz: %2. "
                                  "Sayfayı \"Sil\" ile boşaltıp tekrar kaydedin.")
                       .arg(card)
                       .arg(file.path));
        }
        file.before = contentOf(file.path);
        contents.append({file.path, archiveJpeg(image)});
        files.append(file);
    }
    if (files.isEmpty())
        return stored;

    claimNewNames(files);
    QString reason;
    if (!writeFilesAtomically(contents, &reason)) {
        putBack(files);
        Durdur(QStringLiteral("Kart resmi kaydedilemedi: %1").arg(reason));
    }
    try {
        table.edit();
        for (const CardFile& file : files) {
            if (file.isNew)
                table.setValue(extraCardColumn(file.card), file.path);
            stored[file.card - 1] = file.path;
        }
        table.post();
    } catch (const VardeltoError&) {
        table.cancel();
        putBack(files);
        throw;
    }
    return stored;
}

} // namespace vardelto
