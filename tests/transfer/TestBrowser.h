/*
 * Starts a Chromium process with a profile directory of its own and lets a test evaluate
 * JavaScript in its page. start() has to succeed first, because it reads the port that evaluate()
 * and waitForPage() use. Each evaluation runs a new node process, so no connection is held between
 * calls. Results come back as JSON text, and jsonText() brings an expected text into the same
 * form.
 */
#pragma once

#include "support/TestClock.h"
#include "support/TestPaths.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vardelto {

// A real Chromium on the X server of DISPLAY, its DevTools protocol on a loopback port it chose
// itself, read through node.
class Chromium {
public:
    Chromium() = default;
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;
    // Asks the browser to end and kills it after ten seconds, so that no process outlives the
    // test.
    ~Chromium() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10'000)) {
                m_process.kill();
                m_process.waitForFinished(10'000);
            }
        }
    }

    bool start(const QString& url) {
        QProcessEnvironment env =
            test::withRealSystemClock(QProcessEnvironment::systemEnvironment());
        env.insert(QStringLiteral("ACCESSIBILITY_ENABLED"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // With the channels merged, both outputs go to this file, which log() reads back.
        m_process.setStandardOutputFile(m_profile.filePath(QStringLiteral("chromium.log")));
        m_process.start(QStringLiteral("chromium"),
                        {QStringLiteral("--no-sandbox"), QStringLiteral("--no-first-run"),
                         QStringLiteral("--no-default-browser-check"),
                         QStringLiteral("--disable-gpu"),
                         QStringLiteral("--force-renderer-accessibility"),
                         QStringLiteral("--user-data-dir=") + m_profile.path(),
                         QStringLiteral("--remote-debugging-address=127.0.0.1"),
                         QStringLiteral("--remote-debugging-port=0"), url});
        if (!m_process.waitForStarted(30'000))
            return false;
        const QString portFile = m_profile.filePath(QStringLiteral("DevToolsActivePort"));
        // The browser writes the file some time after its start, so a file that cannot be opened
        // or has an empty first line means trying again.
        return waitUntil([&] {
            QFile file(portFile);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            m_port = QString::fromLatin1(file.readLine()).trimmed();
            return !m_port.isEmpty();
        });
    }

    // The expression's value in the page, as JSON text; empty when the browser did not answer.
    QString evaluate(const QString& expression) {
        QProcess node;
        node.setProcessEnvironment(
            test::withRealSystemClock(QProcessEnvironment::systemEnvironment()));
        node.start(QStringLiteral("node"),
                   {QStringLiteral("--no-warnings"), QStringLiteral("--experimental-websocket"),
                    test::devtoolsEvalScript(), m_port, expression});
        // A timeout and a failed script both give the empty text; a node process still running is
        // killed when the QProcess is destroyed.
        if (!node.waitForFinished(30'000) || node.exitCode() != 0)
            return {};
        return QString::fromUtf8(node.readAllStandardOutput()).trimmed();
    }

    // Until the page has loaded; false at the deadline.
    bool waitForPage() {
        // The quotes belong to the JSON text of the string. An empty answer is unequal too, so a
        // browser that is not ready yet is asked again.
        return waitUntil(
            [&] { return evaluate(QStringLiteral("document.readyState")) == "\"complete\""; });
    }

    QString log() const {
        QFile file(m_profile.filePath(QStringLiteral("chromium.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000))
                                              : QString();
    }

private:
    // Declared before m_process and so destroyed after it: the directory is removed once the
    // browser has gone.
    QTemporaryDir m_profile;
    QProcess m_process;
    QString m_port;
};

// A text as the JSON string DevTools hands back for it.
inline QString jsonText(const QString& text) {
    // QJsonDocument takes an array or an object but no bare string, so the text is wrapped in an
    // array and the brackets are cut off: ["a"] becomes "a" with its quotes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

} // namespace vardelto
