/*
 * Walks the argument list once, taking each known flag together with the element after it. A
 * repeated flag replaces the earlier value, and the title is put together only after the loop, so
 * "-T" and "-N" may come in either order.
 */
#include "plumosetup/PlumoCommandLine.h"

namespace {

QString valueOf(const QString& token)
{
    // An opening quote is no part of the value: "'Front" (its closing quote lost) is still "Front".
    const QStringView rest = QStringView(token).sliced(token.startsWith(QLatin1Char('\'')) ? 1 : 0);
    const qsizetype quote = rest.indexOf(QLatin1Char('\''));
    return (quote < 0 ? rest : rest.left(quote)).left(PlumoCommandLine::kMaxText).toString();
}

}

PlumoCommandLine PlumoCommandLine::parse(const QStringList& arguments)
{
    PlumoCommandLine line;
    QString title, name;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& flag = arguments.at(i);
        const bool known = flag == QLatin1String("-T") || flag == QLatin1String("-N") || flag == QLatin1String("-A")
            || flag == QLatin1String("-P") || flag == QLatin1String("-I");
        if (!known)
            continue;
        if (i + 1 >= arguments.size())
            break;
        // The increment uses up the value, so an element that looks like a flag is still taken as
        // one: "-N" followed by "-P" names the device "-P".
        const QString value = valueOf(arguments.at(++i));
        if (flag == QLatin1String("-T")) {
            title = value + QStringLiteral(" - ");
        } else if (flag == QLatin1String("-N")) {
            name = value;
        } else if (flag == QLatin1String("-A")) {
            line.address = value;
        } else if (flag == QLatin1String("-I")) {
            line.userId = value;
        } else {
            bool ok = false;
            // Read from the whole element, not from the cut value. Text that is no number gives 0,
            // not the default port, which holds only without "-P".
            const int port = arguments.at(i).trimmed().toInt(&ok, 10);
            line.port = ok ? port : 0;
        }
    }
    line.title = (title + name).left(kMaxText);
    return line;
}
