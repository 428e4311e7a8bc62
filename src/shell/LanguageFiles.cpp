#include "shell/LanguageFiles.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/IniDocument.h"
#include "core/IniStore.h"
#include "records/register/RegisterColumns.h"
#include "shell/FieldEditors.h"
#include "shell/LanguageEnglish.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace vardelto {

namespace {

const QString kDictionary = QStringLiteral("Dictionary");
const QString kColumnPrefix = QStringLiteral("TKIMLIK");
const QString kExtension = QStringLiteral(".lng");

// The tab widget that shows page as one of its tabs, or null.
QTabWidget* tabsOf(QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// A tab's key: the page's "tabName" when it has one, else the page's own name unless the page
// is itself a view (a text box or an image view has no caption of its own).
QString tabKey(QWidget* page) {
    const QString tabName = page->property("tabName").toString();
    if (!tabName.isEmpty())
        return tabName;
    if (qobject_cast<QAbstractScrollArea*>(page))
        return {};
    return page->objectName();
}

void addComponent(QObject* object, QList<CaptionedComponent>& found) {
    const QString name = object->objectName();
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!name.isEmpty() && !action->isSeparator())
            found.append({name, [action] { return action->text(); },
                          [action](const QString& text) { action->setText(text); }});
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    if (QTabWidget* tabs = tabsOf(widget)) {
        const QString key = tabKey(widget);
        if (!key.isEmpty())
            found.append({key, [tabs, widget] { return tabs->tabText(tabs->indexOf(widget)); },
                          [tabs, widget](const QString& text) {
                              tabs->setTabText(tabs->indexOf(widget), text);
                          }});
        return;
    }
    if (auto* edit = qobject_cast<LabelledEdit*>(widget)) {
        QLabel* label = edit->captionLabel();
        found.append({name, [label] { return label->text(); },
                      [label](const QString& text) { label->setText(text); }});
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list is captioned by the label that names it.
        for (QLabel* label : list->parentWidget()->findChildren<QLabel*>()) {
            if (label->buddy() == list && !name.isEmpty()) {
                found.append({name, [label] { return label->text(); },
                              [label](const QString& text) { label->setText(text); }});
                return;
            }
        }
        return;
    }
    if (name.isEmpty())
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        found.append({name, [button] { return button->text(); },
                      [button](const QString& text) { button->setText(text); }});
        return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        found.append({name, [box] { return box->title(); },
                      [box](const QString& text) { box->setTitle(text); }});
    }
}

} // namespace

QList<CaptionedComponent> captionedComponents(QWidget& window) {
    QList<CaptionedComponent> found;
    for (QObject* object : window.findChildren<QObject*>())
        addComponent(object, found);
    return found;
}

QList<CaptionedComponent> columnCaptions(QAbstractItemModel& list) {
    QList<CaptionedComponent> columns;
    const auto registerColumnList = registerColumns();
    for (int column = 0; column < int(registerColumnList.size()); ++column) {
        const QString name = kColumnPrefix + registerColumnList[column].columnName();
        columns.append(
            {name, [&list, column] { return list.headerData(column, Qt::Horizontal).toString(); },
             [&list, column](const QString& text) {
                 list.setHeaderData(column, Qt::Horizontal, text);
             }});
    }
    return columns;
}

const QStringList& seededLanguageFiles() {
    static const QStringList files = {QStringLiteral("Turkish.lng"), QStringLiteral("English.lng"),
                                      QStringLiteral("German.lng"), QStringLiteral("Russian.lng"),
                                      QStringLiteral("Arabic.lng")};
    return files;
}

QString englishCaption(const QString& turkish) {
    return englishCaptions().value(turkish, turkish);
}

QString languageFolder(const DataFolder& home) {
    return home.path(QStringLiteral("Lang"));
}

QStringList DilleriOku(const QString& folder, const QList<CaptionedComponent>& components) {
    QDir dir(folder);
    if (!dir.exists()) {
        // The built-in captions in every file, English translated; a key met twice keeps its
        // first caption, as a read with a default would.
        QList<IniDocument> documents(seededLanguageFiles().size());
        for (const CaptionedComponent& component : components) {
            const QString caption = component.caption();
            if (caption.isEmpty())
                continue;
            for (qsizetype i = 0; i < documents.size(); ++i) {
                if (documents[i].value(kDictionary, component.name))
                    continue;
                const bool english = seededLanguageFiles()[i] == QLatin1String("English.lng");
                documents[i].setValue(kDictionary, component.name,
                                      english ? englishCaption(caption) : caption);
            }
        }
        QList<FileContent> files;
        for (qsizetype i = 0; i < documents.size(); ++i)
            files.append({dir.filePath(seededLanguageFiles()[i]), documents[i].toBytes()});
        if (!QDir().mkpath(folder) || !writeFilesAtomically(files, nullptr)) {
            // Half a folder would never be completed: leave none.
            QDir(folder).removeRecursively();
            return {};
        }
    }
    QStringList languages;
    for (const QString& file :
         dir.entryList({QStringLiteral("*") + kExtension}, QDir::Files, QDir::Unsorted))
        languages.append(file.left(file.size() - kExtension.size()));
    return languages;
}

void DilDegistir(IniStore& ini, const QString& folder, const QString& lang,
                 const QList<CaptionedComponent>& components) {
    const QString path = QDir(folder).filePath(lang + kExtension);
    if (lang.isEmpty() || !QFileInfo::exists(path))
        return;
    QHash<QString, const CaptionedComponent*> byName;
    for (const CaptionedComponent& component : components)
        byName.insert(component.name.toUpper(), &component);
    for (const auto& [key, value] : ini.ReadSectionValues(path, kDictionary))
        if (const CaptionedComponent* component = byName.value(key.toUpper()))
            component->setCaption(value);
}

} // namespace vardelto
