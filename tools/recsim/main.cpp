// recsim: a recorder simulator for tests, demos and integrators. It speaks a recorder family's
// wire protocol on 127.0.0.1 and streams generated live pictures and sound.
#include "tools/recsim/RecSimServer.h"
#include "tools/recsim/RecSimDefaults.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>

namespace {

int fail(const QString& text)
{
    QTextStream(stderr) << "recsim: " << text << Qt::endl;
    return 2;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recsim"));
    std::signal(SIGPIPE, SIG_IGN);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated video recorder on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption profile("profile", "Protocol family: prtc.", "name", "prtc");
    const QCommandLineOption port("port", "TCP port on 127.0.0.1 (0: any free port).", "port", "9010");
    const QCommandLineOption channels("channels", "Number of cameras (1-16).", "n", "4");
    const QCommandLineOption user("user", "Account name.", "name", "admin");
    const QCommandLineOption passwordStdin("password-stdin", "Read the account's password from standard input "
                                                             "(default: the family's factory password).");
    const QCommandLineOption size("size", "Picture size.", "WxH", "704x480");
    const QCommandLineOption fps("fps", "Pictures per second.", "n", "30");
    const QCommandLineOption bitrate("bitrate", "Video bit rate per channel in kbit/s.", "kbit", "1500");
    const QCommandLineOption noise("noise", "Noisy background (keeps the encoder at its bit rate).");
    const QCommandLineOption loop("loop", "Encode one second per channel once and repeat it (load tests).");
    const QCommandLineOption motion("motion-period", "Motion events toggle every this many seconds (0: never).",
                                    "s", "5");
    const QCommandLineOption idle("idle-timeout", "Close a connection silent for this many seconds (0: never).",
                                  "s", "60");
    const QCommandLineOption maxClients("max-clients", "Logged-in connections allowed.", "n", "8");
    const QCommandLineOption fault("fault", "Stage a fault on every connection, seconds after its login: "
                                            "drop@S, stall@S, oversize@S or garbage@S. Repeatable.", "kind@seconds");
    const QCommandLineOption dump("dump-dir", "Write the media sent on every connection to this folder.", "dir");
    const QCommandLineOption verbose("verbose", "Log requests to standard error.");
    parser.addOptions({profile, port, channels, user, passwordStdin, size, fps, bitrate, noise, loop, motion, idle,
                       maxClients, fault, dump, verbose});
    parser.process(app);
    av_log_set_level(parser.isSet(verbose) ? AV_LOG_INFO : AV_LOG_ERROR);

    if (parser.value(profile).toLower() != QLatin1String("prtc"))
        return fail(QStringLiteral("unknown profile \"%1\" (known: prtc)").arg(parser.value(profile)));

    PrtcProfile prtc;
    prtc.user = parser.value(user);
    prtc.password = RecSimDefaults::prtcPassword();
    if (parser.isSet(passwordStdin))
        prtc.password = QTextStream(stdin).readLine();
    prtc.loginConstant = RecSimDefaults::prtcLoginConstant();
    prtc.maxClients = parser.value(maxClients).toInt();
    prtc.motionPeriodMs = int(parser.value(motion).toDouble() * 1000);
    prtc.idleTimeoutMs = int(parser.value(idle).toDouble() * 1000);
    prtc.dumpDir = parser.value(dump);
    prtc.verbose = parser.isSet(verbose);
    for (const QString& text : parser.values(fault)) {
        PrtcProfile::Fault f {};
        if (!PrtcProfile::parseFault(text, &f))
            return fail(QStringLiteral("bad fault \"%1\"").arg(text));
        prtc.faults.append(f);
    }

    CameraBank::Options cameras;
    cameras.channels = parser.value(channels).toInt();
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    cameras.width = wh.value(0).toInt();
    cameras.height = wh.value(1).toInt();
    cameras.fps = parser.value(fps).toInt();
    cameras.kbitPerSecond = parser.value(bitrate).toInt();
    cameras.noise = parser.isSet(noise);
    cameras.loop = parser.isSet(loop);
    if (cameras.channels < 1 || cameras.channels > 16)
        return fail(QStringLiteral("channels must be 1 to 16"));
    if (cameras.width < 64 || cameras.height < 64 || cameras.width % 2 || cameras.height % 2 || cameras.width > 4096
        || cameras.height > 4096)
        return fail(QStringLiteral("bad picture size"));
    if (cameras.fps < 1 || cameras.fps > 60 || cameras.kbitPerSecond < 16)
        return fail(QStringLiteral("bad frame rate or bit rate"));

    RecSimServer server(prtc, cameras);
    QString error;
    if (!server.listen(quint16(parser.value(port).toUInt()), &error))
        return fail(QStringLiteral("cannot listen: %1").arg(error));
    QTextStream(stdout) << "recsim: PRTC recorder with " << cameras.channels << " cameras listening on 127.0.0.1:"
                        << server.port() << Qt::endl;
    return app.exec();
}
