/*
 * Checks how interpretKeySequence turns a key text into steps: key events, pauses, Num Lock
 * toggles and messages. It needs no window and no X server, because the steps are only collected
 * and never typed. Most tests shorten them with describe and compare strings. Where the function
 * throws there is no returned result, so those tests pass a callback that gathers the steps made
 * up to that point.
 */
#include "transfer/KeySequence.h"
#include "core/Errors.h"
#include "support/QtPrinters.h"
#include "transfer/SendKeyNames.h"
#include "transfer/UsKeyLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Steps written short: "10v" Shift down, "10^" up, "*" extended, "P1000" a pause, "NUM" the
// Num Lock toggle, "M(text)" a message box.
QString describe(const std::vector<KeyStep>& steps) {
    QStringList parts;
    for (const KeyStep& step : steps) {
        switch (step.kind) {
        case KeyStep::Kind::Event:
            // The code is padded to two hex digits, so Tab is "09" and not "9". An extended Delete
            // going down is first "2ev*"; toUpper then makes it "2EV*", which is why the tables
            // below have a capital V.
            parts << QStringLiteral("%1%2%3")
                         .arg(step.event.VKey, 2, 16, QLatin1Char('0'))
                         .arg(step.event.keyUp() ? QStringLiteral("^") : QStringLiteral("v"))
                         .arg(step.event.extended() ? QStringLiteral("*") : QString())
                         .toUpper();
            break;
        case KeyStep::Kind::Pause:
            parts << QStringLiteral("P%1").arg(step.pauseMs);
            break;
        case KeyStep::Kind::FlipNumLock:
            parts << QStringLiteral("NUM");
            break;
        case KeyStep::Kind::Message:
            // The message keeps its case, as toUpper is applied to events alone.
            parts << QStringLiteral("M(%1)").arg(step.message);
            break;
        }
    }
    return parts.join(u' ');
}

// One row of the table. Both texts are read as UTF-8, since a row may hold a letter such as "ş".
// In the rows below, complete is false for a brace that is never closed and for an empty text; an
// unknown key name gives a message but stays complete, and so does a group left open.
struct SequenceCase {
    const char* text;
    const char* steps;
    bool complete;
};

class KeySequenceCases : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceCases, GivesTheseSteps) {
    const SequenceCase& c = GetParam();
    const InterpretedSequence result =
        interpretKeySequence(QString::fromUtf8(c.text), UsKeyLayout());
    EXPECT_EQ(describe(result.steps), QString::fromUtf8(c.steps)) << c.text;
    EXPECT_EQ(result.complete, c.complete) << c.text;
}

// Some rows traced: in "^%a" Control (11) and Alt (12) go down in the order written and are let go
// in that same order, not in reverse. "A" brings its own Shift, while "~" is Enter (0D) and "|" a
// pause of 1000 ms. In "+(a{ABC" the unclosed brace ends the reading, yet Shift is still released
// after the message, so no modifier stays down.
INSTANTIATE_TEST_SUITE_P(
    Language, KeySequenceCases,
    ::testing::Values(
        // Shift is let go after the next key, or at the end of a group.
        SequenceCase{"+abc", "10V 41V 41^ 10^ 42V 42^ 43V 43^", true},
        SequenceCase{"+(abc)", "10V 41V 41^ 42V 42^ 43V 43^ 10^", true},
        SequenceCase{"+(ab", "10V 41V 41^ 42V 42^ 10^", true},
        SequenceCase{"^%a", "11V 12V 41V 41^ 11^ 12^", true},
        SequenceCase{"A", "10V 41V 41^ 10^", true},
        SequenceCase{"{TAB 3}", "09V 09^ 09V 09^ 09V 09^", true},
        SequenceCase{"{tab}", "09V 09^", true}, SequenceCase{"{TAB 0}", "", true},
        // Names are upper-cased, so a braced letter is its capital.
        SequenceCase{"{a 2}", "10V 41V 41^ 41V 41^ 10^", true},
        // The name is cut to 20 characters, count included: the count read is 0.
        SequenceCase{"{TAB 0000000000000000003}", "", true},
        SequenceCase{"{LEFT}{TAB}", "25V* 25^* 09V 09^", true},
        SequenceCase{"+{DEL}", "10V 2EV* 2E^* 10^", true}, SequenceCase{"{NUMLOCK}", "NUM", true},
        SequenceCase{"a|b", "41V 41^ P1000 42V 42^", true},
        SequenceCase{"+~a", "10V 0DV 0D^ 10^ 41V 41^", true},
        SequenceCase{"{+}{%}", "10V BBV BB^ 10^ 10V 35V 35^ 10^", true},
        SequenceCase{"{{}a{}}", "10V DBV DB^ 10^ 41V 41^ 10V DDV DD^ 10^", true},
        SequenceCase{"{ABC", "M(No Close)", false},
        SequenceCase{"+(a{ABC", "10V 41V 41^ M(No Close) 10^", false},
        SequenceCase{"a{", "41V 41^ M(No Close)", false},
        SequenceCase{"{XYZ}a", "M(Invalid Key Name) 41V 41^", true},
        SequenceCase{"{}", "M(Invalid Key Name)", true},
        SequenceCase{"ş.", "M(Invalid KeyName) BEV BE^", true}, SequenceCase{"", "", false}));

