/*
 * Runs SendKeys, the Caps Lock helpers, GetCharCode and the template transfer against an injector
 * that sends nothing to the system and writes each call down as text. Key codes come from
 * UsKeyLayout, so the expected strings hold US virtual keys in hex, with v for a press and ^ for a
 * release. The injector's Caps Lock state feeds back into the code under test: a logged press of
 * key 14 changes what capsLockState reports next. Where a test sets the sleep and drain hooks,
 * they write into the same log, so one joined string proves the order of keys, pauses and waits.
 */
#include "transfer/SendKeys.h"
#include "support/QtPrinters.h"
#include "transfer/GetCharCode.h"
#include "transfer/TemplateTransfer.h"
#include "transfer/UsKeyLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Writes down what reached the system, in order, and keeps a Caps Lock that a key press flips.
class RecordingInjector : public KeyInjector {
public:
    std::uint16_t keyScan(char32_t c) const override { return m_layout.keyScan(c); }
    std::uint8_t scanCode(std::uint8_t vkey) const override { return m_layout.scanCode(vkey); }
    bool capsLockGives(char32_t c) const override { return m_layout.capsLockGives(c); }
    void sendKeyEvent(const SKeyEvent& event) override {
        // Padded to two hex digits, so Enter pressed reads "0dv" and Enter released "0d^".
        log << QStringLiteral("%1%2")
                   .arg(event.VKey, 2, 16, QLatin1Char('0'))
                   .arg(event.keyUp() ? QStringLiteral("^") : QStringLiteral("v"));
        // Flips on the press alone; flipping on the release too would leave the lock unchanged
        // after a full "14v 14^".
        if (event.VKey == 0x14 && !event.keyUp())
            caps.toggled = !caps.toggled;
    }
    // Logged as one word, not as key events, so a test can tell this call from typed keys.
    void flipNumLock() override {
        numLock = !numLock;
        log << QStringLiteral("num");
    }
    bool numLockFlipped() const override { return numLock; }
    LockKeyState capsLockState() const override { return caps; }

    QStringList log;
    LockKeyState caps;
    bool numLock = false;

private:
    UsKeyLayout m_layout;
};

TEST(SendKeys, PausesAfterEveryEventAndDrainsWhenWaiting) {
    RecordingInjector injector;
    SendKeysOptions options;
    options.pauseMs = 20;
    options.sleep = [&](int ms) { injector.log << QStringLiteral("sleep%1").arg(ms); };
    options.drain = [&] { injector.log << QStringLiteral("drain"); };
    // Each event of "a" is followed by a drain and then the 20 ms pause. The bar goes through the
    // same sleep hook as 1000 ms, and {NUMLOCK} ends in flipNumLock with neither drain nor pause
    // after it.
    EXPECT_TRUE(SendKeys(injector, QStringLiteral("a|{NUMLOCK}"), true, options));
    EXPECT_EQ(injector.log.join(u' '),
              QStringLiteral("41v drain sleep20 41^ drain sleep20 sleep1000 num"));
    EXPECT_TRUE(injector.numLock);
}

TEST(SendKeys, WithoutWaitNothingIsDrainedAndNoPauseMeansNoSleep) {
    RecordingInjector injector;
    SendKeysOptions options;
    options.sleep = [&](int ms) { injector.log << QStringLiteral("sleep%1").arg(ms); };
    options.drain = [&] { injector.log << QStringLiteral("drain"); };
    // The tilde is Enter, 0x0D. Both hooks are set, so their absence from the log comes from wait
    // being false and pauseMs keeping its default.
    EXPECT_TRUE(SendKeys(injector, QStringLiteral("~"), false, options));
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("0dv 0d^"));
}

TEST(SendKeys, MessagesGoToTheMessageBoxAndTypingGoesOn) {
    RecordingInjector injector;
    QStringList messages;
    SendKeysOptions options;
    options.message = [&](const QString& text) { messages << text; };
    // {NOPE} is reported and skipped, "a" is still typed, and the brace left open before B gives
    // the second message. The result is false although a key went out.
    EXPECT_FALSE(SendKeys(injector, QStringLiteral("{NOPE}a{B"), true, options));
    EXPECT_EQ(messages, (QStringList{"Invalid Key Name", "No Close"}));
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("41v 41^"));
}

