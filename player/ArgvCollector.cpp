/*
 * Walks the words once, holding at most one open path in text, and returns the finished ones;
 * words outside brackets are skipped.
 */
#include "player/ArgvCollector.h"

namespace {

QString stripped(QString s, const QString &chars)
{
    for (const QChar c : chars)
        s.remove(c);
    return s;
}

} // namespace

QStringList ArgvCollector::Collect(const QStringList &words)
{
    QStringList out;
    QString text;
    bool collecting = false;
    for (const QString &w : words) {
        const bool opens = w.startsWith(QLatin1Char('['));
        const bool closes = w.endsWith(QLatin1Char(']'));
        if (opens && closes) {
            out << stripped(w, QStringLiteral("[]"));
            text.clear();
            collecting = false;
        } else if (opens) {
            // An opening word while a path is open discards both: "[a", "[b", "c]" yields nothing.
            if (collecting) {
                text.clear();
                collecting = false;
            } else {
                text = stripped(w + QLatin1Char(' '), QStringLiteral("["));
                collecting = true;
            }
        } else if (closes) {
            // "[my", "file]" joins "my " and "file]" into "my file"; a closing word with nothing
            // open adds nothing.
            if (collecting)
                out << stripped(text + w, QStringLiteral("]"));
            text.clear();
            collecting = false;
        } else if (collecting) {
            text += w + QLatin1Char(' ');
        }
    }
    return out;
}
