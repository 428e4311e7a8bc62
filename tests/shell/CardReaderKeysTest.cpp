#include "shell/CardReaderKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Characters as the keyboard (or a card reader) types them: "é" has no key of its own for
// QTest, so the events are made here, through the application as typed keys go.
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The window with an edit box that has the focus, as a person at the desk has it.
struct DeskWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit;

    DeskWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        window.show();
        edit->setFocus();
    }
};

TEST(CardReaderKeysTest, ASwipeFillsTheCardFieldsAndNothingReachesTheFocusedBox) {
    DeskWindow desk;
    QString expiry = QStringLiteral("17,4");
    CardReaderKeys keys(&desk.window, [&] { return CardPositionTexts{"1,16", expiry}; });
    QSignalSpy read(&keys, &CardReaderKeys::cardRead);

    type(desk.edit, QStringLiteral("ab"));
    type(desk.edit, QStringLiteral("éB4111111111111111=2512:"));
    type(desk.edit, QStringLiteral("cd"));
    EXPECT_EQ(desk.edit->text(), QStringLiteral("abcd"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.at(0).at(0).toString(), QStringLiteral("4111111111111111"));
    EXPECT_EQ(read.at(0).at(1).toString(), QStringLiteral("=25/"));

    expiry = QStringLiteral("18,5");
    type(desk.edit, QStringLiteral("éB4111111111111111=2512:"));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(1).at(1).toString(), QStringLiteral("25/12"));
}

TEST(CardReaderKeysTest, ABadSettingIsReportedAndTheKeysPassAgain) {
    DeskWindow desk;
    CardReaderKeys keys(&desk.window, [] { return CardPositionTexts{"1;16", "17,4"}; });
    QSignalSpy read(&keys, &CardReaderKeys::cardRead);
    QSignalSpy failed(&keys, &CardReaderKeys::cardFailed);

    type(desk.edit, QStringLiteral("éB4111111111111111=2512:"));
    EXPECT_TRUE(read.isEmpty());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("Kart No")));
    type(desk.edit, QStringLiteral("Ali"));
    EXPECT_EQ(desk.edit->text(), QStringLiteral("Ali"));
}

TEST(CardReaderKeysTest, KeysOfAnotherWindowAreLeftAlone) {
    DeskWindow desk;
    DeskWindow other;
    CardReaderKeys keys(&desk.window, [] { return CardPositionTexts{"1,16", "17,4"}; });
    type(other.edit, QStringLiteral("éB41:"));
    EXPECT_EQ(other.edit->text(), QStringLiteral("éB41:"));
}

} // namespace
} // namespace vardelto
