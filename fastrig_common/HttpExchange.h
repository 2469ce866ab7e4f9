#pragma once

#include "fastrig_common/HttpAnswerReader.h"

#include <QAbstractSocket>
#include <QObject>
#include <QUrl>

class QTcpSocket;
class QTimer;

// One request to a recorder's web server on a connection of its own. The connection is closed the moment the
// answer ends, passes its limit, falls silent for too long or is given up, so that nothing more of what the recorder
// sends is read: a recorder flooding its answer costs nothing once the answer is let go of.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Answered,  // a whole answer with a 2xx status
        HttpError, // a whole answer with another status
        Overlong,  // the body passed its limit; Body() holds its first bytes
        Failed,    // no connection, or the connection ended without a readable answer
        TimedOut,  // nothing moved for the idle limit
        Aborted,
    };

    explicit HttpExchange(QObject *parent = nullptr);
    ~HttpExchange() override;

    // Sends `method` ("GET" or "POST") for the URL's path and query to its host and port; `body` and `contentType`
    // go with a POST. `idleMs` 0 waits as long as the connection stays up. Finished follows from the event loop,
    // once the connection is closed.
    void Start(const QByteArray &method, const QUrl &url, const QByteArray &contentType, const QByteArray &body,
               qsizetype maxBody, int idleMs = 0);
    // Closes the connection at once; Finished is not emitted, not even when it was already on its way.
    void Abort();

    bool Running() const { return m_outcome == Outcome::Running; }
    Outcome Result() const { return m_outcome; }
    int Status() const { return m_reader.Status(); }
    QByteArray Body() const { return m_reader.Body(); }

signals:
    void Finished();

private:
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onReaderState(HttpAnswerReader::State state);
    void finish(Outcome outcome);

    QTcpSocket *m_socket;
    QTimer *m_idle;
    HttpAnswerReader m_reader;
    Outcome m_outcome = Outcome::Running;
    bool m_forgotten = false;
};
