#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace vardelto {

// The local socket of the running program for one user and one data folder: two data folders
// are two registers and two settings files, so each may have a program of its own, and a
// hand-over always reaches the program working on the same register.
QString singleInstanceName(const QString& dataFolderRoot);

// The running program's word on a text handed over, given once it has handled it: whether it
// read what the text named.
using HandOverAnswer = std::function<void(bool read)>;

// One running program per name. The first start listens; a later start hands its text to the
// running one, waits until that one has handled it, and ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Start {
        Running,     // this is the running program: hand-overs will come to its handler
        HandedOver,  // another program runs and has read what the text named: end this one
        NotRead,     // another program runs, has handled the text and read nothing: end this one
        NotAnswered, // another program runs but did not answer in time: end this one too
    };
    using Handler = std::function<void(const QString& text, HandOverAnswer answer)>;

    static constexpr int kAnswerWaitMs = 60'000;

    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    Start start(const QString& text, int answerWaitMs = kAnswerWaitMs);

    // Hand-overs that came before the window was there are kept until this call; from then on
    // each goes to the handler at once. The sender waits until the handler's answer is given,
    // which may be later (a hand-over that waits for a read to end).
    void acceptHandOvers(Handler handler);

    const QString& name() const { return m_name; }

private:
    // Sends the text on a connected socket and tells what the running program answered.
    static Start handOver(QLocalSocket& socket, const QString& text, int answerWaitMs);
    bool listen();
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void deliver(QLocalSocket* socket, const QString& text);

    QString m_name;
    QLocalServer* m_server = nullptr;
    Handler m_handler;              // set once hand-overs are accepted
    QList<QLocalSocket*> m_waiting; // complete texts not yet delivered
};

} // namespace vardelto