TEST(KeySequence, EventsCarryTheLayoutsScanCodeAndTheirCharacter) {
    const InterpretedSequence result =
        interpretKeySequence(QStringLiteral("b{TAB}"), UsKeyLayout());
    // Two keys, each going down and up. The two events of a key differ only in the KeyEventKeyUp
    // flag and both carry the character; Tab has no character here, so its last field is 0.
    ASSERT_EQ(result.steps.size(), 4u);
    EXPECT_EQ(result.steps[0].event, (SKeyEvent{0x42, 0x82, 0, U'b'}));
    EXPECT_EQ(result.steps[1].event, (SKeyEvent{0x42, 0x82, KeyEventKeyUp, U'b'}));
    EXPECT_EQ(result.steps[2].event, (SKeyEvent{0x09, 0x49, 0, 0}));
}

TEST(KeySequence, CountThatIsNoNumberStopsAfterLettingGoOfShift) {
    std::vector<KeyStep> steps;
    // The callback gets each step as it is made, so the steps before the exception can still be
    // examined.
    const auto collect = [&](const KeyStep& step) { steps.push_back(step); };
    EXPECT_THROW(interpretKeySequence(QStringLiteral("a+(b{TAB x}c"), UsKeyLayout(), collect),
                 VardeltoError);
    // "a" and the shifted "b" were already delivered when the count "x" failed. The group's Shift
    // is then let go, no Tab event is sent, and "c" is not reached.
    EXPECT_EQ(describe(steps), QStringLiteral("41V 41^ 10V 42V 42^ 10^"));
}

TEST(KeySequence, CountsOutsideZeroTo999AreRefusedAndNothingOfTheKeyIsSent) {
    // Cut to 16 bits, -65535 would read as 1 and 65536 as 0, both within the range, so these rows
    // fail if the limit is tested on a shortened number. 1000 is the first count above the limit.
    const struct {
        QString sequence;
        QString message;
    } cases[] = {
        {"a{TAB -1}", "'-1' geçerli bir tekrar sayısı değil (0 ile 999 arası olmalı)"},
        {"a{TAB -65535}", "'-65535' geçerli bir tekrar sayısı değil (0 ile 999 arası olmalı)"},
        {"a{TAB 65536}", "'65536' geçerli bir tekrar sayısı değil (0 ile 999 arası olmalı)"},
        {"a{TAB 999999999}",
         "'999999999' geçerli bir tekrar sayısı değil (0 ile 999 arası olmalı)"},
        {"a{TAB 1000}", "'1000' geçerli bir tekrar sayısı değil (0 ile 999 arası olmalı)"},
    };
    for (const auto& c : cases) {
        std::vector<KeyStep> steps;
        const auto collect = [&](const KeyStep& step) { steps.push_back(step); };
        try {
            interpretKeySequence(c.sequence, UsKeyLayout(), collect);
            // Does not end the loop, so the remaining counts are tried even when one is wrongly
            // accepted.
            ADD_FAILURE() << c.sequence.toStdString() << " was typed";
        } catch (const VardeltoError& error) {
            EXPECT_EQ(error.text(), c.message);
        }
        // Only the "a" before the brace was delivered: the count is checked before the first press
        // of the repeated key.
        EXPECT_EQ(describe(steps), QStringLiteral("41V 41^")) << c.sequence.toStdString();
    }
    // The upper limit itself is allowed: 999 presses of two events each make 1998 steps.
    const InterpretedSequence most =
        interpretKeySequence(QStringLiteral("{TAB 999}"), UsKeyLayout());
    EXPECT_EQ(most.steps.size(), 999u * 2);
}

