#include "fastrig_h264/forms/H264CommandLine.h"

#include "fastrig_h264/H264Model.h"

#include <QCoreApplication>

namespace {

constexpr int kPasswordLength = 8;

bool number(const QString &text, int low, int high, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high || text.startsWith(QLatin1Char('+')))
        return false;
    *out = v;
    return true;
}

QString tr(const char *text) { return QCoreApplication::translate("H264CommandLine", text); }

// The first model of the list with this channel count: the line names no model, the count decides.
int firstModelWith(int channels)
{
    for (int code = H264Model::kFirstModel; code <= H264Model::kLastModel; ++code)
        if (H264Model::ChannelsOf(code) == channels)
            return code;
    return H264Model::kFirstModel;
}

} // namespace

H264CommandLine H264CommandLine::Parse(const QStringList &given, const std::function<QString()> &stdinLine)
{
    H264CommandLine c;
    QStringList args = given;
    const bool passwordOnStdin = !args.isEmpty() && args.first() == QLatin1String("--password-stdin");
    if (passwordOnStdin)
        args.removeFirst();
    c.present = !args.isEmpty() || passwordOnStdin;
    if (!c.present)
        return c;
    auto refuse = [&c](const QString &why) {
        c.error = why;
        return c;
    };
    if (args.size() < 7)
        return refuse(tr("The command line has %1 items; it needs at least 7.").arg(args.size()));
    QStringList v;
    for (const QString &item : std::as_const(args)) {
        if (item.isEmpty())
            return refuse(tr("The command line has an empty item."));
        v.append(item.mid(1));
    }
    int count = 0;
    if (!number(v[0], 4, 16, &count) || (count != 4 && count != 8 && count != 16))
        return refuse(tr("The channel count must be 4, 8 or 16."));
    c.channels = count;
    c.videoType = v[1] == QLatin1String("NTSC") ? 0 : 1;
    c.address = v[2];
    if (c.address.isEmpty())
        return refuse(tr("The recorder address is empty."));
    int port = 0;
    if (!number(v[3], 0, 65535, &port))
        return refuse(tr("The port must be a number from 0 to 65535."));
    c.port = quint16(port);
    if (passwordOnStdin) {
        if (v[4] != QString())
            return refuse(tr("With --password-stdin the password item must be \"-\"."));
        c.password = stdinLine ? stdinLine() : QString();
    } else {
        c.password = v[4];
    }
    if (c.password.size() > kPasswordLength)
        return refuse(tr("The password is longer than %1 characters.").arg(kPasswordLength));
    if (!number(v[5], 0, 65535, &c.languageId))
        return refuse(tr("The language id must be a number from 0 to 65535."));
    if (!number(v[6], -32768, 32767, &c.launchFlag))
        return refuse(tr("The launch flag must be a number."));
    c.modelCode = firstModelWith(count);
    if (v.size() == 8) {
        int code = 0;
        if (!number(v[7], H264Model::kFirstModel, H264Model::kLastModel, &code))
            return refuse(tr("The model code must be a number from 12 to 21."));
        if (H264Model::ChannelsOf(code) != count)
            return refuse(tr("Model %1 has %2 channels, not %3.").arg(code).arg(H264Model::ChannelsOf(code)).arg(count));
        c.modelCode = code;
        c.modelGiven = true;
    }
    c.valid = true;
    return c;
}

bool H264CommandLine::NamesNoRecorder(const QString &noPasswordMarker) const
{
    // Compared as the padded fields are: the password is NUL-padded to 8 characters on both sides.
    auto padded = [](QString s) { return s.leftJustified(kPasswordLength, QChar(0), true); };
    return padded(password) == padded(noPasswordMarker) && address == QLatin1String("0.0.0.0") && port == 0;
}
