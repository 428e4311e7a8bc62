#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;

namespace vardelto {

struct AppContext;

// The window's skins: a Qt style with a palette of its own, by name, in a fixed order.
const QStringList& skinNames();

// The skin the window starts with.
inline const QString kBuiltInSkin = QStringLiteral("Blue");

// The skin in force; the built-in one until another is set.
QString currentSkin();

// Puts the skin in force for the whole application; false, and nothing changes, when there is
// no skin of that name.
bool setSkin(const QString& name);

// Whole days since 30 December 1899.
int dayNumber(const QDate& date);

// The position of the skin of the day among count skins.
int dailySkinIndex(const QDate& date, int count);

// The show step's appearance: fills the "Tema" list, chooses the skin of the day when
// "Hergun farkli Tema" is "1" (and says so through the returned flag) or else the one "Tema"
// names ("Blue" when missing, written back), and selects its name in the list (none when the
// name is not offered). Returns whether the daily change is on.
bool GorunumuAyarla(AppContext& app, QComboBox& skins, const QDate& today);

// "Tema" picked by hand: that skin at once, its name written to "Tema".
void mnuSkinsChange(AppContext& app, const QString& name);

// "Her Gün Yeni Bir Tema" clicked: the flag written; the skin changes at the next start.
void cbTemaClick(AppContext& app, bool on);

} // namespace vardelto
