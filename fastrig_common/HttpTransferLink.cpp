/*
 * Carries transfer frames as HTTP form posts, one HttpExchange per Send. SetAddress must have
 * accepted a host first; each answer then returns through onFinished, which splits it into lines
 * and emits them as reply frames. m_generation ties a post to the input it belongs to, so answers
 * from before a DiscardInput are dropped.
 */
#include "fastrig_common/HttpTransferLink.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/HttpExchange.h"
#include "fastrig_common/HttpReply.h"

namespace {
// The most body bytes one answer may hold, 1048576.
constexpr int kMaxAnswer = 1 << 20;
} // namespace

HttpTransferLink::HttpTransferLink(QObject *parent) : TransferLink(parent) {}

HttpTransferLink::~HttpTransferLink() = default;

bool HttpTransferLink::SetAddress(const QString &host, quint16 port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.trimmed(), QUrl::StrictMode);
    url.setPort(port);
    url.setPath(QStringLiteral("/cgi-bin/webapp.cgi"));
    const QString bare = host.trimmed();
    // The typed text is checked as well as the parsed host, so a pasted path, user name or query
    // is refused. A refusal also clears the previous address.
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
    // The exchange is a direct child of the link, which is how DiscardInput finds the posts under
    // way.
    auto *post = new HttpExchange(this);
    connect(post, &HttpExchange::Finished, this,
            [this, post, generation = m_generation] { onFinished(post, generation); });
    // No idle limit is passed, so a silent connection does not time out here.
    post->Start("POST", m_url, "application/x-www-form-urlencoded", HttpReply::FormBody(frames), kMaxAnswer);
    qCDebug(lcFastrig) << "form post sent, command" << frames.mid(1, 2) << "length" << frames.size();
}

void HttpTransferLink::DiscardInput()
{
    ++m_generation;
    // A post still under way would go on holding whatever the recorder sends.
    for (HttpExchange *post : findChildren<HttpExchange *>(Qt::FindDirectChildrenOnly)) {
        // Abort also holds back a Finished already queued, so onFinished will not run for this
        // post; it has to be deleted here.
        post->Abort();
        post->deleteLater();
    }
}

void HttpTransferLink::onFinished(HttpExchange *post, quint64 generation)
{
    // Deletion is deferred because the post is still emitting its signal and its result is read
    // below.
    post->deleteLater();
    if (generation != m_generation)
        return;
    switch (post->Result()) {
    case HttpExchange::Outcome::Answered:
        break;
    case HttpExchange::Outcome::Overlong:
        qCDebug(lcFastrig) << "form post answer longer than" << kMaxAnswer << "bytes, given up";
        emit AnswerUnreadable();
        return;
    default:
        // A failed post shows nothing: the transfer's own watch ends it.
        qCDebug(lcFastrig) << "form post failed, status" << post->Status();
        return;
    }
    const QByteArray answer = post->Body();
    const auto lines = HttpReply::Split(answer);
    // An answer with both markers but no lines counts as readable and emits no frame.
    if (answer.isEmpty() || !lines) {
        emit AnswerUnreadable();
        return;
    }
    for (const QByteArray &line : *lines)
        emit ReplyFrame(line);
}
