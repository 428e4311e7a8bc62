#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace vardelto {

// One accessible object of another program (AT-SPI), shared by reference. A default one is
// "none". Every call is a D-Bus request under the deadline AtSpiDesktop sets, so a program that
// hangs makes a call fail instead of hanging ours. libatspi is used from one thread only: the
// thread that made the first AtSpiDesktop; calls from any other thread answer "none".
class AtSpiNode {
public:
    AtSpiNode() = default;
    ~AtSpiNode();
    AtSpiNode(const AtSpiNode& other);
    AtSpiNode& operator=(const AtSpiNode& other);

    explicit operator bool() const { return m_object != nullptr; }
    // The same object of the same program.
    bool operator==(const AtSpiNode& other) const;

    QString roleName() const;
    QString name() const;
    int childCount() const;
    // The child at a 0-based position, none when there is none.
    AtSpiNode child(int index) const;
    AtSpiNode parent() const;
    qint64 processId() const;

    // On the screen; empty when the object has no Component.
    QRect extents() const;
    // The direct child under a screen point, none when the point is on no child.
    AtSpiNode childAtPoint(QPoint screenPoint) const;

    // Through EditableText; true only when the control reads the new text back.
    bool setText(const QString& text);
    bool grabFocus();
    bool isFocused() const;
    // A top-level window the program itself takes for its active one.
    bool isActive() const;

    // Takes over one reference of a libatspi object.
    static AtSpiNode adopt(void* object);

private:
    void* m_object = nullptr;
};

// The desktop of AT-SPI: the programs that registered on the accessibility bus.
class AtSpiDesktop {
public:
    AtSpiDesktop();

    // Whether the accessibility bus answered.
    bool isOpen() const { return m_open; }

    // The accessible window of a top-level X window: among the windows of the program with this
    // process id (any program when 0), the one with this title, the one over `frame` deciding
    // between equal titles. Never one of our own windows.
    AtSpiNode windowOf(qint64 pid, const QString& title, const QRect& frame) const;

    // The first object below `root` (depth first) with this name and role (any role when the
    // role is empty).
    static AtSpiNode findByRoleAndName(const AtSpiNode& root, const QString& role,
                                       const QString& name);

private:
    bool m_open = false;
};

} // namespace vardelto
