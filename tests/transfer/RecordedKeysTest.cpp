/*
 * Checks that recordedKeyCode turns Tab, Enter, Space and Backspace into their braced codes and
 * gives an empty text for the other key codes tried. The second test closes the loop: each code
 * goes through interpretKeySequence with the US layout and has to come back as a press and a
 * release of the key it came from.
 */
#include "transfer/RecordedKeys.h"
#include "transfer/KeySequence.h"
#include "transfer/UsKeyLayout.h"

#include <gtest/gtest.h>

namespace vardelto {
namespace {

TEST(RecordedKeys, TheKeysThatWalkAFormBecomeTheirCodes) {
    const struct {
        std::uint8_t virtualKey;
        const char* code;
    } cases[] = {
        {0x09, "{TAB}"},
        {0x0D, "{ENTER}"},
        {0x20, "{SPACE}"},
        {0x08, "{BACKSPACE}"},
        // Letters, digits and every other key add nothing.
        {'A', ""},
        {'Z', ""},
        {'0', ""},
        {0x10, ""},
        {0x1B, ""},
        {0x25, ""},
        {0x2E, ""},
        {0x70, ""},
        {0x00, ""},
        {0xFF, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordedKeyCode(c.virtualKey), QString::fromLatin1(c.code)) << int(c.virtualKey);
}

// What was recorded types the same key again when the template is played.
TEST(RecordedKeys, EachCodeReplaysAsTheKeyRecorded) {
    const UsKeyLayout layout;
    for (std::uint8_t virtualKey : {0x09, 0x0D, 0x20, 0x08}) {
        const InterpretedSequence played =
            interpretKeySequence(recordedKeyCode(virtualKey), layout);
        ASSERT_TRUE(played.complete) << int(virtualKey);
        // Asserted, not expected, because the lines below index both steps: a shorter sequence has
        // to end the test here.
        ASSERT_EQ(played.steps.size(), 2u) << int(virtualKey);
        EXPECT_EQ(played.steps[0].event.VKey, virtualKey);
        EXPECT_FALSE(played.steps[0].event.keyUp());
        EXPECT_EQ(played.steps[1].event.VKey, virtualKey);
        EXPECT_TRUE(played.steps[1].event.keyUp());
    }
}

} // namespace
} // namespace vardelto
