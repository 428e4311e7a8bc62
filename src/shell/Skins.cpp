/*
 * Turns a skin name into a palette over the Fusion style, applies both to the whole application
 * and remembers the name in one function-local string. Start-up and a pick by hand both go through
 * setSkin, which refuses names outside the fixed list. At show time a stored flag decides whether
 * the name comes from the date or from the stored setting. The pick by hand writes the name
 * setting; the daily check box writes the flag.
 */
#include "shell/Skins.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>

namespace vardelto {

namespace {

// skinPalette fills these by position, so a change of order here must be made there too.
struct SkinColours {
    QColor window, base, alternate, button, text, highlight, highlightedText;
};

QPalette paletteOf(const SkinColours& c) {
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.alternate);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.text);
    palette.setColor(QPalette::ToolTipBase, c.base);
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    // Light text needs a darker placeholder: the 0xe0 grey of "Black" has lightness 224, above
    // 128, and a factor below 100 makes lighter() darken.
    palette.setColor(QPalette::PlaceholderText,
                     c.text.lighter(c.text.lightness() > 128 ? 70 : 250));
    return palette;
}

// The palette of a skin; "Classic" is the style's own.
QPalette skinPalette(const QString& name, const QStyle& style) {
    if (name == QLatin1String("Blue"))
        return paletteOf({QColor(0xdc, 0xe6, 0xf4), Qt::white, QColor(0xee, 0xf3, 0xfa),
                          QColor(0xc5, 0xd5, 0xea), Qt::black, QColor(0x3a, 0x6e, 0xa5),
                          Qt::white});
    if (name == QLatin1String("Silver"))
        return paletteOf({QColor(0xe8, 0xe8, 0xec), Qt::white, QColor(0xf2, 0xf2, 0xf4),
                          QColor(0xd4, 0xd4, 0xd8), Qt::black, QColor(0x7a, 0x7a, 0x85),
                          Qt::white});
    if (name == QLatin1String("Black"))
        return paletteOf({QColor(0x2b, 0x2b, 0x2b), QColor(0x1e, 0x1e, 0x1e),
                          QColor(0x26, 0x26, 0x26), QColor(0x3a, 0x3a, 0x3a),
                          QColor(0xe0, 0xe0, 0xe0), QColor(0x5a, 0x8f, 0xd6), Qt::white});
    if (name == QLatin1String("Green"))
        return paletteOf({QColor(0xe3, 0xef, 0xe0), Qt::white, QColor(0xf0, 0xf7, 0xee),
                          QColor(0xc9, 0xe0, 0xc3), Qt::black, QColor(0x3f, 0x7f, 0x3a),
                          Qt::white});
    return style.standardPalette();
}

// Handed out by reference, so setSkin can assign through it; the built-in name is set at the first
// call.
QString& skinInForce() {
    static QString name = kBuiltInSkin;
    return name;
}

} // namespace

// The order counts: the daily choice is a position in this list, so moving a name changes which
// skin a date gets.
const QStringList& skinNames() {
    static const QStringList names = {QStringLiteral("Blue"), QStringLiteral("Silver"),
                                      QStringLiteral("Black"), QStringLiteral("Green"),
                                      QStringLiteral("Classic")};
    return names;
}

QString currentSkin() {
    return skinInForce();
}

bool setSkin(const QString& name) {
    if (!skinNames().contains(name))
        return false;
    // Every skin draws with Fusion, the one style that follows a palette everywhere.
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!style)
        return false;
    // The application takes ownership of the style, which is therefore still alive when the next
    // line asks it for a palette. The palette follows the style so that the skin's colours have
    // the last word.
    QApplication::setStyle(style);
    QApplication::setPalette(skinPalette(name, *style));
    skinInForce() = name;
    return true;
}

int dayNumber(const QDate& date) {
    return int(QDate(1899, 12, 30).daysTo(date));
}

// 1 January 2024 is day 45292; with five skins the remainder is 2, the third name, "Black". An
// empty list gives -1 and avoids a division by zero.
int dailySkinIndex(const QDate& date, int count) {
    return count > 0 ? dayNumber(date) % count : -1;
}

bool GorunumuAyarla(AppContext& app, QComboBox& skins, const QDate& today) {
    // Refilling the list moves its current index; blocked signals keep that from passing for a
    // pick by hand.
    const QSignalBlocker quiet(skins);
    skins.clear();
    skins.addItems(skinNames());
    const bool daily = readSettingFlag(app, SettingId::HergunFarkliTema);
    const QString chosen = daily ? skinNames().value(dailySkinIndex(today, int(skinNames().size())))
                                 : readSettingText(app, SettingId::Tema, currentSkin());
    // A name not on offer leaves the present skin in force, and findText then gives -1, which
    // selects nothing.
    setSkin(chosen);
    skins.setCurrentIndex(skins.findText(chosen));
    return daily;
}

void mnuSkinsChange(AppContext& app, const QString& name) {
    if (!setSkin(name))
        return;
    // Reached only once setSkin has taken the name, so a refused one does not replace the stored
    // setting.
    writeSettingText(app, SettingId::Tema, currentSkin());
}

void cbTemaClick(AppContext& app, bool on) {
    writeSettingText(app, SettingId::HergunFarkliTema,
                     on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace vardelto
