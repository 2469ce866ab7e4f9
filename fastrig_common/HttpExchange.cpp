#include "fastrig_common/HttpExchange.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

namespace {
// What waits unread in the socket is bounded, so a flood is taken in steps the reader can judge.
constexpr qint64 kReadBuffer = 64 * 1024;
} // namespace

HttpExchange::HttpExchange(QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_idle(new QTimer(this))
{
    // Recorders sit on the local network; a desktop proxy would only stand in the way.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setReadBufferSize(kReadBuffer);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpExchange::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { onSocketError(QAbstractSocket::RemoteHostClosedError); });
    const auto moved = [this] {
        if (m_idle->interval() > 0 && Running())
            m_idle->start();
    };
    connect(m_socket, &QTcpSocket::connected, this, moved);
    connect(m_socket, &QTcpSocket::bytesWritten, this, moved);
    connect(m_socket, &QTcpSocket::readyRead, this, moved);
}

HttpExchange::~HttpExchange() = default;

void HttpExchange::Start(const QByteArray &method, const QUrl &url, const QByteArray &contentType,
                         const QByteArray &body, qsizetype maxBody, int idleMs)
{
    m_reader = HttpAnswerReader(maxBody);
    QByteArray request = method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
        + " HTTP/1.1\r\nHost: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1()
        + "\r\nConnection: close\r\n";
    if (method == "POST")
        request += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n";
    if (method == "POST")
        request += body;
    m_socket->connectToHost(url.host(), quint16(url.port(80)));
    m_socket->write(request);
    if (idleMs > 0) {
        m_idle->setInterval(idleMs);
        m_idle->start();
    }
}

void HttpExchange::Abort()
{
    m_forgotten = true;
    finish(Outcome::Aborted);
}

void HttpExchange::onReadyRead()
{
    while (Running() && m_socket->bytesAvailable() > 0)
        onReaderState(m_reader.Feed(m_socket->read(kReadBuffer)));
}

void HttpExchange::onSocketError(QAbstractSocket::SocketError error)
{
    if (!Running())
        return;
    if (error != QAbstractSocket::RemoteHostClosedError)
        return finish(Outcome::Failed);
    // What came before the close still counts.
    onReadyRead();
    if (Running())
        onReaderState(m_reader.Close());
}

void HttpExchange::onReaderState(HttpAnswerReader::State state)
{
    switch (state) {
    case HttpAnswerReader::State::Reading:
        break;
    case HttpAnswerReader::State::Done:
        finish(m_reader.Status() / 100 == 2 ? Outcome::Answered : Outcome::HttpError);
        break;
    case HttpAnswerReader::State::Overlong:
        finish(Outcome::Overlong);
        break;
    case HttpAnswerReader::State::Malformed:
        finish(Outcome::Failed);
        break;
    }
}

void HttpExchange::finish(Outcome outcome)
{
    if (!Running())
        return;
    m_outcome = outcome;
    m_idle->stop();
    // No signal of the socket may come back into a finished exchange.
    m_socket->disconnect(this);
    m_socket->abort();
    if (outcome == Outcome::Aborted)
        return;
    // Whatever Finished leads to (a message box with an event loop of its own) runs outside the socket's signals.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_forgotten)
                emit Finished();
        },
        Qt::QueuedConnection);
}
