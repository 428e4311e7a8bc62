// libatspi first: glib's headers have members named "signals", which Qt's headers make a macro.
#include <atspi/atspi.h>

#include "platform/AtSpiControls.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <thread>

namespace vardelto {

namespace {

// A D-Bus request to another program waits this long at most (a program that is just starting
// gets the longer time libatspi allows for start-up).
constexpr int kRequestDeadlineMs = 2000;
constexpr int kStartupDeadlineMs = 5000;

// Set once, by the first AtSpiDesktop that gets libatspi started. From then on that thread is the
// one on which nodes answer.
std::thread::id atspiThread;
bool atspiReady = false;

bool onAtSpiThread() {
    return atspiReady && std::this_thread::get_id() == atspiThread;
}

// The gate nearly every request passes: on another thread, or before libatspi is started, it gives
// null, and the caller returns its empty answer instead of calling the library.
AtspiAccessible* object(void* pointer) {
    return onAtSpiThread() ? static_cast<AtspiAccessible*>(pointer) : nullptr;
}

// Takes the error's ownership; true when there was one.
bool failed(GError* error) {
    if (!error)
        return false;
    g_error_free(error);
    return true;
}

// Takes ownership of both text and error. The text is freed even when the call failed; g_free
// accepts null.
QString takeText(gchar* text, GError* error) {
    QString result;
    if (!failed(error) && text)
        result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

} // namespace

AtSpiNode::~AtSpiNode() {
    if (m_object)
        g_object_unref(m_object);
}

// Each node owns one reference, given back in the destructor, so a copy needs a reference of its
// own. An empty node has nothing to count.
AtSpiNode::AtSpiNode(const AtSpiNode& other)
    : m_object(other.m_object ? g_object_ref(other.m_object) : nullptr) {}

AtSpiNode& AtSpiNode::operator=(const AtSpiNode& other) {
    if (this != &other) {
        if (other.m_object)
            g_object_ref(other.m_object);
        if (m_object)
            g_object_unref(m_object);
        m_object = other.m_object;
    }
    return *this;
}

// Takes over the reference the caller holds without adding one, which suits libatspi calls that
// hand their result to the caller. A pointer that is only borrowed must be referenced first, or
// the destructor gives back one too many. Null makes an empty node.
AtSpiNode AtSpiNode::adopt(void* pointer) {
    AtSpiNode node;
    node.m_object = pointer;
    return node;
}

// Two different proxies can stand for the same remote object, so unequal pointers do not settle
// it. An object path is unique only within its program, hence the bus name is compared as well.
// Two empty nodes are equal; an empty and a filled one are not.
bool AtSpiNode::operator==(const AtSpiNode& other) const {
    if (m_object == other.m_object)
        return true;
    auto* a = ATSPI_OBJECT(m_object);
    auto* b = ATSPI_OBJECT(other.m_object);
    if (!a || !b || !a->app || !b->app)
        return false;
    return g_strcmp0(a->path, b->path) == 0 && g_strcmp0(a->app->bus_name, b->app->bus_name) == 0;
}

QString AtSpiNode::roleName() const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible)
        return {};
    GError* error = nullptr;
    gchar* role = atspi_accessible_get_role_name(accessible, &error);
    return takeText(role, error);
}

QString AtSpiNode::name() const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible)
        return {};
    GError* error = nullptr;
    gchar* text = atspi_accessible_get_name(accessible, &error);
    return takeText(text, error);
}

// An error or a negative count becomes 0, so loops over the children of a vanished object simply
// do not run.
int AtSpiNode::childCount() const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible)
        return 0;
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(accessible, &error);
    return failed(error) ? 0 : qMax(0, count);
}

AtSpiNode AtSpiNode::child(int index) const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible || index < 0)
        return {};
    GError* error = nullptr;
    AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, index, &error);
    // An object delivered along with an error is still owned here and must be released before the
    // empty node is returned.
    if (failed(error)) {
        if (child)
            g_object_unref(child);
        return {};
    }
    return adopt(child);
}

AtSpiNode AtSpiNode::parent() const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible)
        return {};
    GError* error = nullptr;
    AtspiAccessible* parent = atspi_accessible_get_parent(accessible, &error);
    if (failed(error)) {
        if (parent)
            g_object_unref(parent);
        return {};
    }
    return adopt(parent);
}

// 0 stands for unknown. windowOf skips such a program when it was given a pid to look for.
qint64 AtSpiNode::processId() const {
    AtspiAccessible* accessible = object(m_object);
    if (!accessible)
        return 0;
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(accessible, &error);
    return failed(error) ? 0 : qint64(pid);
}