// Caps Lock on raises a letter key; Shift with it lowers it again, so a capital under Caps Lock
// goes without Shift. Small letters and other keys go as the layout says.
TEST(SendKeys, CapitalsKeepTheirCaseUnderCapsLock) {
    // On the US layout "+" needs Shift, and it keeps it under Caps Lock: 10v bbv bb^ 10^. Only the
    // capital "A" loses it. In "+a" the Shift is asked for by the text itself, so it stays and the
    // letter comes out small.
    struct Case {
        bool capsLockOn;
        const char* text;
        const char* events;
    } cases[] = {
        {false, "Ab", "10v 41v 41^ 10^ 42v 42^"},
        {true, "Ab", "41v 41^ 42v 42^"},
        {true, "{+}1.", "10v bbv bb^ 10^ 31v 31^ bev be^"},
        {true, "+a", "10v 41v 41^ 10^"},
        // The first-letter trick: a capital after the text's own Caps Lock key comes out small.
        {true, "A{CAPSLOCK}B", "41v 41^ 14v 14^ 42v 42^"},
        {false, "A{CAPSLOCK}B", "10v 41v 41^ 10^ 14v 14^ 10v 42v 42^ 10^"},
    };
    for (const Case& c : cases) {
        // A new injector for each case, because {CAPSLOCK} in a text flips its lock. In
        // "A{CAPSLOCK}B" with the lock on, the injector reports it off by the time B is typed, yet
        // B still goes without Shift: the state before the text decides, not the state in between.
        RecordingInjector injector;
        injector.caps.toggled = c.capsLockOn;
        EXPECT_TRUE(SendKeys(injector, QString::fromUtf8(c.text), false));
        EXPECT_EQ(injector.log.join(u' '), QString::fromUtf8(c.events))
            << c.text << (c.capsLockOn ? " with Caps Lock on" : "");
    }
}

// The first two fields are the lock's state before the call, the last is whether a key press is
// expected.
struct CapsCase {
    bool toggled;
    bool pressed;
    bool on; // CapsLockAc, else CapsLockKapat
    bool pressesKey;
};

class CapsLockCases : public ::testing::TestWithParam<CapsCase> {};

TEST_P(CapsLockCases, PressesCapsLockOnlyWhenNeeded) {
    const CapsCase& c = GetParam();
    RecordingInjector injector;
    injector.caps = {c.toggled, c.pressed};
    if (c.on)
        CapsLockAc(injector);
    else
        CapsLockKapat(injector);
    EXPECT_EQ(injector.log.join(u' '), c.pressesKey ? QStringLiteral("14v 14^") : QString());
}

// The key is left alone only when the lock already stands as wanted and the key is not held down.
// With toggled and pressed both true, switching on still presses it, as does switching off with
// toggled false and pressed true.
INSTANTIATE_TEST_SUITE_P(
    Helpers, CapsLockCases,
    ::testing::Values(CapsCase{false, false, true, true}, CapsCase{true, false, true, false},
                      CapsCase{true, true, true, true}, CapsCase{false, false, false, false},
                      CapsCase{true, false, false, true}, CapsCase{false, true, false, true}));

TEST(GetCharCode, CapitalisesOnlyLatinSmallLettersWhenAsked) {
    struct Case {
        QChar c;
        bool upper;
        bool fieldRulesCase;
        QChar expected;
    } cases[] = {
        {u'a', true, false, u'A'}, {u'z', true, false, u'Z'}, {u'a', false, false, u'a'},
        {u'a', true, true, u'a'},  {u'ş', true, false, u'ş'}, {u'5', true, false, u'5'},
        {u'A', true, false, u'A'}, {u'{', true, false, u'{'},
    };
    // fieldRulesCase wins over upper: "a" with both set stays "a". The brace tests the edge of the
    // range, as it is the character right after "z".
    for (const Case& c : cases)
        EXPECT_EQ(GetCharCode(c.c, c.upper, c.fieldRulesCase), c.expected)
            << QString(c.c).toStdString();
}

TEST(TusDiziniIleAktar, TypesTheFilledTemplateBetweenTheCapsLockSteps) {
    Settings settings;
    settings.TusDizini = QStringLiteral("[ADI]~");
    settings.CAPSLOCKACIK = true;
    settings.TusDiziniAktarimindanSonraCapsLockAcikKalsin = false;
    RecordingInjector injector;
    TemplateTransfer transfer{settings, injector, {}, {}, {}};
    // "[ADI]~" filled with "al" types 41, 4c and Enter. The lock goes on before the text and off
    // after it, which gives the 14 pair at both ends.
    TusDiziniIleAktar(transfer, 0, {{"ADI", QStringLiteral("al")}});
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("14v 14^ 41v 41^ 4cv 4c^ 0dv 0d^ 14v 14^"));
    EXPECT_FALSE(injector.caps.toggled);

    // "Aktar 2" with an empty second template: only the Caps Lock steps.
    injector.log.clear();
    TusDiziniIleAktar(transfer, 1, {{"ADI", QStringLiteral("al")}});
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("14v 14^ 14v 14^"));
}

