#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QWidget;

namespace vardelto {

class DataFolder;
class IniStore;

// A component of the main window that carries a caption: its name (the key of a language file)
// and how its caption is read and set.
struct CaptionedComponent {
    QString name;
    std::function<QString()> caption;
    std::function<void(const QString&)> setCaption;
};

// The components of the window that can carry a caption, in component order: tabs, commands,
// buttons, group boxes, the caption labels of the field boxes (keyed by the field's name) and
// the labelled drop-down lists. Views, text boxes and grids have none and are left out; a
// component whose caption is empty is listed but never seeded.
QList<CaptionedComponent> captionedComponents(QWidget& window);

// The list's column headings keyed "TKIMLIK" + column name, in the register's column order.
QList<CaptionedComponent> columnCaptions(QAbstractItemModel& list);

// The languages seeded into a new language folder, in order.
const QStringList& seededLanguageFiles();

// The English caption of a built-in Turkish caption; the Turkish one when there is none.
QString englishCaption(const QString& turkish);

// "<data folder>Lang".
QString languageFolder(const DataFolder& home);

// Seeds the folder with the five files when it does not exist yet, then lists the language
// names of its "*.lng" files in directory order. An existing folder is never changed.
QStringList DilleriOku(const QString& folder, const QList<CaptionedComponent>& components);

// Applies the file of language lang: each key of "Dictionary" that names a component sets its
// caption; other keys are ignored, and so is a missing file.
void DilDegistir(IniStore& ini, const QString& folder, const QString& lang,
                 const QList<CaptionedComponent>& components);

} // namespace vardelto
