#pragma once

#include <QHash>
#include <QTabWidget>

class QAction;
class QComboBox;
class QToolButton;

namespace vardelto {

// The command bar above the record: a tab per command tab, on each the groups of the command
// table with a button per command, drop-downs holding their menu commands, and the application
// menu before the tabs. Every command is a QAction of the window, so its key works on any tab.
class CommandBar final : public QTabWidget {
    Q_OBJECT

public:
    // The actions are added to window, which owns them.
    explicit CommandBar(QWidget* window);

    // The command's action; throws VardeltoError for a name the table lacks.
    QAction* action(const QString& objectName) const;
    // A drop-down list of the table ("Tema", "Lang ").
    QComboBox* choice(const QString& objectName) const;
    // The button that shows a command on its group; null for menu-only commands.
    QToolButton* button(const QString& objectName) const;

private:
    QHash<QString, QAction*> m_actions;
    QHash<QString, QComboBox*> m_choices;
    QHash<QString, QToolButton*> m_buttons;
};

} // namespace vardelto
