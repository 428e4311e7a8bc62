#pragma once

#include "platform/AtSpiControls.h"
#include "support/TestClock.h"
#include "support/TestPaths.h"
#include "support/WaitUntil.h"
#include "transfer/TargetDesktop.h"
#include "transfer/WindowPath.h"

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <algorithm>

namespace vardelto {

// Another program's form for the desktop tests, run as a process of its own: our Qt test form
// or a GTK form of zenity.
class TestFormProcess {
public:
    TestFormProcess(const QString& program, const QStringList& arguments) {
        m_process.setProcessEnvironment(
            test::withRealSystemClock(QProcessEnvironment::systemEnvironment()));
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        m_started = m_process.waitForStarted(kTestWaitMs);
    }
    ~TestFormProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kTestWaitMs);
        }
    }
    TestFormProcess(const TestFormProcess&) = delete;
    TestFormProcess& operator=(const TestFormProcess&) = delete;

    // Our Qt form; extraLines are more lines on the window, below its group boxes.
    static TestFormProcess qtForm(const QString& title, const QStringList& extraLines = {});

    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }

    // Our Qt form's lines and their screen rectangles, by name.
    QMap<QString, QRect> where() {
        m_output.clear();
        m_process.write("where\n");
        QMap<QString, QRect> rects;
        if (!waitForOutput("end\n"))
            return rects;
        for (const QString& row : QString::fromUtf8(m_output).split(u'\n')) {
            const QStringList parts = row.split(u' ');
            if (parts.size() == 5)
                rects[parts[0]] =
                    QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
        }
        return rects;
    }

    // Our Qt form's lines and their texts when it ends.
    QMap<QString, QString> quit() {
        m_output.clear();
        m_process.write("quit\n");
        QMap<QString, QString> texts;
        if (!finished())
            return texts;
        for (const QString& row : QString::fromUtf8(m_output).split(u'\n')) {
            const qsizetype equals = row.indexOf(u'=');
            if (equals > 0)
                texts[row.left(equals)] = row.mid(equals + 1);
        }
        return texts;
    }

    // Waits until the program ends by itself; its whole output then.
    bool finished() {
        const bool done = waitUntil([&] {
            m_output += m_process.readAllStandardOutput();
            return m_process.state() == QProcess::NotRunning;
        });
        m_output += m_process.readAllStandardOutput();
        return done;
    }
    QString output() const { return QString::fromUtf8(m_output); }

private:
    bool waitForOutput(const QByteArray& marker) {
        return waitUntil([&] {
            m_output += m_process.readAllStandardOutput();
            return m_output.contains(marker);
        });
    }

    QProcess m_process;
    QByteArray m_output;
    bool m_started = false;
};

inline TestFormProcess TestFormProcess::qtForm(const QString& title,
                                               const QStringList& extraLines) {
    return TestFormProcess(test::testFormProgram(), QStringList{title} + extraLines);
}

// The text entries of another program's window, top to bottom on the screen: where a person
// would aim at them.
inline QList<QRect> textRectsOnScreen(qint64 pid, const QString& title) {
    AtSpiDesktop accessibility;
    QList<QRect> rects;
    QList<AtSpiNode> stack{accessibility.windowOf(pid, title, {})};
    while (!stack.isEmpty()) {
        const AtSpiNode node = stack.takeLast();
        if (!node)
            continue;
        if (node.roleName() == QStringLiteral("text") && !node.extents().isEmpty())
            rects << node.extents();
        for (int i = 0; i < node.childCount(); ++i)
            stack << node.child(i);
    }
    std::sort(rects.begin(), rects.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    return rects;
}

// The paths of a GTK form's entries, top to bottom on the screen.
inline QList<QList<int>> entryPaths(qint64 pid, const QString& title) {
    AtSpiDesktop accessibility;
    const AtSpiNode frame = accessibility.windowOf(pid, title, {});
    QList<std::pair<int, QList<int>>> entries;
    QList<AtSpiNode> stack{frame};
    while (!stack.isEmpty()) {
        const AtSpiNode node = stack.takeLast();
        if (node.roleName() == QStringLiteral("text") && !node.extents().isEmpty())
            entries.append({node.extents().top(), windowPathTo(node, frame)});
        for (int i = 0; i < node.childCount(); ++i)
            stack << node.child(i);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QList<int>> paths;
    for (const auto& entry : entries)
        paths << entry.second;
    return paths;
}

// Another program's window once it is there; 0 when it never came.
inline TargetWindow waitForWindow(TargetDesktop& desktop, const QString& windowClass,
                                  const QString& title) {
    TargetWindow window = 0;
    waitUntil([&] { return (window = desktop.findWindow(windowClass, title)) != 0; });
    return window;
}

// The program has registered its controls once the window's first control is found.
inline bool controlsReachable(TargetDesktop& desktop, TargetWindow window) {
    return waitUntil([&] { return desktop.control(window, {1}) != nullptr; });
}

} // namespace vardelto
