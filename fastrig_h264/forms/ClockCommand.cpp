#include "fastrig_h264/forms/ClockCommand.h"

#include <QUrlQuery>

namespace ClockCommand {

QString HttpTime(const QDateTime &when) { return when.toString(QStringLiteral("yyMMddHHmmss")); }

QUrl HttpUrl(const QString &host, quint16 port, const QString &password, const QDateTime &when)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/cgi-bin/webapp.cgi"));
    const QString t = HttpTime(when);
    QString pw = password;
    pw.remove(QChar(0));
    // Built by hand in the recorder's order; only the password needs encoding (the rest are digits and letters).
    // Joined, not filled in with arg(): an encoded password holds "%3D" and the like.
    const QString query = QStringLiteral("MODE=5&OP=19&ID=ADMIN&PW=") + QString::fromLatin1(QUrl::toPercentEncoding(pw))
        + QStringLiteral("&LEN=") + QString::number(t.size()) + QStringLiteral("&REQ=") + t;
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QByteArray SerialLine(const QDateTime &when)
{
    return "settimestr " + when.toString(QStringLiteral("yyyy MM dd HH mm ss")).toLatin1() + '\n';
}

int AnswerMessage(const QByteArray &body)
{
    if (body.isEmpty())
        return 269;
    return body.contains("OK") ? 318 : 319;
}

} // namespace ClockCommand
