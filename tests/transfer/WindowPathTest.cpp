/*
 * Tests how a control is described by its way down from its window: a text such as "1;3" means the
 * third child of the window's first child. The text functions split, convert and join such paths,
 * and the tree functions go from a control to its path and back. The tree here is made of plain
 * objects behind a small handle type, so no window system is needed.
 */
#include "transfer/WindowPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vardelto {
namespace {

// n semicolons give n + 1 elements, so the empty text is one empty element and "2;" ends in an
// empty one. Nothing is dropped or merged, which keeps each element at its depth.
TEST(WindowPath, ParseStringToListEndsAnElementAtEverySemicolon) {
    struct Case {
        const char* text;
        QStringList elements;
    } cases[] = {
        {"2;1;4", {"2", "1", "4"}},
        {"1;3", {"1", "3"}},
        {"1", {"1"}},
        {"", {""}},
        {"2;", {"2", ""}},
        {";", {"", ""}},
        {"2;;4", {"2", "", "4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseStringToList(QString::fromLatin1(c.text)), c.elements) << c.text;
}

// The whole element has to be a number: a sign is accepted, but a leading space, a trailing letter
// or a value beyond int makes it 0.
TEST(WindowPath, ElementsThatAreNoDecimalNumberCountAsZero) {
    struct Case {
        const char* element;
        int value;
    } cases[] = {
        {"3", 3},  {"12", 12}, {"-2", -2}, {"+4", 4},   {"", 0},    {"x", 0},
        {"3a", 0}, {" 3", 0},  {"-", 0},   {"0x1A", 0}, {"1.5", 0}, {"99999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathElementValue(QString::fromLatin1(c.element)), c.value) << c.element;
    // The last semicolon adds an empty element, which turns into the final 0.
    EXPECT_EQ(pathPositions(ParseStringToList("2;x;4;")), (QList<int>{2, 0, 4, 0}));
    EXPECT_EQ(pathText({2, 1, 4}), QStringLiteral("2;1;4"));
    EXPECT_EQ(pathText({}), QString());
}

// A window tree of our own: each node knows its parent and its children in order.
struct FakeControl {
    // Points back without owning; the parent owns its children through the vector below.
    FakeControl* parent = nullptr;
    std::vector<std::unique_ptr<FakeControl>> children;

    // The pointer returned stays valid when more children are added, because the vector moves the
    // unique_ptrs and not the controls.
    FakeControl* add() {
        children.push_back(std::make_unique<FakeControl>());
        children.back()->parent = this;
        return children.back().get();
    }
};

// Offers the operations the path functions need of a window handle. A null control tests false, as
// the parent of a top window does, and must be tested before asking for children. child() counts
// from 0, while paths count from 1, and it throws for an index out of range.
struct FakeNode {
    FakeControl* control = nullptr;
    explicit operator bool() const { return control != nullptr; }
    bool operator==(const FakeNode& other) const { return control == other.control; }
    int childCount() const { return int(control->children.size()); }
    FakeNode child(int index) const { return {control->children.at(index).get()}; }
    FakeNode parent() const { return {control->parent}; }
};

// The window holds a panel with three edit boxes and a second panel holding one edit box.
class WindowTree : public ::testing::Test {
protected:
    void SetUp() override {
        m_panel = m_window.add();
        for (FakeControl*& edit : m_edits)
            edit = m_panel->add();
        // The second panel is reachable as position 2 of the window, its edit box as "2;1".
        m_inner = m_window.add()->add();
    }

    FakeNode node(FakeControl* control) { return {control}; }

    FakeControl m_window;
    FakeControl* m_panel = nullptr;
    FakeControl* m_edits[3] = {};
    FakeControl* m_inner = nullptr;
};

TEST_F(WindowTree, DropOnTheThirdEditOfTheFirstPanelIsOneThree) {
    // Positions are listed from the window downwards: first child of the window, then third child
    // of the panel.
    EXPECT_EQ(windowPathTo(node(m_edits[2]), node(&m_window)), (QList<int>{1, 3}));
    EXPECT_EQ(windowPathTo(node(m_inner), node(&m_window)), (QList<int>{2, 1}));
    // The window's own first control is a one-element path.
    EXPECT_EQ(windowPathTo(node(m_panel), node(&m_window)), (QList<int>{1}));
    // The window itself and a control of another window have no path.
    EXPECT_EQ(windowPathTo(node(&m_window), node(&m_window)), QList<int>());
    // A second root, whose child leads up to a window other than the one asked for.
    FakeControl other;
    EXPECT_EQ(windowPathTo(node(other.add()), node(&m_window)), QList<int>());
}

TEST_F(WindowTree, GetWindowOrderCountsFromOne) {
    EXPECT_EQ(GetWindowOrder(node(m_edits[0])), 1);
    EXPECT_EQ(GetWindowOrder(node(m_edits[2])), 3);
    EXPECT_EQ(GetWindowOrder(node(&m_window)), -1); // no parent
    // A parent that does not list the child.
    FakeControl stray;
    // The stray knows its parent, but the panel's list lacks it, so searching the siblings finds
    // nothing and gives -1.
    stray.parent = m_panel;
    EXPECT_EQ(GetWindowOrder(node(&stray)), -1);
}

// Values below 2, including 0 and negatives, take the first child. "x;-5" becomes 0 and -5 and so
// ends at the first edit box, the same as "1;1" would. "1;3;" ends in an extra 0, which asks for
// the first child of an edit box that has none, so the result is null.
TEST_F(WindowTree, GetTargetWindowFollowsThePathAndTakesTheFirstChildBelowTwo) {
    struct Case {
        const char* path;
        FakeControl* expected;
    } cases[] = {
        {"1;3", m_edits[2]}, {"1;2", m_edits[1]}, {"1", m_panel},       {"2;1", m_inner},
        {"", m_panel},       {"0;0", m_edits[0]}, {"x;-5", m_edits[0]}, {"1;4", nullptr},
        {"3", nullptr},      {"2;1;1", nullptr},  {"1;3;", nullptr},
    };
    for (const Case& c : cases) {
        const FakeNode found =
            GetTargetWindow(node(&m_window), pathPositions(ParseStringToList(c.path)));
        // Compares the raw controls, so a null handle can be expected like any other result.
        EXPECT_EQ(found.control, c.expected) << c.path;
    }
    EXPECT_EQ(GetNthChildWindow(node(m_panel), 1).control, m_edits[0]);
    EXPECT_EQ(GetNthChildWindow(node(m_panel), 0).control, m_edits[0]);
    EXPECT_EQ(GetNthChildWindow(node(m_panel), 4).control, nullptr);
}

} // namespace
} // namespace vardelto
