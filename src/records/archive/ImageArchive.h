#pragma once

#include "core/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace vardelto {

struct AppContext;
class ShownRecord;

// How document images are archived: "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)" of
// section "Resim", held by the settings record as ResimKaydetmeMetodu. "1" plain JPEG, "2" JPEG
// encrypted (ArchiveCipher.h), "3" or any other text: nothing is kept, but the path is still
// named and stored with the record.
enum class ResimKaydetmeSekli { Normal, Sifreli, ResmiSil };
ResimKaydetmeSekli saveModeOf(const QString& ResimKaydetmeMetodu);

// JPEG quality of archived images: document print stays sharp at about a fifth of the size of
// quality 100.
inline constexpr int kArchiveJpegQuality = 85;
// The image encoded as JPEG at that quality; VardeltoError when it cannot be encoded.
QByteArray archiveJpeg(const QImage& image);

// Every write of an archived image goes through here and follows the save mode in force. A
// missing folder is created first, with all its parents: the dated folder of a new day is
// needed when the program runs past midnight, and an archive moved by hand should not stop
// the desk. Files are replaced whole (written beside, then renamed), so an image rewritten with
// the copy stamp is never left half written. A folder that cannot be made or a file that
// cannot be written throws VardeltoError; the read that caused it stops there.
void writeArchivedImage(AppContext& ctx, const QImage& image, const QString& path);
// The encrypting branch, whatever the mode: the JPEG encrypted under the pass phrase setting.
void EncriptAndSaveImage(AppContext& ctx, const QImage& image, const QString& path);

// The read pass's archive step: names the file of this moment and writes IMAGE_ORJINAL (the page
// as prepared for reading, turned upright) there. Returns the name, which the pass keeps as
// SavedImageFileName.
QString ImageSave(AppContext& ctx, const ShownRecord& record,
                  const QDateTime& moment = Clock::now());
// The save-only path (a document only kept, not read): names a file in the same way, writes
// image there and returns the name.
QString ResmiKaydet(AppContext& ctx, const QImage& image, const QDateTime& moment = Clock::now());

// An archived image read by the save mode in force, whatever mode wrote it: a null image when
// the file does not exist or the mode keeps no images. A file that cannot be read or is not an
// image under the mode (a plain image read as encrypted, another pass phrase) throws
// VardeltoError with a text that says so.
QImage LoadImage(AppContext& ctx, const QString& path);
// The decrypting branch, whatever the mode; also a null image for a missing file.
QImage DecryptAndLoadImage(AppContext& ctx, const QString& path);

} // namespace vardelto
