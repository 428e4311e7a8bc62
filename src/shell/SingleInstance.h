#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace vardelto {

// The local socket of the running program for one user and one data folder: two data folders
// are two registers and two settings files, so each may have a program of its own, and a
// hand-over always reaches the program working on the same register.
QString singleInstanceName(const QString& dataFolderRoot);

// One running program per name. The first start listens; a later start hands its text to the
// running one, waits until that one has handled it, and ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Start {
        Running,     // this is the running program: hand-overs will come through the signal
        HandedOver,  // another program runs and has handled the text: end this one
        NotAnswered, // another program runs but did not answer in time: end this one too
    };

    static constexpr int kAnswerWaitMs = 60'000;

    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    Start start(const QString& text, int answerWaitMs = kAnswerWaitMs);

    // Hand-overs that came before the window was there are kept until this call; from then on
    // each is emitted at once. Connect the signal directly: the sender is answered when the
    // emission returns.
    void acceptHandOvers();

    const QString& name() const { return m_name; }

signals:
    void textHandedOver(const QString& text);

private:
    // Sends the text on a connected socket; true when the running program answered in time.
    static bool handOver(QLocalSocket& socket, const QString& text, int answerWaitMs);
    bool listen();
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void deliver(QLocalSocket* socket, const QString& text);

    QString m_name;
    QLocalServer* m_server = nullptr;
    bool m_accepting = false;
    QList<QLocalSocket*> m_waiting; // complete texts not yet delivered
};

} // namespace vardelto
