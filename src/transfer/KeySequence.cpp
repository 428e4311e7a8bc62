/*
 * Reads a key-sequence text from left to right and hands each resulting step to the caller's
 * function at once. The main loop chooses by the sign at the current position; the handler for
 * braced keys moves that position itself. A modifier sign only presses its key and marks it held,
 * and the key typed next is followed by the release, unless a group is open. The second entry
 * point runs the same interpreter and collects the steps in a vector.
 */
#include "transfer/KeySequence.h"

#include "core/Errors.h"
#include "transfer/SendKeyNames.h"

#include <QList>

namespace vardelto {

namespace {

constexpr int BarPauseMs = 1000;
// Longer names are cut, not refused. The limit covers the repeat count too: "SCROLLLOCK 999" takes
// 14 of the 20 characters.
constexpr int MaxKeyNameLength = 20;
// More presses of one key than any form needs.
constexpr int kLargestRepeatCount = 999;
// These match the high byte of what keyScan returns, with the virtual key in the low byte: 0x141
// is key 0x41 with Shift.
constexpr std::uint16_t ShiftState = 0x100;
constexpr std::uint16_t ControlState = 0x200;
constexpr std::uint16_t AltState = 0x400;

class Interpreter {
public:
    Interpreter(const KeyLayout& layout, const std::function<void(const KeyStep&)>& step)
        : m_layout(layout)
        , m_step(step) {}

    bool run(const QString& text);

private:
    // The release is not sent here: the flag makes releaseHeldModifiers send it later, so "^a"
    // holds Ctrl around the whole stroke of a.
    void modifierDown(std::uint8_t vkey, bool& held) {
        event(vkey, 0, 0);
        held = true;
    }
    void event(std::uint8_t vkey, std::uint32_t flags, char32_t c) {
        KeyStep step;
        step.event = {vkey, m_layout.scanCode(vkey), flags, c};
        m_step(step);
    }
    void message(const QString& text) {
        KeyStep step;
        step.kind = KeyStep::Kind::Message;
        step.message = text;
        m_step(step);
    }
    void pause(int ms) {
        KeyStep step;
        step.kind = KeyStep::Kind::Pause;
        step.pauseMs = ms;
        m_step(step);
    }
    void stroke(std::uint16_t key, unsigned count, char32_t c);
    void releaseHeldModifiers();
    void braced(const QString& text, qsizetype& i);

