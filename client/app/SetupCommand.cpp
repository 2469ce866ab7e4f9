/*
 * Turns a recorder's record into a program, its arguments and one secret line for standard input.
 * ForDevice chooses by model type, ForInstaller by sub-model code. Both return nullopt when no
 * program fits, so a caller must test the result before starting anything.
 */
#include "client/app/SetupCommand.h"

#include "client/net/TextField.h"

#include <QUrl>

#include <cstring>

namespace {

QString field(const char *text, int width) { return TextField::Get(text, width); }

// Takes the width from the array's type, so a record field that changes size needs no edit here. A
// plain pointer does not match and must pass its width.
template <int N> QString field(const char (&text)[N]) { return field(text, N); }

} // namespace

std::optional<SetupCommand> SetupCommand::ForDevice(const DEVICEINFO &d, const QString &title)
{
    const QString name = field(d.szDeviceName);
    SetupCommand c;
    switch (DeviceModelType(d)) {
    case DEVICE_SERIES_BRENIK:
        c.program = QStringLiteral("HD_CORVO/HDCorvo");
        c.arguments = {field(d.szAddress), QString::number(d.wLivePort), field(d.szUser)};
        c.stdinLine = field(d.szPassword).toUtf8();
        return c;
    case DEVICE_SERIES_MB40NN:
    case DEVICE_SERIES_NVR:
    case DEVICE_SERIES_MC60NN:
        c.program = QStringLiteral("MB40NN/RemoteSetupMB40NN");
        c.arguments = {QStringLiteral("-T"), title, QStringLiteral("-N"), name};
        // This family gets a whole login URL on its input instead of the bare password. The URL
        // contains the password, so it is as secret and must stay out of the arguments.
        c.stdinLine = LoginUrl(d);
        return c;
    case DEVICE_SERIES_VELMAR:
        c.program = QStringLiteral("MB40NND/PlumoSetup");
        c.arguments = {QStringLiteral("-T"), title, QStringLiteral("-N"), name, QStringLiteral("-A"), field(d.szAddress),
                       QStringLiteral("-P"), QString::number(d.wLivePort), QStringLiteral("-I"), field(d.szUser)};
        c.stdinLine = field(d.szPassword).toUtf8();
        return c;
    default:
        return std::nullopt;
    }
}

std::optional<SetupCommand> SetupCommand::ForInstaller(const DEVICEINFO &d, int code, int channels,
                                                       const QString &language)
{
    // The empty name doubles as the range check: codes below 0 or above 21 end here.
    const QString program = InstallerProgram(code);
    if (program.isEmpty())
        return std::nullopt;
    const QLatin1Char dash('-');
    SetupCommand c;
    // The word count stays the same for every recorder, because the password's place is filled by
    // a lone "-". The channel count is taken from the caller and not checked against the code; for
    // code 7, ChannelsOfCode gives 8, which would make the words "-8" and "-7".
    c.program = program;
    // The installers read the password from standard input when told so first; "-" stands in its place.
    c.arguments = {QStringLiteral("--password-stdin"),
                   dash + QString::number(channels),
                   d.stSystemInfo.btPAL ? QStringLiteral("-PAL") : QStringLiteral("-NTSC"),
                   dash + field(d.szAddress),
                   dash + QString::number(d.wLivePort),
                   QString(dash),
                   dash + QString::number(LanguageId(language)),
                   QStringLiteral("-1"),
                   dash + QString::number(code)};
    c.stdinLine = field(d.szPassword).toUtf8();
    return c;
}

QString SetupCommand::InstallerProgram(int code)
{
    if (code < 0 || code > 21)
        return {};
    if (code <= 5)
        return QStringLiteral("Fastrig/Fastrig_M4");
    if (code <= 11)
        return QStringLiteral("Fastrig/Fastrig_RT");
    return QStringLiteral("Fastrig/Fastrig_H264");
}

int SetupCommand::ChannelsOfCode(int code)
{
    // The 4, 8, 16 pattern shifts by one at code 12: codes 12 and 13 both give 4, then 14 gives 8.
    // The count therefore cannot be computed from the code modulo 3.
    static constexpr int kChannels[22] = {4, 8, 16, 4, 8, 16, 4, 8, 16, 4, 8, 16, 4, 4, 8, 16, 4, 8, 16, 4, 8, 16};
    return code >= 0 && code <= 21 ? kChannels[code] : 0;
}

int SetupCommand::LanguageId(const QString &language)
{
    if (language == QLatin1String("Japanese"))
        return 1041;
    if (language == QLatin1String("Korean"))
        return 1042;
    return 1033;
}

// Uses the event port, while the command arguments carry the live port.
QByteArray SetupCommand::LoginUrl(const DEVICEINFO &d)
{
    // User and password go into a query: "&", "#", "%", "+" or a blank in them would cut or change it.
    return "http://" + field(d.szAddress).toUtf8() + ':' + QByteArray::number(d.wEventPort)
        + "/cgi-bin/login_proc.cgi?login_type=0&login_id=" + QUrl::toPercentEncoding(field(d.szUser))
        + "&login_pwd=" + QUrl::toPercentEncoding(field(d.szPassword));
}

bool SetupCommand::HasLoginInformation(const DEVICEINFO &d)
{
    // Compared byte for byte with an empty header, so a single differing byte counts as login
    // information.
    static const SYSTEMINFO_HEADER kNone{};
    return std::memcmp(&d.stSystemInfo, &kNone, sizeof kNone) != 0;
}
