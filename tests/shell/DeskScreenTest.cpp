// The desk on a 1280×800 screen, as at a small reception desk: every command, the list and the
// status bar within reach, in the desk mode and in visitor mode; the list's share of the height
// kept across a restart; the settings dialog leaves the window's size alone.
#include "shell/DeskFixture.h"

#include "shell/CommandTable.h"
#include "shell/RegisterListPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Set before the test main starts Qt: the offscreen platform gets one 1280×800 screen, and SANE
// finds no scanner.
const std::string kScreenFile = "/tmp/vardelto-desk-screen-" + std::to_string(getpid()) + ".json";
const std::string kNoScanners = "/tmp/vardelto-no-scanners-" + std::to_string(getpid());
[[maybe_unused]] const bool kScreenSet = [] {
    if (FILE* file = std::fopen(kScreenFile.c_str(), "w")) {
        std::fputs(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, )"
                   R"("height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                   file);
        std::fclose(file);
    }
    std::atexit([] { std::remove(kScreenFile.c_str()); });
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + kScreenFile.c_str());
    qputenv("SANE_CONFIG_DIR", kNoScanners.c_str());
    return true;
}();

constexpr QSize kScreen(1280, 800);

enum class Mode { Desk, Visitor };

void PrintTo(Mode mode, std::ostream* os) {
    *os << (mode == Mode::Desk ? "desk" : "visitor");
}

} // namespace

class DeskScreenTest : public DeskFixture, public ::testing::WithParamInterface<Mode> {
public:
    void beforeWindow() override { app->settings.ZiyaretciModu = GetParam() == Mode::Visitor; }

    QRect screenRect() const { return QRect(QPoint(0, 0), kScreen); }

    // Where a widget shows on the screen: the part of it its parents do not cut off.
    static QRect shownRect(const QWidget* widget) {
        QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        for (const QWidget* parent = widget->parentWidget(); parent;
             parent = parent->parentWidget())
            rect &= QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
        return rect;
    }

    // Seen whole on the screen.
    void expectOnScreen(const QWidget* widget, const QString& what) {
        SCOPED_TRACE(what.toStdString());
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        const QRect whole(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_EQ(shownRect(widget), whole) << "cut off by its parents";
        EXPECT_TRUE(screenRect().contains(whole))
            << whole.x() << "," << whole.y() << " " << whole.width() << "×" << whole.height();
    }

    void waitLaidOut() { QTest::qWait(0); }
};

TEST_P(DeskScreenTest, TheWindowFitsTheScreenWithEveryCommandTheListAndTheStatusBar) {
    ASSERT_EQ(window->screen()->size(), kScreen);
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width(), 1260);
    EXPECT_LE(least.height(), 740);
    EXPECT_TRUE(screenRect().contains(window->frameGeometry()))
        << window->frameGeometry().width() << "×" << window->frameGeometry().height();

    // Maximised on a screen with a panel: 1280×740 left for the window.
    window->setGeometry(QRect(0, 0, 1260, 740));
    waitLaidOut();
    EXPECT_EQ(window->size(), QSize(1260, 740));

    for (int tab = 0; tab < window->commands().count(); ++tab) {
        window->commands().setCurrentIndex(tab);
        waitLaidOut();
        for (const CommandInfo& command : commandTable()) {
            if (command.tab != commandTabs()[tab] || command.group.isEmpty())
                continue;
            if (command.kind == CommandKind::Choice) {
                expectOnScreen(window->commands().choice(command.objectName), command.objectName);
                continue;
            }
            QToolButton* button = window->commands().button(command.objectName);
            // "Aktar 2" stands on the bar only when the settings ask for it.
            if (!button->isVisibleTo(window.get()))
                continue;
            expectOnScreen(button, command.objectName);
        }
    }

    RegisterListPanel& list = window->listPanel();
    expectOnScreen(list.grid(), u"the list"_s);
    for (const char* name : {"cxButton1", "btnListele", "btndate", "dtp1", "dtp2"})
        expectOnScreen(list.findChild<QWidget*>(QLatin1String(name)), QLatin1String(name));
    // Room for a few rows at least.
    EXPECT_GE(list.grid()->viewport()->height(),
              3 * list.grid()->verticalHeader()->defaultSectionSize());
    expectOnScreen(window->statusBar(), u"the status bar"_s);

    // The record's buttons and boxes are reached by scrolling their column.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window.get()) || list.isAncestorOf(button))
            continue;
        for (QWidget* up = button->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                area->ensureWidgetVisible(button);
                break;
            }
        }
        waitLaidOut();
        expectOnScreen(button, button->objectName());
    }
    if (GetParam() == Mode::Visitor) {
        QWidget* visitor = window->findChild<QWidget*>(u"pnlZiyaretci"_s);
        ASSERT_TRUE(visitor->isVisible());
    }
}

TEST_P(DeskScreenTest, TheListsShareIsDraggedAndKeptAcrossARestart) {
    auto* desk = window->findChild<QSplitter*>(u"DeskSplitter"_s);
    ASSERT_NE(desk, nullptr);
    auto share = [](QSplitter* splitter) {
        const QList<int> sizes = splitter->sizes();
        return double(sizes[1]) / (sizes[0] + sizes[1]);
    };
    const double before = share(desk);

    // The person drags the divider 100 pixels down: the list shrinks.
    QSplitterHandle* handle = desk->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, 100);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QApplication::sendEvent(handle, &move);
    QApplication::sendEvent(handle, &release);
    const double dragged = share(desk);
    ASSERT_LT(dragged, before - 0.1) << before << " → " << dragged;

    // Kept once the divider rests.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QSettings(userSettingsFile(), QSettings::IniFormat).contains(u"Desk/ListShare"_s);
    }));

    // A restart: the same person, a new window.
    window.reset();
    window = std::make_unique<MainWindow>(*app, *module, status);
    window->userSettings = [this] {
        return std::make_unique<QSettings>(userSettingsFile(), QSettings::IniFormat);
    };
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    waitLaidOut();
    desk = window->findChild<QSplitter*>(u"DeskSplitter"_s);
    EXPECT_NEAR(share(desk), dragged, 0.02);
}

TEST_P(DeskScreenTest, ClosingTheSettingsDialogLeavesTheWindowsSize) {
    window->resize(1100, 700);
    waitLaidOut();
    const QSize before = window->size();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->objectName() == u"FImageAyar"_s;
        dialog->reject();
    });
    window->AyarlariGoster();
    EXPECT_TRUE(shown);
    waitLaidOut();
    EXPECT_EQ(window->size(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeskScreenTest, ::testing::Values(Mode::Desk, Mode::Visitor));

} // namespace vardelto::test
