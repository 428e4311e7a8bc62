#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

#include <utility>

namespace vardelto {

namespace {

constexpr int kConnectWaitMs = 2000;
constexpr int kLockWaitMs = 10'000;
// A hand-over is a file name; anything near this is not one of ours.
constexpr quint32 kMaxTextBytes = 64 * 1024;
// The answers of the running program; an older one answers kRead whatever happened.
constexpr char kRead = '1';
constexpr char kNotRead = '0';
const char* const kTextProperty = "vardeltoHandOverText";

QByteArray framed(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(utf8.size()), bytes.data());
    return bytes + utf8;
}

} // namespace

QString singleInstanceName(const QString& dataFolderRoot) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The same folder reached through a link is the same register.
    QString root = QFileInfo(dataFolderRoot).canonicalFilePath();
    if (root.isEmpty())
        root = QDir::cleanPath(dataFolderRoot);
    // Short enough for a socket path whatever the data folder's length is.
    const QByteArray hash =
        QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1/vardelto-%2-%3").arg(folder).arg(::getuid()).arg(QLatin1String(hash));
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start(const QString& text, int answerWaitMs) {
    // Two starts at the same moment must not both find nobody and both listen.
    QLockFile lock(m_name + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        qWarning("Tek kopya kilidi alınamadı: %s", qPrintable(lock.fileName()));

    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(kConnectWaitMs)) {
        lock.unlock();
        return handOver(socket, text, answerWaitMs);
    }
    if (!listen())
        qWarning("Tek kopya soketi açılamadı: %s", qPrintable(m_name));
    return Start::Running;
}

SingleInstance::Start SingleInstance::handOver(QLocalSocket& socket, const QString& text,
                                               int answerWaitMs) {
    socket.write(framed(text));
    const QDeadlineTimer deadline(answerWaitMs);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return Start::NotAnswered;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return Start::NotAnswered;
    }
    char answer = 0;
    if (!socket.getChar(&answer))
        return Start::NotAnswered;
    if (answer == kRead)
        return Start::HandedOver;
    return answer == kNotRead ? Start::NotRead : Start::NotAnswered;
}

bool SingleInstance::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (m_server->listen(m_name))
        return true;
    // Nobody answered on the name, so its socket file is left by a program that crashed.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket) {
    if (socket->property(kTextProperty).isValid())
        return; // its text is already waiting
    if (socket->bytesAvailable() < 4)
        return;
    QByteArray header = socket->peek(4);
    const quint32 size = qFromBigEndian<quint32>(header.constData());
    if (size > kMaxTextBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size))
        return;
    socket->skip(4);
    const QString text = QString::fromUtf8(socket->read(size));
    if (!m_handler) {
        socket->setProperty(kTextProperty, text);
        m_waiting.append(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_waiting.removeAll(socket); });
        return;
    }
    deliver(socket, text);
}

void SingleInstance::acceptHandOvers(Handler handler) {
    m_handler = std::move(handler);
    const QList<QLocalSocket*> waiting = std::exchange(m_waiting, {});
    QList<QPointer<QLocalSocket>> guarded(waiting.begin(), waiting.end());
    // A slot may run the event loop, and a sender that gave up is deleted meanwhile.
    for (const QPointer<QLocalSocket>& socket : guarded) {
        if (socket)
            deliver(socket, socket->property(kTextProperty).toString());
    }
}

void SingleInstance::deliver(QLocalSocket* socket, const QString& text) {
    const QPointer<QLocalSocket> sender(socket);
    // The sender waits for this: it is written only once the text has been handled. A sender
    // that gave up meanwhile is gone; a second answer finds it disconnected.
    m_handler(text, [sender](bool read) {
        if (!sender || sender->state() != QLocalSocket::ConnectedState)
            return;
        const char answer = read ? kRead : kNotRead;
        sender->write(&answer, 1);
        sender->flush();
        sender->disconnectFromServer();
    });
}

} // namespace vardelto
