/*
 * Rebuilds title and name from the argument words in one pass, with a pointer to the field being
 * filled.
 */
#include "websetup/WebSetupCommandLine.h"

namespace websetup {

WebSetupTarget ParseCommandLine(const QStringList &arguments)
{
    // Joining and splitting again evens out blanks inside quoted words: "Front  door" becomes two
    // words.
    const QStringList words = arguments.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    WebSetupTarget target;
    QString *field = &target.title;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word == QLatin1String("-T") || word == QLatin1String("-N")) {
            field = word == QLatin1String("-T") ? &target.title : &target.name;
            // A flag at the very end has no value and leaves its field as it was.
            if (i + 1 >= words.size())
                break;
            *field = words.at(++i);
        } else {
            *field += QLatin1Char(' ') + word;
        }
    }
    return target;
}

} // namespace websetup
