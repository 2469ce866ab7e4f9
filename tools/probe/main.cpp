// probe: logs in to a recorder through the client manager, prints its login information as JSON,
// pulls live video (and audio) for some seconds, or backs up a recorded range, into one file per channel
// and prints the frame counts. The password is read from standard input, never from the command line.
#include "client/net/TextField.h"
#include "tools/probe/ProbeBackup.h"
#include "tools/probe/ProbeFamilies.h"
#include "tools/probe/ProbeSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

#include <csignal>

namespace {

// Only a 0x prefix selects hexadecimal: "0xF" means channels 0 to 3, while "10" is decimal ten,
// channels 1 and 3. The mask is written even on failure, so callers must test the result first.
bool parseMask(const QString& text, quint32* mask)
{
    bool ok = false;
    const qulonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                                        : text.toULongLong(&ok, 10);
    *mask = quint32(value);
    // Parsed with 64 bits so that a number too large for the mask is refused instead of cut to its
    // low half.
    return ok && value <= 0xFFFFFFFFull;
}

// A recorder time, read as UTC like the recorders' own clocks.
bool parseTime(const QString& text, TIMESTRUCT* t)
{
    const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    // On failure the caller's time is left untouched. An empty text, as from a missing argument,
    // fails here too.
    if (!at.isValid())
        return false;
    t->wYear = quint16(at.date().year());
    t->btMonth = quint8(at.date().month());
    t->btDay = quint8(at.date().day());
    t->btHour = quint8(at.time().hour());
    t->btMinute = quint8(at.time().minute());
    t->btSecond = quint8(at.time().second());
    return true;
}

// Goes to standard error, so standard output carries only JSON lines. It returns 2 for main() to
// pass on as the exit code.
int usage(const QString& text)
{
    QTextStream(stderr) << "probe: " << text << Qt::endl;
    return 2;
}

}

