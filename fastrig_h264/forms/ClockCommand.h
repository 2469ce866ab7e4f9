#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

// The recorder clock commands of the date and time dialog: a GET of the recorder's CGI over HTTP, or one text line
// on the serial port.
namespace ClockCommand {

// "yyMMddhhmmss", the hour 00..23.
QString HttpTime(const QDateTime &when);
// The request URL; the password goes in percent-encoded, so that "&" or "=" in it cannot change the request.
QUrl HttpUrl(const QString &host, quint16 port, const QString &password, const QDateTime &when);
// "settimestr yyyy MM dd hh mm ss" and a line feed.
QByteArray SerialLine(const QDateTime &when);
// The answer's message: 318 when the body holds "OK", 319 otherwise, 269 for an empty body.
int AnswerMessage(const QByteArray &body);

} // namespace ClockCommand