// The record's capitals arrive as capitals in the Caps Lock the settings ask for.
TEST(TusDiziniIleAktar, TypesCapitalsAsCapitalsWithCapsLockOn) {
    Settings settings;
    settings.TusDizini = QStringLiteral("[ADI]");
    settings.CAPSLOCKACIK = true;
    settings.TusDiziniAktarimindanSonraCapsLockAcikKalsin = true;
    RecordingInjector injector;
    TemplateTransfer transfer{settings, injector, {}, {}, {}};
    // The helper has switched the lock on before the text is typed, so "AL" goes without Shift.
    // The after-flag keeps the lock on, hence no closing 14 pair.
    TusDiziniIleAktar(transfer, 0, {{"ADI", QStringLiteral("AL")}});
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("14v 14^ 41v 41^ 4cv 4c^"));
    EXPECT_TRUE(injector.caps.toggled);
}

TEST(TusDiziniIleAktar, ChoosesTheTemplateByPairAndDocument) {
    Settings settings;
    settings.TusDizini = QStringLiteral("1");
    settings.TusDizini2 = QStringLiteral("2");
    settings.TusDiziniY1 = QStringLiteral("Y1");
    settings.TusDiziniY2 = QStringLiteral("Y2");
    const QString card = QStringLiteral("NÜFUS CUZDANI");
    const QString passport = QStringLiteral("PASAPORT");
    // With the passport setting off the document type plays no part; the first number alone picks
    // between TusDizini and TusDiziniY1.
    EXPECT_EQ(chooseTemplate(settings, 0, passport), QStringLiteral("1"));
    EXPECT_EQ(chooseTemplate(settings, 1, passport), QStringLiteral("Y1"));
    settings.PasaportIcinFarkliTusDizini = true;
    EXPECT_EQ(chooseTemplate(settings, 0, card), QStringLiteral("1"));
    EXPECT_EQ(chooseTemplate(settings, 0, passport), QStringLiteral("2"));
    // 7 chooses from the same pair as 1.
    EXPECT_EQ(chooseTemplate(settings, 7, passport), QStringLiteral("Y2"));
    EXPECT_EQ(chooseTemplate(settings, 1, card), QStringLiteral("Y1"));
}

TEST(TusDiziniIleAktar, ThePersonsTemplateReplacesTheChoice) {
    Settings settings;
    settings.TusDizini = QStringLiteral("x");
    settings.KisiyeGoreTusDizinleri = {"a", "b", "c", "d", "e"};
    settings.AktarirkenTusDiziniSor = true;
    settings.NufusCuzdanivePasaportaGoreFarkliKisiSec = true;
    settings.NufusCuzdaniSecilenKisi = 1;
    // The settings count persons from 1 and the callback's preset counts from 0: 3 for the
    // passport arrives as 2, and 1 for the identity card as 0.
    settings.PasaportSecilenKisi = 3;
    RecordingInjector injector;
    injector.caps.toggled = true; // CAPSLOCKACIK and the after-flag are off: switched off first
    QList<int> presets;
    // The answer is an index from 0 into the persons' templates, so 4 types "e", key 45, in place
    // of the "x" in TusDizini.
    std::optional<int> answer = 4;
    TemplateTransfer transfer{settings, injector, {}, {}, [&](int preset) {
                                  presets << preset;
                                  return answer;
                              }};
    TusDiziniIleAktar(transfer, 0, {{"BELGETIPI", QStringLiteral("PASAPORT")}});
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("14v 14^ 45v 45^"));
    EXPECT_EQ(transfer.TusDiziniIcinSecilenKisi, 4);

    // Closed without a choice: the last chosen person is typed again.
    injector.log.clear();
    // The earlier choice lives on in transfer, so 4 is used again. The preset offered is still the
    // one for the document, 0, and no 14 appears because the lock is already off.
    answer.reset();
    TusDiziniIleAktar(transfer, 0, {{"BELGETIPI", QStringLiteral("NÜFUS CUZDANI")}});
    EXPECT_EQ(injector.log.join(u' '), QStringLiteral("45v 45^"));
    EXPECT_EQ(presets, (QList<int>{2, 0}));
}

} // namespace
} // namespace vardelto