    const KeyLayout& m_layout;
    // Held by reference, like the layout, so an Interpreter must not outlive the call that created
    // it.
    const std::function<void(const KeyStep&)>& m_step;
    bool m_shiftDown = false;
    bool m_controlDown = false;
    bool m_altDown = false;
    // While set, releaseHeldModifiers does nothing, which keeps Shift down for both letters of
    // "+(ab)".
    bool m_usingParens = false;
    // Tells run that braced met a "{" without its "}", since braced itself returns nothing.
    bool m_noClose = false;
};

// Presses the modifiers the key itself needs, sends count pairs of down and up, then releases
// those modifiers. They are separate from the held ones, which the caller releases afterwards. A
// count of 0 sends no key, only the modifiers.
void Interpreter::stroke(std::uint16_t key, unsigned count, char32_t c) {
    const std::uint8_t vkey = key & 0xFF;
    const std::pair<std::uint16_t, std::uint8_t> modifiers[] = {
        {ShiftState, vk::Shift}, {ControlState, vk::Control}, {AltState, vk::Menu}};
    for (const auto& [state, modifier] : modifiers) {
        if (key & state)
            event(modifier, 0, 0);
    }
    if (vkey == vk::NumLock) {
        // The program's own toggle only: the Windows original sends nothing here either.
        KeyStep step;
        step.kind = KeyStep::Kind::FlipNumLock;
        m_step(step);
    } else {
        // The flag goes on both the press and the release, so the two describe the same physical
        // key.
        const std::uint32_t extended = isExtendedVKey(vkey) ? KeyEventExtended : 0;
        for (unsigned n = 0; n < count; ++n) {
            event(vkey, extended, c);
            event(vkey, extended | KeyEventKeyUp, c);
        }
    }
    for (const auto& [state, modifier] : modifiers) {
        if (key & state)
            event(modifier, KeyEventKeyUp, 0);
    }
}

void Interpreter::releaseHeldModifiers() {
    if (m_usingParens)
        return;
    const std::pair<bool*, std::uint8_t> held[] = {
        {&m_shiftDown, vk::Shift}, {&m_controlDown, vk::Control}, {&m_altDown, vk::Menu}};
    for (const auto& [down, modifier] : held) {
        if (*down)
            event(modifier, KeyEventKeyUp, 0);
        *down = false;
    }
}

// At i: a "{" that does not open "{{}".
void Interpreter::braced(const QString& text, qsizetype& i) {
    QString name;
    qsizetype j = i + 1;
    while (j < text.size() && text[j] != u'}') {
        // Only a–z are raised, so "{tab}" finds the table's TAB.
        QChar c = text[j];
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        if (name.size() < MaxKeyNameLength)
            name += c;
        ++j;
    }
    if (j >= text.size()) {
        message(NoCloseMessage);
        m_usingParens = false; // nothing may stay held when the typing stops here
        releaseHeldModifiers();
        m_noClose = true;
        i = text.size();
        return;
    }
    i = j + 1;
    // This is "{}}": the search stopped at the first "}" with an empty name, and i now stands on
    // the second one, which is the character to type.
    if (i < text.size() && text[i] == u'}') {
        stroke(ShiftState | vk::CloseBracket, 1, U'}');
        releaseHeldModifiers();
        ++i;
        return;
    }
    unsigned count = 1;
    // "{TAB 3}" splits at the blank into the name TAB and the count 3.
    const qsizetype blank = name.indexOf(u' ');
    if (blank >= 0) {
        const QString countText = name.mid(blank + 1);
        bool ok = false;
        const int value = countText.toInt(&ok, 10);
        // A count the 16 bits would wrap ("-1" as 65535) types what nobody meant.
        if (!ok || value < 0 || value > kLargestRepeatCount) {
            // The group has to be closed first, or releaseHeldModifiers would return early and
            // leave the modifiers pressed in the target program.
            m_usingParens = false;
            releaseHeldModifiers();
            Durdur(ok ? QStringLiteral("'%1' geçerli bir tekrar sayısı değil (0 ile %2 arası "
                                       "olmalı)")
                            .arg(countText)
                            .arg(kLargestRepeatCount)
                      : QStringLiteral("'%1' geçerli bir tam sayı değil").arg(countText));
        }
        count = static_cast<unsigned>(value);
        name.truncate(blank);
    }
    std::optional<std::uint16_t> key;
    char32_t c = 0;
    // Counted in code points, so a character stored as a surrogate pair is still one key for the
    // layout and not a name to look up.
    const QList<uint> codePoints = name.toUcs4();
    if (codePoints.size() == 1) {
        c = codePoints[0];
        const std::uint16_t scanned = m_layout.keyScan(c);
        if (scanned != NoKeyForCharacter)
            key = scanned;
    } else if (const auto vkey = findSendKey(name)) {
        // A table key has an empty high byte, so stroke adds no modifiers, and c stays 0 to mark a
        // named key.
        key = *vkey;
    }
    // The position is already past the closing brace, so after the message run goes on with the
    // next key.
    if (!key) {
        message(InvalidKeyNameMessage);
        return;
    }
    stroke(*key, count, c);
    releaseHeldModifiers();
}

bool Interpreter::run(const QString& text) {
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'+') {
            modifierDown(vk::Shift, m_shiftDown);
            ++i;
        } else if (c == u'^') {
            modifierDown(vk::Control, m_controlDown);
            ++i;
        } else if (c == u'%') {
            modifierDown(vk::Menu, m_altDown);
            ++i;
        } else if (c == u'(') {
            m_usingParens = true;
            ++i;
        } else if (c == u')') {
            // Cleared before the release, which does nothing while a group is open.
            m_usingParens = false;
            releaseHeldModifiers();
            ++i;
        } else if (c == u'~') {
            stroke(vk::Return, 1, 0);
            releaseHeldModifiers();
            ++i;
        } else if (c == u'|') {
            pause(BarPauseMs);
            ++i;
        } else if (c == u'{' && i + 1 < text.size() && text[i + 1] == u'{') {
            stroke(ShiftState | vk::OpenBracket, 1, U'{');
            releaseHeldModifiers();
            // Skips all three characters of "{{}".
            i += 3;
        } else if (c == u'{') {
            braced(text, i);
            if (m_noClose)
                return false;
        } else {
            char32_t character = c.unicode();
            qsizetype width = 1;
            // A pair such as D83D DE00 is joined to U+1F600 and skipped as two units; a lone
            // surrogate goes to the layout by itself.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(c, text[i + 1]);
                width = 2;
            }
            const std::uint16_t key = m_layout.keyScan(character);
            // Tested before stroke, which would take 0xFFFF for key 0xFF with Shift, Ctrl and Alt.
            if (key == NoKeyForCharacter) {
                message(InvalidCharacterMessage);
            } else {
                stroke(key, 1, character);
                releaseHeldModifiers();
            }
            i += width;
        }
    }
    // An unclosed group ends with the text.
    m_usingParens = false;
    releaseHeldModifiers();
    return true;
}

} // namespace

bool interpretKeySequence(const QString& text, const KeyLayout& layout,
                          const std::function<void(const KeyStep&)>& step) {
    // The interpreter is a temporary, so no held modifier or open group carries over from one text
    // to the next.
    return Interpreter(layout, step).run(text);
}

InterpretedSequence interpretKeySequence(const QString& text, const KeyLayout& layout) {
    InterpretedSequence result;
    result.complete = interpretKeySequence(
        text, layout, [&](const KeyStep& step) { result.steps.push_back(step); });
    return result;
}

} // namespace vardelto
