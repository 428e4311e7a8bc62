#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vardelto {

// A control's path under its top-level window: its 1-based positions among its siblings from
// the level below the window down to the control, as «2;1;4».

// The text read with one ";" appended, each ";" ending one element: «2;1;4» gives three
// elements, "" one empty element, a trailing ";" one more empty element.
QStringList ParseStringToList(const QString& ps);

// An element that is not a decimal integer (an empty one included) counts as 0.
int pathElementValue(const QString& element);
QList<int> pathPositions(const QStringList& elements);
QString pathText(const QList<int>& positions);

// The tree walks below work on any node type with childCount(), child(0-based index),
// parent(), == and a bool test for "none" (AT-SPI objects, or a test's own tree).

// The child at 1-based position n; n <= 1 gives the first child. None when there is no such
// child.
template <class Node> Node GetNthChildWindow(const Node& h, int n) {
    const int index = n <= 1 ? 0 : n - 1;
    if (!h || index >= h.childCount())
        return Node();
    return h.child(index);
}

// From the top-level window down, one GetNthChildWindow per position.
template <class Node> Node GetTargetWindow(Node h, const QList<int>& positions) {
    for (int n : positions) {
        if (!h)
            break;
        h = GetNthChildWindow(h, n);
    }
    return h;
}

// The 1-based position among its siblings, -1 when its parent does not list it.
template <class Node> int GetWindowOrder(const Node& target) {
    const Node parent = target.parent();
    if (!parent)
        return -1;
    const int count = parent.childCount();
    for (int i = 0; i < count; ++i) {
        if (parent.child(i) == target)
            return i + 1;
    }
    return -1;
}

// The positions from `top` down to `target`; empty when the target is top itself or no path
// leads there (a position that cannot be told, or a target outside top).
template <class Node> QList<int> windowPathTo(const Node& target, const Node& top) {
    // Deeper than any real form: a tree that loops must not hang the drop.
    constexpr int kDeepest = 64;
    QList<int> positions;
    Node node = target;
    while (node && !(node == top)) {
        const int order = GetWindowOrder(node);
        if (order < 0 || positions.size() == kDeepest)
            return {};
        positions.prepend(order);
        node = node.parent();
    }
    return node ? positions : QList<int>();
}

} // namespace vardelto