// Checks the options, reads the password, registers the families and then runs either a backup or
// a live session in the event loop. The exit code is the one that the run's finished() signal
// carries.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // By default, writing to a connection the other side has closed would end the process;
    // ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Logs in to a recorder and pulls live video. The password is read "
                                                    "from standard input (one line)."));
    parser.addHelpOption();
    const QCommandLineOption model("model", "ModelType of the device (2: Brenik, 3: Vision, 4: Pellam, 5-7: Focus, 8: Velmar).", "type", "8");
    const QCommandLineOption address("address", "Address of the device.", "host", "127.0.0.1");
    const QCommandLineOption port("port", "Service port.", "port", "9010");
    const QCommandLineOption eventPort("event-port", "Event port (ModelType 3).", "port", "2300");
    const QCommandLineOption user("user", "Device user.", "name", "admin");
    const QCommandLineOption id("id", "Device id (0-1023).", "id", "0");
    const QCommandLineOption channels("channels", "Live video channel mask, e.g. 0xF.", "mask", "0x1");
    const QCommandLineOption audio("audio", "Live audio channel mask (0: none).", "mask", "0");
    const QCommandLineOption stream("stream", "0 main stream, 1 second stream.", "n", "0");
    const QCommandLineOption seconds("seconds", "How long to pull frames.", "s", "5");
    const QCommandLineOption timeout("timeout", "Give up when not logged in after this many seconds.", "s", "10");
    const QCommandLineOption out("out", "Folder for the per-channel files chNN.h264, chNN.ulaw (the sound as it came) "
                                                "and chNN.wav (the sound decoded as the client plays it).", "dir");
    const QCommandLineOption events("events", "Print event changes (motion, sensor, video loss, alarm).");
    const QCommandLineOption backup("backup", "Back up the range from FROM to TO (UTC, yyyy-MM-ddThh:mm:ss, TO as the "
                                              "argument after it) of the channels of --channels instead of pulling "
                                              "live media; with --audio non-zero the sound comes too.", "FROM");
    const QCommandLineOption deviceType("device-type", "Only run the device-type probe and print GetDeviceType "
                                                      "(the code that picks a setup program).");
    parser.addOptions({model, address, port, eventPort, user, id, channels, audio, stream, seconds, timeout, out, events, backup,
                       deviceType});
    parser.addPositionalArgument("TO", "With --backup: the end of the range.");
    // Prints help or a parse error and exits by itself, so nothing below sees unknown options.
    parser.process(app);

    ProbeSession::Options options;
    options.modelType = parser.value(model).toInt();
    const uint deviceId = parser.value(id).toUInt();
    const uint portNumber = parser.value(port).toUInt();
    const uint eventPortNumber = parser.value(eventPort).toUInt();
    // Tested at full width, before the casts to 16 bits below: port 74546 would otherwise turn
    // into 9010. Text that is no number reads as 0, which the service port refuses; the event port
    // may be 0.
    if (deviceId > 1023 || portNumber == 0 || portNumber > 65535 || eventPortNumber > 65535)
        return usage(QStringLiteral("bad device id or port"));
    if (!parseMask(parser.value(channels), &options.videoMask) || !parseMask(parser.value(audio), &options.audioMask))
        return usage(QStringLiteral("bad channel mask"));
    options.streamType = parser.value(stream).toInt();
    // A negative pull time becomes zero. The login limit stays at one second or more, since a zero
    // timer would fire at once.
    options.seconds = std::max(0, parser.value(seconds).toInt());
    options.connectTimeoutSeconds = std::max(1, parser.value(timeout).toInt());
    options.events = parser.isSet(events);
    options.deviceTypeOnly = parser.isSet(deviceType);
    options.outDir = parser.value(out);
    // An existing folder is fine; one that cannot be made ends the probe before any connection.
    if (!options.outDir.isEmpty() && !QDir().mkpath(options.outDir))
        return usage(QStringLiteral("cannot create %1").arg(options.outDir));

    // Read after the checks above, so a bad port, mask or folder is reported without waiting for
    // input.
    QString password = QTextStream(stdin).readLine();
    DEVICEINFO& device = options.device;
    device.wDeviceID = quint16(deviceId);
    // The record takes only the low five bits, 0 to 31; the client itself is chosen by the uncut
    // options.modelType.
    device.btModel = quint8(options.modelType & 0x1F);
    TextField::Set(device.szAddress, sizeof device.szAddress, parser.value(address));
    device.wLivePort = quint16(portNumber);
    device.wEventPort = quint16(eventPortNumber);
    TextField::Set(device.szUser, sizeof device.szUser, parser.value(user));
    TextField::Set(device.szPassword, sizeof device.szPassword, password);
    // Overwrites this string once the device record has the password; the copies in the records
    // are cleared after the run.
    password.fill(QChar(0));

    ProbeFamilies::registerAll();
    if (parser.isSet(backup)) {
        ProbeBackup::Options b;
        b.modelType = options.modelType;
        b.device = options.device;
        b.videoMask = options.videoMask;
        // A backup takes sound as yes or no, so any non-zero audio mask turns it on and its
        // channel bits play no part.
        b.audio = options.audioMask != 0;
        b.outDir = options.outDir;
        // The larger of the two times limits the whole backup: with the defaults 10 and 5 that is
        // 10 seconds, not the 60 preset in the structure, so a long range needs a higher --timeout
        // or --seconds.
        b.timeoutSeconds = std::max(options.connectTimeoutSeconds, options.seconds);
        // A missing TO comes as an empty string from value(0) and is refused as a bad range.
        if (!parseTime(parser.value(backup), &b.from) || !parseTime(parser.positionalArguments().value(0), &b.to))
            return usage(QStringLiteral("bad backup range"));
        ProbeBackup run(b);
        // Queued, so that an end signalled inside start() waits for the event loop; exit() called
        // before exec() would have no effect.
        QObject::connect(&run, &ProbeBackup::finished, &app, [&app](int code) { app.exit(code); }, Qt::QueuedConnection);
        run.start();
        const int code = app.exec();
        // b.device was copied from options.device, so both records hold the password and each is
        // overwritten.
        std::fill(std::begin(b.device.szPassword), std::end(b.device.szPassword), '\0');
        std::fill(std::begin(options.device.szPassword), std::end(options.device.szPassword), '\0');
        return code;
    }
    ProbeSession session(options);
    // Queued for the same reason as in the backup branch: the exit code must arrive while exec()
    // is running.
    QObject::connect(&session, &ProbeSession::finished, &app, [&app](int code) { app.exit(code); }, Qt::QueuedConnection);
    session.start();
    const int code = app.exec();
    std::fill(std::begin(options.device.szPassword), std::end(options.device.szPassword), '\0');
    return code;
}
