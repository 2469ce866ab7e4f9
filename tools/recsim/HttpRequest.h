#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// One HTTP/1.x request as a small device's CGI sees it: the request line, the header fields,
// a Content-Length body, and the parameters of the query and of a form body, percent-decoded.
struct HttpRequest {
    QByteArray method;
    QByteArray path;    // without the query
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QHash<QString, QString> params;

    enum class Parse { Incomplete, Complete, Bad };
    // Takes one request off the front of `inbox` when it is whole. Header block and body are bounded.
    static Parse take(QByteArray& inbox, HttpRequest* request);
    int intParam(const QString& name, int base = 10, bool* ok = nullptr) const;
};
