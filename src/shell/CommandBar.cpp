/*
 * Builds the ribbon from the command table and keeps its parts findable by object name. The
 * constructor makes one page per tab, then walks the table once: a Choice becomes a labelled combo
 * box, any other command an action that may join a drop-down, get a button, or both. Groups are
 * created when their first item arrives. The application menu comes last because it reuses actions
 * from that walk. Afterwards action, choice and button look up the three hashes filled on the way.
 */
#include "shell/CommandBar.h"

#include "core/Errors.h"
#include "shell/CommandTable.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace vardelto {

namespace {

// The checked state is set before anyone can connect to the action, so a command that starts on,
// such as cbHizli, triggers no slot at start-up.
QAction* makeAction(const CommandInfo& command, QWidget* window) {
    auto* action = new QAction(command.caption, window);
    action->setObjectName(command.objectName);
    action->setShortcut(command.shortcut);
    action->setCheckable(command.kind == CommandKind::Toggle);
    action->setChecked(command.initiallyOn);
    window->addAction(action);
    return action;
}

// A group's commands stand in columns of three, as on a ribbon, so every caption stays readable.
constexpr int kRowsPerGroup = 3;

// Groups are found by title alone, not by tab, so a title must not recur on a second tab: its
// items would land in the first tab's box.
void addToGroup(QWidget* page, QHash<QString, QGroupBox*>& groups, const QString& title,
                QWidget* item) {
    // The lookup already inserts the new entry, so size() below counts it and the first group gets
    // number 1.
    QGroupBox*& box = groups[title];
    if (!box) {
        box = new QGroupBox(title, page);
        // Named in screen order so language files can caption the group.
        box->setObjectName(QStringLiteral("VardeltoRibbonGroup%1").arg(groups.size()));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setSpacing(1);
        page->layout()->addWidget(box);
    }
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // The count before adding is the item's slot, filled downwards: item 2 goes to row 2 of column
    // 0, item 3 to row 0 of column 1, item 7 to row 1 of column 2.
    const int index = grid->count();
    item->setParent(box);
    grid->addWidget(item, index % kRowsPerGroup, index / kRowsPerGroup);
}

} // namespace

CommandBar::CommandBar(QWidget* window)
    : QTabWidget(window) {
    setObjectName(QStringLiteral("VardeltoRibbon"));
    setDocumentMode(true);
    QHash<QString, QWidget*> pages;
    for (const QString& tab : commandTabs()) {
        auto* page = new QWidget(this);
        // The page is not yet in the hash here, so one is added to start the numbers at 1.
        page->setObjectName(QStringLiteral("VardeltoRibbonTab%1").arg(pages.size() + 1));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        pages.insert(tab, page);
        addTab(page, tab);
    }

    QHash<QString, QGroupBox*> groups;
    for (const CommandInfo& command : commandTable()) {
        // A Choice gets no QAction, so action() throws for its name and choice() is the way to
        // reach it.
        if (command.kind == CommandKind::Choice) {
            auto* item = new QWidget(this);
            auto* row = new QHBoxLayout(item);
            row->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(command.caption, item);
            auto* list = new QComboBox(item);
            list->setObjectName(command.objectName);
            list->setMinimumContentsLength(10);
            label->setBuddy(list);
            row->addWidget(label);
            row->addWidget(list);
            addToGroup(pages.value(command.tab), groups, command.group, item);
            m_choices.insert(command.objectName, list);
            continue;
        }
        QAction* action = makeAction(command, window);
        m_actions.insert(command.objectName, action);
        if (!command.dropDownOf.isEmpty()) {
            // The owner must stand earlier in the table than its menu commands, or there is no
            // action to hang the menu on.
            QAction* owner = m_actions.value(command.dropDownOf);
            QMenu* menu = owner->menu();
            if (!menu) {
                menu = new QMenu(window);
                owner->setMenu(menu);
                // With this mode a click on the button still runs the owner's command and its
                // arrow opens the menu.
                if (QToolButton* ownerButton = m_buttons.value(command.dropDownOf))
                    ownerButton->setPopupMode(QToolButton::MenuButtonPopup);
            }
            menu->addAction(action);
        }
        // Without a group the command lives in menus and by its key; button() then returns null
        // for it.
        if (command.group.isEmpty())
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        addToGroup(pages.value(command.tab), groups, command.group, button);
        m_buttons.insert(command.objectName, button);
    }
    // The stretch has to follow the last group, where it takes the spare width and keeps the
    // groups at the left. The hash's order does not matter, as each page is handled by itself.
    for (QWidget* page : pages)
        static_cast<QHBoxLayout*>(page->layout())->addStretch(1);

    auto* applicationMenu = new QToolButton(this);
    applicationMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    applicationMenu->setText(QStringLiteral("Vardelto"));
    applicationMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(applicationMenu);
    // These are the same action objects the tabs use, so state and handlers are shared. Each name
    // must be in the table.
    for (const QString& name : applicationMenuCommands())
        menu->addAction(m_actions.value(name));
    applicationMenu->setMenu(menu);
    setCornerWidget(applicationMenu, Qt::TopLeftCorner);
    setCurrentIndex(0);
}

QAction* CommandBar::action(const QString& objectName) const {
    QAction* found = m_actions.value(objectName);
    if (!found)
        Durdur(QStringLiteral("Bilinmeyen komut: ") + objectName);
    return found;
}

QComboBox* CommandBar::choice(const QString& objectName) const {
    return m_choices.value(objectName);
}

QToolButton* CommandBar::button(const QString& objectName) const {
    return m_buttons.value(objectName);
}

} // namespace vardelto