// Not every object has the component interface; without it, or on an error, the rectangle is empty
// and so overlaps no window frame. The interface comes with its own reference, released right
// after the request.
QRect AtSpiNode::extents() const {
    AtspiAccessible* accessible = object(m_object);
    AtspiComponent* component =
        accessible ? atspi_accessible_get_component_iface(accessible) : nullptr;
    if (!component)
        return {};
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    QRect result;
    if (!failed(error) && rect)
        result = QRect(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return result;
}

AtSpiNode AtSpiNode::childAtPoint(QPoint screenPoint) const {
    AtspiAccessible* accessible = object(m_object);
    AtspiComponent* component =
        accessible ? atspi_accessible_get_component_iface(accessible) : nullptr;
    if (!component)
        return {};
    GError* error = nullptr;
    AtspiAccessible* child = atspi_component_get_accessible_at_point(
        component, screenPoint.x(), screenPoint.y(), ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (failed(error)) {
        if (child)
            g_object_unref(child);
        return {};
    }
    return adopt(child);
}

// True means the field now reads exactly as asked. A program that trims or reformats its input
// therefore gives false, although its text may have changed.
bool AtSpiNode::setText(const QString& text) {
    AtspiAccessible* accessible = object(m_object);
    AtspiEditableText* editable =
        accessible ? atspi_accessible_get_editable_text_iface(accessible) : nullptr;
    if (!editable)
        return false;
    GError* error = nullptr;
    const gboolean done =
        atspi_editable_text_set_text_contents(editable, text.toUtf8().constData(), &error);
    g_object_unref(editable);
    if (failed(error) || !done)
        return false;
    // Some toolkits answer yes and keep their text: only a read-back counts.
    AtspiText* readable = atspi_accessible_get_text_iface(accessible);
    // With nothing to read back through, the program's own yes has to do.
    if (!readable)
        return true;
    // The range 0 to -1 is the whole text. The error pointer can be used again because it is still
    // null: a set one would have ended the function above.
    gchar* now = atspi_text_get_text(readable, 0, -1, &error);
    g_object_unref(readable);
    return takeText(now, error) == text;
}

// Unlike setText, this takes the program's yes at its word; isFocused can be asked afterwards.
bool AtSpiNode::grabFocus() {
    AtspiAccessible* accessible = object(m_object);
    AtspiComponent* component =
        accessible ? atspi_accessible_get_component_iface(accessible) : nullptr;
    if (!component)
        return false;
    GError* error = nullptr;
    const gboolean done = atspi_component_grab_focus(component, &error);
    g_object_unref(component);
    return !failed(error) && done;
}

namespace {

// Callers pass the pointer through object(), so on a wrong thread it is null here and the state
// counts as not set.
bool hasState(void* object, AtspiStateType state) {
    AtspiAccessible* accessible = static_cast<AtspiAccessible*>(object);
    if (!accessible)
        return false;
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
    if (!states)
        return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

} // namespace

bool AtSpiNode::isFocused() const {
    return hasState(object(m_object), ATSPI_STATE_FOCUSED);
}

bool AtSpiNode::isActive() const {
    return hasState(object(m_object), ATSPI_STATE_ACTIVE);
}

// The first instance to succeed ties libatspi to its thread. Later ones on that thread open
// without starting it again, those on other threads stay closed. After a failed start the next
// instance tries anew.
AtSpiDesktop::AtSpiDesktop() {
    if (!atspiReady) {
        // 0: started now, 1: already running; anything else: no accessibility bus.
        const int started = atspi_init();
        if (started != 0 && started != 1)
            return;
        atspi_set_timeout(kRequestDeadlineMs, kStartupDeadlineMs);
        atspiThread = std::this_thread::get_id();
        atspiReady = true;
    }
    m_open = onAtSpiThread();
}

// Scores every window of the matching programs: 2 for the exact title, 1 for overlapping the
// frame. A window with the right title elsewhere (2) thus beats one that merely overlaps (1), and
// of two with the same title the overlapping one wins (3 to 2). A pid of 0 admits every program
// but our own.
AtSpiNode AtSpiDesktop::windowOf(qint64 pid, const QString& title, const QRect& frame) const {
    if (!m_open || !onAtSpiThread())
        return {};
    const AtSpiNode desktop = AtSpiNode::adopt(atspi_get_desktop(0));
    AtSpiNode best;
    int bestScore = 0;
    const int programs = desktop.childCount();
    for (int i = 0; i < programs; ++i) {
        const AtSpiNode program = desktop.child(i);
        if (!program)
            continue;
        const qint64 programPid = program.processId();
        // Our own program would have to answer while it waits here for the answer.
        if (programPid == QCoreApplication::applicationPid() || (pid && programPid != pid))
            continue;
        const int windows = program.childCount();
        for (int w = 0; w < windows; ++w) {
            const AtSpiNode window = program.child(w);
            int score = 0;
            if (window.name() == title)
                score += 2;
            if (!frame.isEmpty() && window.extents().intersects(frame))
                score += 1;
            // Strictly greater: a window matching neither title nor frame is never taken, and
            // among equals the first found stays.
            if (score > bestScore) {
                best = window;
                bestScore = score;
            }
        }
    }
    return best;
}

// Walks the tree depth first, a node before its children, and returns the first match; an empty
// role matches any. Visiting a node can cost several requests to the other program, so a root
// close to the target keeps the search short.
AtSpiNode AtSpiDesktop::findByRoleAndName(const AtSpiNode& root, const QString& role,
                                          const QString& name) {
    QList<AtSpiNode> stack{root};
    while (!stack.isEmpty()) {
        const AtSpiNode node = stack.takeLast();
        // The name is compared first, so the role is asked only of nodes that bear it.
        if (node.name() == name && (role.isEmpty() || node.roleName() == role))
            return node;
        // Pushed last to first because the stack is taken from its end: with children A and B, A
        // and all below it are searched before B.
        for (int i = node.childCount() - 1; i >= 0; --i)
            stack << node.child(i);
    }
    return {};
}

} // namespace vardelto
