#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace vardelto {

enum class CommandKind {
    Button, // runs its action when pressed
    Toggle, // stays down or up
    Choice, // a drop-down list of names ("Tema", "Lang ")
};

// One command of the main window's command bar: where it sits, its name and caption, its key.
struct CommandInfo {
    QString tab;        // the command bar's tab; empty for the application menu
    QString group;      // the group on the tab; empty when the command sits only in a drop-down
    QString objectName; // the widget's name, which language files and tests use
    QString caption;
    QKeySequence shortcut;
    CommandKind kind = CommandKind::Button;
    QString dropDownOf; // the command whose drop-down also holds this one, or empty
    bool initiallyOn = false;
};

// The command bar's tabs in order.
const QList<QString>& commandTabs();

// Every command of the command bar and its menus, tab by tab and group by group in screen order.
const QList<CommandInfo>& commandTable();

// The commands of the application menu, which sits before the tabs.
const QList<QString>& applicationMenuCommands();

} // namespace vardelto
