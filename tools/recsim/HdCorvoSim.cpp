/*
 * Runs a simulated recorder as a small command-line program on the loopback address. Main() turns
 * the arguments into Options, rejects values it can't work with, starts the server and enters the
 * event loop. Each accepted connection gets its own session object, which is handed the simulator
 * and so can reach its options, key frames and configuration text. The key frames are cached here
 * for all sessions together, while the configuration text is put together anew at each call.
 */
#include "tools/recsim/HdCorvoSim.h"
#include "tools/recsim/LoopbackListen.h"

#include "tools/recsim/HdCorvoSimSession.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/VideoEncoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTcpSocket>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

HdCorvoSim::HdCorvoSim(const Options &options) : m_options(options)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied until it
        // gives null.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            new HdCorvoSimSession(socket, *this); // owned by the socket
    });
}

HdCorvoSim::~HdCorvoSim() = default;

bool HdCorvoSim::Start(QString *error)
{
    // With port 0 the system picks a free port, which Port() reports once listening has succeeded.
    if (!listenOnLoopback(m_server, m_options.port)) {
        *error = m_server.errorString();
        return false;
    }
    return true;
}

// Encodes a channel's test picture on the first request and returns the stored bytes from then on,
// so the time drawn into it stays that of the first request. An empty result means that opening or
// encoding failed; it isn't stored, so the next request tries again.
QByteArray HdCorvoSim::keyFrame(int channel)
{
    auto found = m_keyFrames.find(channel);
    if (found != m_keyFrames.end())
        return found->second;
    VideoEncoder encoder;
    QString error;
    VideoEncoder::Packet packet;
    if (!encoder.open(m_options.width, m_options.height, 30, 2000, &error))
        return {};
    // The picture belongs to the encoder, so it can be drawn only after open() and must be filled
    // before encode().
    TestPicture(channel, false).draw(encoder.picture(), QDateTime::currentMSecsSinceEpoch(), 0);
    if (!encoder.encode(true, &packet) || !packet.key)
        return {};
    m_keyFrames[channel] = packet.data;
    return packet.data;
}

QByteArray HdCorvoSim::configText() const
{
    // Besides its name, the recorder's channel count and its cameras, each named and installed.
    QByteArray text = "[SYSTEM]\r\nsystemId=1\r\ndvrName=HD RECORDER\r\n[SYSINFO]\r\nmaxChan="
        + QByteArray::number(m_options.channels)
        + "\r\n[NTP]\r\nsyncFlag=0\r\nserver=pool.ntp.org\r\n[CAMERA]\r\n";
    // Keys count from 0 but the default names from 1: c = 2 gives cameraName2=CAM 3 and
    // cameraOnOff2=1. The first arg() fills both %1 places, and the name goes in last so that a
    // percent sign in it isn't taken for a place to fill.
    for (int c = 0; c < m_options.channels; ++c)
        text += QStringLiteral("cameraName%1=%2\r\ncameraOnOff%1=1\r\n")
                    .arg(c)
                    .arg(m_options.cameraNames.value(c, QStringLiteral("CAM %1").arg(c + 1)))
                    .toUtf8();
    // A readable file replaces the whole generated text, channel count and camera names included;
    // if it can't be opened, the generated text stays. It is read at each call, so a change to the
    // file shows in the next text served.
    if (!m_options.configFile.isEmpty()) {
        QFile f(m_options.configFile);
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll();
    }
    // The 7 taken off is the length of the "[PAD]" line with its line end: a 200-byte text padded
    // to 1000 gets those 7 bytes and 793 semicolons. A text that is already long enough is left as
    // it is, not cut.
    if (text.size() < m_options.configLength)
        text += "[PAD]\r\n" + QByteArray(m_options.configLength - text.size() - 7, ';');
    return text;
}

// Looks at the raw arguments, so the choice can be made before Main() creates the application
// object. Both spellings count, "--profile=hdcorvo" and "--profile hdcorvo"; the check on i + 1
// keeps a trailing "--profile" from reading past the last argument.
bool HdCorvoSim::IsProfile(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--profile=hdcorvo" || (arg == "--profile" && i + 1 < argc && QByteArray(argv[i + 1]) == "hdcorvo"))
            return true;
    }
    return false;
}

