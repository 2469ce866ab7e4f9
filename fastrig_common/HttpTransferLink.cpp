#include "fastrig_common/HttpTransferLink.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/HttpReply.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kMaxAnswer = 1 << 20;
const char *kGeneration = "tessarGeneration";
const char *kOverlong = "tessarOverlong";
} // namespace

HttpTransferLink::HttpTransferLink(QObject *parent)
    : TransferLink(parent), m_manager(new QNetworkAccessManager(this))
{
    // Recorders sit on the local network; a desktop proxy would only stand in the way.
    m_manager->setProxy(QNetworkProxy::NoProxy);
    connect(m_manager, &QNetworkAccessManager::finished, this, &HttpTransferLink::onFinished);
}

HttpTransferLink::~HttpTransferLink() = default;

bool HttpTransferLink::SetAddress(const QString &host, quint16 port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.trimmed(), QUrl::StrictMode);
    url.setPort(port);
    url.setPath(QStringLiteral("/cgi-bin/webapp.cgi"));
    const QString bare = host.trimmed();
    if (!url.isValid() || url.host().isEmpty() || bare.contains(QLatin1Char('/')) || bare.contains(QLatin1Char('@'))
        || bare.contains(QLatin1Char('?')) || bare.contains(QLatin1Char('#'))) {
        m_url = QUrl();
        return false;
    }
    m_url = url;
    return true;
}

void HttpTransferLink::Send(const QByteArray &frames)
{
    if (!IsOpen())
        return;
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = m_manager->post(request, HttpReply::FormBody(frames));
    reply->setProperty(kGeneration, m_generation);
    // Qt stops reading from the recorder once this much waits unread; one byte past the limit tells it passed.
    reply->setReadBufferSize(kMaxAnswer + 1);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onAnswerBytes(reply); });
    qCDebug(lcFastrig) << "form post sent, command" << frames.mid(1, 2) << "length" << frames.size();
}

void HttpTransferLink::DiscardInput()
{
    ++m_generation;
    // A reply still under way would go on holding whatever the recorder sends.
    for (QNetworkReply *reply : m_manager->findChildren<QNetworkReply *>())
        if (reply->isRunning())
            reply->abort();
}

void HttpTransferLink::onAnswerBytes(QNetworkReply *reply)
{
    if (reply->bytesAvailable() <= kMaxAnswer || !reply->isRunning())
        return;
    qCDebug(lcFastrig) << "form post answer longer than" << kMaxAnswer << "bytes, given up";
    reply->setProperty(kOverlong, true);
    reply->abort();
}

void HttpTransferLink::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->property(kGeneration).toULongLong() != m_generation)
        return;
    if (reply->property(kOverlong).toBool()) {
        // This runs inside the abort() that gave the answer up, before Qt lets go of the connection: what the
        // transfer's end leads to (a message box with an event loop of its own) waits until abort() has returned,
        // or the recorder's flood would go on being read for as long as the box stays open.
        QMetaObject::invokeMethod(
            this,
            [this, generation = m_generation] {
                if (generation == m_generation)
                    emit AnswerUnreadable();
            },
            Qt::QueuedConnection);
        return;
    }
    // A failed post shows nothing: the transfer's own watch ends it.
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcFastrig) << "form post failed:" << reply->error();
        return;
    }
    const QByteArray answer = reply->read(kMaxAnswer);
    const auto lines = HttpReply::Split(answer);
    if (answer.isEmpty() || !lines) {
        emit AnswerUnreadable();
        return;
    }
    for (const QByteArray &line : *lines)
        emit ReplyFrame(line);
}
