/*
 * Turns an installer's argument list into checked fields, stopping at the first broken rule with a
 * translated reason. Parse drops the first character of each item, then checks the values in order
 * through Number. A refused result keeps the fields filled so far, so callers must test valid
 * before using any of them.
 */
#include "fastrig_common/forms/InstallerCommandLine.h"

#include <QCoreApplication>

namespace {

constexpr int kItems = 7;

QString tr(const char *text) { return QCoreApplication::translate("InstallerCommandLine", text); }

} // namespace

bool InstallerCommandLine::Number(const QString &text, int low, int high, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // toInt accepts a leading plus, so it is refused separately. On failure *out keeps its old
    // value.
    if (!ok || v < low || v > high || text.startsWith(QLatin1Char('+')))
        return false;
    *out = v;
    return true;
}

InstallerCommandLine InstallerCommandLine::Parse(const QStringList &given, const std::function<QString()> &stdinLine,
                                                 int passwordLength)
{
    InstallerCommandLine c;
    QStringList args = given;
    const bool passwordOnStdin = !args.isEmpty() && args.first() == QLatin1String("--password-stdin");
    if (passwordOnStdin)
        args.removeFirst();
    // A lone "--password-stdin" still counts as a command line, so it is refused for its missing
    // items instead of being treated as a plain start.
    c.present = !args.isEmpty() || passwordOnStdin;
    if (!c.present)
        return c;
    auto refuse = [&c](const QString &why) {
        c.error = why;
        return c;
    };
    if (args.size() < kItems)
        return refuse(tr("The command line has %1 items; it needs at least 7.").arg(args.size()));
    QStringList v;
    for (const QString &item : std::as_const(args)) {
        if (item.isEmpty())
            return refuse(tr("The command line has an empty item."));
        // "-4" becomes "4", "--1" becomes "-1", and a bare "-" becomes an empty text.
        v.append(item.mid(1));
    }
    int count = 0;
    // The range alone would let 5 or 12 through, so the three allowed counts are tested as well.
    if (!Number(v[0], 4, 16, &count) || (count != 4 && count != 8 && count != 16))
        return refuse(tr("The channel count must be 4, 8 or 16."));
    c.channels = count;
    c.videoType = v[1] == QLatin1String("NTSC") ? 0 : 1;
    c.address = v[2];
    if (c.address.isEmpty())
        return refuse(tr("The recorder address is empty."));
    int port = 0;
    if (!Number(v[3], 0, 65535, &port))
        return refuse(tr("The port must be a number from 0 to 65535."));
    c.port = quint16(port);
    if (passwordOnStdin) {
        if (!v[4].isEmpty())
            return refuse(tr("With --password-stdin the password item must be \"-\"."));
        // Standard input is read only after the earlier items have passed. Without a reader the
        // password is empty, which is accepted.
        c.password = stdinLine ? stdinLine() : QString();
    } else {
        c.password = v[4];
    }
    if (c.password.size() > passwordLength)
        return refuse(tr("The password is longer than %1 characters.").arg(passwordLength));
    if (!Number(v[5], 0, 65535, &c.languageId))
        return refuse(tr("The language id must be a number from 0 to 65535."));
    if (!Number(v[6], -32768, 32767, &c.launchFlag))
        return refuse(tr("The launch flag must be a number."));
    c.rest = v.mid(kItems);
    c.valid = true;
    return c;
}

bool InstallerCommandLine::NamesNoRecorder(const QString &noPasswordMarker, int passwordLength) const
{
    // With a length of 4, "ab" becomes "ab" and two NULs, and a longer text is cut to 4
    // characters.
    auto padded = [passwordLength](QString s) { return s.leftJustified(passwordLength, QChar(0), true); };
    return padded(password) == padded(noPasswordMarker) && address == QLatin1String("0.0.0.0") && port == 0;
}