// Written out here rather than read from the program, so a changed row shows.
struct NamedKey {
    const char* name;
    int vkey;
};
// Several names may share a code, as BKSP, BS and BACKSPACE do with 0x08. The order of the rows
// does not matter, because each name is looked up on its own.
constexpr NamedKey keyNames[] = {
    {"BKSP", 0x08},  {"BS", 0x08},    {"BACKSPACE", 0x08}, {"BREAK", 0x03},      {"CAPSLOCK", 0x14},
    {"CLEAR", 0x0C}, {"DEL", 0x2E},   {"DELETE", 0x2E},    {"DOWN", 0x28},       {"END", 0x23},
    {"ENTER", 0x0D}, {"ESC", 0x1B},   {"ESCAPE", 0x1B},    {"F1", 0x70},         {"F10", 0x79},
    {"F11", 0x7A},   {"F12", 0x7B},   {"F13", 0x7C},       {"F14", 0x7D},        {"F15", 0x7E},
    {"F16", 0x7F},   {"F2", 0x71},    {"F3", 0x72},        {"F4", 0x73},         {"F5", 0x74},
    {"F6", 0x75},    {"F7", 0x76},    {"F8", 0x77},        {"F9", 0x78},         {"HELP", 0x2F},
    {"HOME", 0x24},  {"INS", 0x2D},   {"LEFT", 0x25},      {"NUMLOCK", 0x90},    {"PGDN", 0x22},
    {"PGUP", 0x21},  {"PRTSC", 0x2A}, {"RIGHT", 0x27},     {"SCROLLLOCK", 0x91}, {"SPACE", 0x20},
    {"TAB", 0x09},   {"UP", 0x26},
};

TEST(KeySequence, EveryKeyNameTypesItsKey) {
    // Catches a name added to the program without a row here, which the loop below would not
    // notice.
    ASSERT_EQ(SendKeyRecs().size(), std::size(keyNames));
    // The codes whose events must carry the extended flag: paging, End, Home, the arrows, Insert
    // and Delete.
    const QList<int> extended{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E};
    for (const NamedKey& key : keyNames) {
        const QString text = QStringLiteral("{%1}").arg(QLatin1String(key.name));
        const InterpretedSequence result = interpretKeySequence(text, UsKeyLayout());
        // Num Lock (0x90) is the exception: it gives a single toggle step instead of a key going
        // down and up.
        QString expected = QStringLiteral("NUM");
        if (key.vkey != 0x90) {
            const QString star = extended.contains(key.vkey) ? QStringLiteral("*") : QString();
            const QString code = QStringLiteral("%1").arg(key.vkey, 2, 16, QLatin1Char('0'));
            // Both places of %1 and %2 are filled in one call: HOME, 0x24, becomes "24V* 24^*",
            // and TAB, which is not extended, "09V 09^".
            expected = QStringLiteral("%1V%2 %1^%2").arg(code.toUpper(), star);
        }
        EXPECT_EQ(describe(result.steps), expected) << key.name;
        EXPECT_TRUE(result.complete);
    }
}

} // namespace
} // namespace vardelto
