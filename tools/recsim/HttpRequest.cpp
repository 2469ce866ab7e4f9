/*
 * Cuts one HTTP request off the front of a growing buffer and decodes its parameters. The buffer
 * changes only when a request is complete, so the caller can append bytes and try again from the
 * start.
 */
#include "tools/recsim/HttpRequest.h"

#include <QList>
#include <QUrl>

namespace {

constexpr qsizetype kMaxHeader = 8192;
constexpr qsizetype kMaxBody = 65536;

void addParams(const QByteArray& text, QHash<QString, QString>* params)
{
    for (const QByteArray& pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Done before the percent-decoding, so that an encoded plus sign (%2B) stays a plus.
        value.replace('+', ' ');
        params->insert(QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value));
    }
}

}

HttpRequest::Parse HttpRequest::take(QByteArray& inbox, HttpRequest* r)
{
    const qsizetype end = inbox.indexOf("\r\n\r\n");
    // Without this bound a peer that never ends its header would make the inbox grow on and on.
    if (end < 0)
        return inbox.size() > kMaxHeader ? Parse::Bad : Parse::Incomplete;
    if (end > kMaxHeader)
        return Parse::Bad;
    // The carriage returns left at the line ends go with the trimming.
    const QList<QByteArray> lines = inbox.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return Parse::Bad;
    *r = HttpRequest {};
    r->method = first[0];
    const qsizetype q = first[1].indexOf('?');
    r->path = q < 0 ? first[1] : first[1].left(q);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            r->headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    bool ok = true;
    // No Content-Length means no body; text that is not a number clears ok.
    const qsizetype length = r->headers.value("content-length", "0").toLongLong(&ok);
    if (!ok || length < 0 || length > kMaxBody)
        return Parse::Bad;
    if (inbox.size() < end + 4 + length)
        return Parse::Incomplete;
    r->body = inbox.mid(end + 4, length);
    inbox.remove(0, end + 4 + length);
    if (q >= 0)
        addParams(first[1].mid(q + 1), &r->params);
    // Form parameters come second and replace query parameters of the same name.
    if (r->method == "POST")
        addParams(r->body, &r->params);
    return Parse::Complete;
}

int HttpRequest::intParam(const QString& name, int base, bool* ok) const
{
    // A missing name gives 0 with ok false.
    return params.value(name).toInt(ok, base);
}
