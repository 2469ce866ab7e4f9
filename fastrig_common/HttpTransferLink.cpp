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
    qCDebug(lcFastrig) << "form post sent, command" << frames.mid(1, 2) << "length" << frames.size();
}

void HttpTransferLink::DiscardInput()
{
    ++m_generation;
}

void HttpTransferLink::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->property(kGeneration).toULongLong() != m_generation)
        return;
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
