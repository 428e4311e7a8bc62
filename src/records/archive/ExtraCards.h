#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>

namespace vardelto {

struct AppContext;
class RegisterTable;

// Up to five further cards a guest hands over (a credit card, a company card), kept as JPEG
// files in the card folder and named in the row's columns EKKART1IMG … EKKART5IMG.
inline constexpr int kExtraCardCount = 5;
using ExtraCardImages = std::array<QImage, kExtraCardCount>;
using ExtraCardPaths = std::array<QString, kExtraCardCount>;

// The column of card (1 to 5): "EKKART1IMG" ….
QString extraCardColumn(int card);

// The card folder, "Common"/"EkKartPath" read now (ends in "/").
QString extraCardFolder(AppContext& ctx);

// A new card file: folder + the moment packed as a DOS date-time (signed decimal) + "-" + card
// + ".jpg". Card 1 stored on 15 May 2014 at 07:17:20 gives "1152334378-1.jpg".
QString extraCardFileName(const QString& folder, int card, const QDateTime& moment);

// The card paths stored in the row with key kimlikId, as the list holds it; all empty when the
// row is not listed.
ExtraCardPaths storedExtraCards(const RegisterTable& table, const QString& kimlikId);

// A stored card's image; a null image for an empty path or a file that is missing or holds no
// readable image (the page then shows nothing and a store leaves that card as it was).
QImage loadExtraCard(const QString& path);

// "Oku && Kaydet": every card that has an image is written as JPEG under the name its column
// holds, or a new name of this moment when it is empty, and the names go into the row with key
// kimlikId. A card without an image is skipped: its column and its file stay as they were.
// Either all of it happens or nothing: VardeltoError, with the register and the card files as
// they were, when there is no such row, a file cannot be written or the row cannot be stored.
// Returns the paths now stored.
ExtraCardPaths storeExtraCards(AppContext& ctx, RegisterTable& table, const QString& kimlikId,
                               const ExtraCardImages& cards,
                               const QDateTime& moment = Clock::now());

} // namespace vardelto