int HdCorvoSim::Main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated recorder of the configuration transfer tool HDCorvo."));
    p.addHelpOption();
    // An option without a value name becomes a plain switch, to be asked for with isSet().
    const auto opt = [](const char *name, const char *help, const char *value = nullptr, const char *def = nullptr) {
        return value ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(value),
                                          QString::fromLatin1(def))
                     : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help));
    };
    p.addOptions({
        opt("profile", "hdcorvo", "name"),
        opt("port", "TCP port on 127.0.0.1 (0: any free port).", "port", "0"),
        opt("user", "The recorder's user.", "name", "admin"),
        opt("password-stdin", "Read the recorder's password from standard input (else \"admin\")."),
        opt("channels", "Cameras (0..16).", "n", "4"),
        opt("dvr-type", "DVR type code of the device information (0 stops the tool after it).", "code", "20"),
        opt("frame-size", "Key frame size WxH.", "size", "720x480"),
        opt("refuse-login", "Refuse every login."),
        opt("config", "Configuration text to serve.", "file"),
        opt("config-length", "Pad the served configuration to this many bytes.", "n", "0"),
        opt("upload-result", "Answer to an upload: 0, -1 or -2.", "n", "0"),
        opt("apply-result", "Answer to an apply (0: success).", "n", "0"),
        opt("upload-file", "Write each received upload to this file.", "file"),
        opt("ntp-log", "Append each NTP server asked for to this file.", "file"),
        opt("repack", "Ask for repacked firmware packages."),
        opt("upgrade-result", "Result of a whole firmware package: 0, -1 or -2.", "n", "0"),
        opt("upgrade-stall", "Never finish a firmware package."),
        opt("upgrade-log", "Append the SHA-256 of each whole firmware package to this file.", "file"),
        opt("fault", "count127, unterminated, disks20, bad-channel, oversize-frame, silence or hold-config "
                     "(repeatable).", "name"),
    });
    // Ends the program itself on --help or an unknown option, so the code below sees only
    // arguments that parsed.
    p.process(app);
    av_log_set_level(AV_LOG_ERROR);
    Options o;
    o.port = quint16(p.value(QStringLiteral("port")).toUInt());
    o.user = p.value(QStringLiteral("user")).toUtf8();
    // Only the first line is used, without its line end. Reading it here keeps the password off
    // the command line, where other processes could see it.
    if (p.isSet(QStringLiteral("password-stdin")))
        o.password = QTextStream(stdin).readLine().toUtf8();
    o.channels = p.value(QStringLiteral("channels")).toInt();
    o.dvrType = p.value(QStringLiteral("dvr-type")).toInt();
    // "720x480" gives 720 and 480. A missing or non-numeric half turns into 0, which the size
    // check below refuses.
    const QStringList size = p.value(QStringLiteral("frame-size")).split(QLatin1Char('x'));
    o.width = size.value(0).toInt();
    o.height = size.value(1).toInt();
    o.refuseLogin = p.isSet(QStringLiteral("refuse-login"));
    o.configFile = p.value(QStringLiteral("config"));
    o.configLength = p.value(QStringLiteral("config-length")).toInt();
    o.uploadResult = p.value(QStringLiteral("upload-result")).toInt();
    o.applyResult = p.value(QStringLiteral("apply-result")).toInt();
    o.uploadFile = p.value(QStringLiteral("upload-file"));
    o.ntpLog = p.value(QStringLiteral("ntp-log"));
    o.repack = p.isSet(QStringLiteral("repack"));
    o.upgradeResult = p.value(QStringLiteral("upgrade-result")).toInt();
    o.upgradeStall = p.isSet(QStringLiteral("upgrade-stall"));
    o.upgradeLog = p.value(QStringLiteral("upgrade-log"));
    const QSet<QString> known {QStringLiteral("count127"), QStringLiteral("unterminated"), QStringLiteral("disks20"),
                               QStringLiteral("bad-channel"), QStringLiteral("oversize-frame"), QStringLiteral("silence"),
                               QStringLiteral("hold-config")};
    // A misspelt fault stops the program with code 2; if it were ignored, the recorder would
    // behave normally while the caller believed the fault was active.
    for (const QString &f : p.values(QStringLiteral("fault"))) {
        if (!known.contains(f)) {
            QTextStream(stderr) << "recsim: unknown fault \"" << f << "\"" << Qt::endl;
            return 2;
        }
        o.faults << f;
    }
    if (o.channels < 0 || o.channels > 16 || o.width < 16 || o.height < 16 || o.width > 4096 || o.height > 4096) {
        QTextStream(stderr) << "recsim: bad channel count or frame size" << Qt::endl;
        return 2;
    }
    HdCorvoSim sim(o);
    QString error;
    if (!sim.Start(&error)) {
        QTextStream(stderr) << "recsim: " << error << Qt::endl;
        return 2;
    }
    // Gives the real port, which the caller can't know when it asked for 0. Qt::endl flushes, so a
    // program reading this through a pipe gets the line before the event loop starts.
    QTextStream(stdout) << "recsim: hdcorvo recorder listening on 127.0.0.1:" << sim.Port() << Qt::endl;
    return app.exec();
}
