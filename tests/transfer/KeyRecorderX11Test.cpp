// The recorder on a real X server: a person's keys come from another program (xdotool), the
// program's own typing comes through its injector, and only the person's keys are told.
#include "platform/X11KeyRecorder.h"
#include "support/Environment.h"
#include "support/QtPrinters.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/ui/TFTusDizini.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// Xlib last: its macros clash with Qt's names.
#include "support/X11Desk.h"

namespace vardelto {
namespace {

using namespace Qt::StringLiterals;

class KeyRecorderX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        // The keys land in the desk's window, never in a form of ours.
        ASSERT_TRUE(m_desk.mapped()) << "the window with the focus was never shown";
        m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
        ASSERT_FALSE(m_xdotool.isEmpty()) << "xdotool is missing (scripts/install-deps.sh)";
        ASSERT_TRUE(m_injector.isOpen());
    }

    // A person pressing keys: another program, another client of the server.
    ::testing::AssertionResult press(const QStringList& keys) {
        QProcess xdotool;
        xdotool.start(m_xdotool, QStringList{u"key"_s} + keys);
        if (!xdotool.waitForFinished(kTestWaitMs))
            return ::testing::AssertionFailure() << "xdotool did not end";
        if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
            return ::testing::AssertionFailure() << xdotool.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    // The program typing, as a transfer does.
    bool typeOurselves(const QString& text) { return SendKeys(m_injector, text, true); }

    X11Desk m_desk;
    X11KeyInjector m_injector;
    QString m_xdotool;
};

TEST_F(KeyRecorderX11Test, TellsEachKeyOfAnotherProgramAndLeavesOurOwnTypingOut) {
    std::vector<RecordedKey> keys;
    X11KeyRecorder recorder([&](const RecordedKey& key) { keys.push_back(key); });
    ASSERT_EQ(recorder.start(), X11KeyRecorder::StartResult::Started);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.start(), X11KeyRecorder::StartResult::AlreadyStarted);

    ASSERT_TRUE(press({u"Tab"_s}));
    // Our own strokes: named keys, letters, a capital with its Shift, a character without a key.
    ASSERT_TRUE(typeOurselves(u"ab{TAB}~ +x{BS}Ω{F12}"_s));
    ASSERT_TRUE(press({u"a"_s, u"space"_s, u"BackSpace"_s, u"Return"_s, u"F12"_s}));
    // The server keeps the order: once the person's F12 is here, everything before it is too.
    ASSERT_TRUE(waitUntil([&] { return !keys.empty() && keys.back().name == u"F12"_s; }));

    QStringList names;
    std::vector<int> virtualKeys;
    for (const RecordedKey& key : keys) {
        names << key.name;
        virtualKeys.push_back(key.virtualKey);
        EXPECT_NE(key.keycode, 0);
    }
    EXPECT_EQ(names,
              (QStringList{u"Tab"_s, u"a"_s, u"space"_s, u"BackSpace"_s, u"Return"_s, u"F12"_s}));
    EXPECT_EQ(virtualKeys, (std::vector<int>{0x09, 'A', 0x20, 0x08, 0x0D, 0x7B}));
}

TEST_F(KeyRecorderX11Test, AStoppedRecorderTellsNothingAndStartsAgain) {
    std::vector<RecordedKey> first;
    X11KeyRecorder recorder([&](const RecordedKey& key) { first.push_back(key); });
    ASSERT_EQ(recorder.start(), X11KeyRecorder::StartResult::Started);
    ASSERT_TRUE(press({u"Tab"_s}));
    ASSERT_TRUE(waitUntil([&] { return first.size() == 1; }));
    recorder.stop();
    EXPECT_FALSE(recorder.isRecording());

    // A second recorder sees the next key; the stopped one does not.
    std::vector<RecordedKey> second;
    X11KeyRecorder witness([&](const RecordedKey& key) { second.push_back(key); });
    ASSERT_EQ(witness.start(), X11KeyRecorder::StartResult::Started);
    ASSERT_TRUE(press({u"Return"_s}));
    ASSERT_TRUE(waitUntil([&] { return !second.empty(); }));
    EXPECT_EQ(first.size(), 1u);

    ASSERT_EQ(recorder.start(), X11KeyRecorder::StartResult::Started);
    ASSERT_TRUE(press({u"space"_s}));
    ASSERT_TRUE(waitUntil([&] { return first.size() == 2; }));
    EXPECT_EQ(first.back().virtualKey, 0x20);
}

class RecorderFormX11Test : public KeyRecorderX11Test {
protected:
    QString sequence() { return m_form.findChild<QPlainTextEdit*>(u"Memo2"_s)->toPlainText(); }
    void ekle(const QString& column) {
        m_form.findChild<QComboBox*>(u"ComboBox1"_s)->setCurrentText(column);
        m_form.findChild<QPushButton*>(u"Button4"_s)->click();
    }
    ::testing::AssertionResult sequenceReads(const QString& expected) {
        if (waitUntil([&] { return sequence() == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Memo2 reads " << sequence().toStdString();
    }

    // Not shown: the person's keys go to the desk's window, as they would go to the front-office
    // program.
    TFTusDizini m_form;
};

TEST_F(RecorderFormX11Test, TabsPlaceholdersAndEnterMakeTheTemplate) {
    QStringList messages;
    m_form.setMessageSink([&](const QString& text) { messages << text; });
    m_form.findChild<QPushButton*>(u"Button1"_s)->click();
    ASSERT_EQ(messages, QStringList{u"Tuş takibi başlatıldı"_s});
    ASSERT_TRUE(m_form.isRecording());

    ASSERT_TRUE(press({u"Tab"_s, u"Tab"_s}));
    ASSERT_TRUE(sequenceReads(u"{TAB}{TAB}"_s));
    ekle(u"ADI"_s);
    // A transfer typing meanwhile, and letters the person types on the way, add nothing.
    ASSERT_TRUE(typeOurselves(u"{TAB}AHMET~ {BS}"_s));
    ASSERT_TRUE(press({u"a"_s, u"b"_s, u"Tab"_s}));
    ASSERT_TRUE(sequenceReads(u"{TAB}{TAB}[ADI]{TAB}"_s));
    ekle(u"SOYADI"_s);
    ASSERT_TRUE(press({u"Return"_s}));
    EXPECT_TRUE(sequenceReads(u"{TAB}{TAB}[ADI]{TAB}[SOYADI]{ENTER}"_s));

    m_form.findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_EQ(messages.value(1), u"Tuş takibi zaten başlatılmış"_s);
}

} // namespace
} // namespace vardelto
