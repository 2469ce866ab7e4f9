#include "tools/recsim/RecSimCommandLine.h"

#include "tools/recsim/BackupDemo.h"
#include "tools/recsim/BrenikSession.h"
#include "tools/recsim/PrtcSession.h"
#include "tools/recsim/RecSimDefaults.h"
#include "tools/recsim/RecSimServer.h"

#include <QTextStream>

namespace {

QCommandLineOption opt(const QString& name, const QString& help, const QString& value = {},
                       const QString& defaultValue = {})
{
    return value.isEmpty() ? QCommandLineOption(name, help) : QCommandLineOption(name, help, value, defaultValue);
}

// "0x1F", "31" or "0b11111".
bool parseNumber(const QString& text, quint32 max, quint32* value)
{
    bool ok = false;
    quint64 v = 0;
    if (text.startsWith(QLatin1String("0b")))
        v = text.mid(2).toULongLong(&ok, 2);
    else
        v = text.toULongLong(&ok, 0);
    if (!ok || v > max)
        return false;
    *value = quint32(v);
    return true;
}

bool parseVersion(const QString& text, quint8 out[4])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        quint32 v = 0;
        if (!parseNumber(parts[i], 255, &v))
            return false;
        out[i] = quint8(v);
    }
    return true;
}

}

struct RecSimCommandLine::Common {
    QString profile;
    quint16 port = 0;
    CameraBank::Options cameras;
    SessionOptions session;
};

RecSimCommandLine::RecSimCommandLine()
{
    m_parser.setApplicationDescription(QStringLiteral("Simulated video recorder on 127.0.0.1."));
    m_parser.addHelpOption();
    m_parser.addOptions({
        opt("profile", "Protocol family: prtc (Velmar, ModelType 8) or brenik (ModelType 2).", "name", "prtc"),
        opt("port", "TCP port on 127.0.0.1 (0: any free port; default: the family's service port).", "port"),
        opt("channels", "Number of cameras (1-16).", "n", "4"),
        opt("user", "Account name (default: the family's factory account).", "name"),
        opt("password-stdin", "Read the account's password from standard input (default: the family's factory "
                              "password)."),
        opt("size", "Picture size.", "WxH", "704x480"),
        opt("fps", "Pictures per second.", "n", "30"),
        opt("bitrate", "Video bit rate per channel in kbit/s.", "kbit", "1500"),
        opt("noise", "Noisy background (keeps the encoder at its bit rate)."),
        opt("loop", "Encode one second per channel once and repeat it (load tests)."),
        opt("motion-period", "Motion events toggle every this many seconds (0: never).", "s", "5"),
        opt("idle-timeout", "Close a connection silent for this many seconds (0: never).", "s", "60"),
        opt("max-clients", "Logged-in connections allowed.", "n", "8"),
        opt("fault", "Stage a fault on every connection, seconds after its login: drop@S, stall@S, oversize@S or "
                     "garbage@S. Repeatable.", "kind@seconds"),
        opt("split", "Send everything in writes of at most this many bytes, one per turn (0: off).", "bytes", "0"),
        opt("dump-dir", "Write the media sent on every connection to this folder.", "dir"),
        opt("verbose", "Log requests to standard error."),
        opt("write-backup", "Write the cameras and their tones as a backup of block files into this folder and "
                            "exit (no server).", "dir"),
        opt("seconds", "write-backup: seconds of recording.", "s", "10"),
        opt("sensors", "Sensor inputs reported.", "n", "4"),
        opt("alarms", "Alarm outputs reported.", "n", "4"),
        opt("firmware", "Firmware version reported.", "a.b.c.d"),
        // Brenik
        opt("model-code", "brenik: model code of the model record (7, 8, 11, 13 ...).", "n", "8"),
        opt("pal", "brenik: report a PAL recorder."),
        opt("audio-channels", "brenik: cameras with sound (the first n).", "n", "4"),
        opt("level", "brenik: rights level byte of the account.", "byte", "0x08"),
        opt("detail", "brenik: detailed rights byte (live, PTZ, search, backup, setup).", "byte", "0x1F"),
        opt("live-mask", "brenik: cameras the account may watch.", "mask", "0xFFFF"),
        opt("ptz-mask", "brenik: cameras the account may steer.", "mask", "0xFFFF"),
        opt("ptz-none", "brenik: cameras whose PTZ type is NONE.", "mask", "0"),
        opt("word-swap", "brenik: send video with every 32-bit word byte-reversed."),
        opt("fragment", "brenik: video bytes per live-data frame (0: whole frames).", "bytes", "16384"),
        opt("no-two-way", "brenik: refuse talk-back as not available."),
    });
}

RecSimCommandLine::~RecSimCommandLine() = default;

void RecSimCommandLine::process(const QCoreApplication& app)
{
    m_parser.process(app);
}

bool RecSimCommandLine::verbose() const
{
    return m_parser.isSet(QStringLiteral("verbose"));
}

bool RecSimCommandLine::readCommon(Common* c, QString* error)
{
    const QCommandLineParser& p = m_parser;
    c->profile = p.value("profile").toLower();
    if (p.isSet("port")) {
        quint32 port = 0;
        if (!parseNumber(p.value("port"), 65535, &port)) {
            *error = QStringLiteral("bad port");
            return false;
        }
        c->port = quint16(port);
    }
    c->cameras.channels = p.value("channels").toInt();
    const QStringList wh = p.value("size").split(QLatin1Char('x'));
    c->cameras.width = wh.value(0).toInt();
    c->cameras.height = wh.value(1).toInt();
    c->cameras.fps = p.value("fps").toInt();
    c->cameras.kbitPerSecond = p.value("bitrate").toInt();
    c->cameras.noise = p.isSet("noise");
    c->cameras.loop = p.isSet("loop");
    if (c->cameras.channels < 1 || c->cameras.channels > 16) {
        *error = QStringLiteral("channels must be 1 to 16");
        return false;
    }
    if (c->cameras.width < 64 || c->cameras.height < 64 || c->cameras.width % 2 || c->cameras.height % 2
        || c->cameras.width > 4096 || c->cameras.height > 4096) {
        *error = QStringLiteral("bad picture size");
        return false;
    }
    if (c->cameras.fps < 1 || c->cameras.fps > 60 || c->cameras.kbitPerSecond < 16) {
        *error = QStringLiteral("bad frame rate or bit rate");
        return false;
    }

    SessionOptions& s = c->session;
    if (p.isSet("user"))
        s.user = p.value("user");
    if (p.isSet("password-stdin"))
        s.password = QTextStream(stdin).readLine();
    s.maxClients = p.value("max-clients").toInt();
    s.motionPeriodMs = int(p.value("motion-period").toDouble() * 1000);
    s.idleTimeoutMs = int(p.value("idle-timeout").toDouble() * 1000);
    s.splitBytes = p.value("split").toInt();
    s.dumpDir = p.value("dump-dir");
    s.verbose = p.isSet("verbose");
    if (s.splitBytes < 0) {
        *error = QStringLiteral("bad split size");
        return false;
    }
    for (const QString& text : p.values("fault")) {
        SessionOptions::Fault f {};
        if (!SessionOptions::parseFault(text, &f)) {
            *error = QStringLiteral("bad fault \"%1\"").arg(text);
            return false;
        }
        s.faults.append(f);
    }
    return true;
}

bool RecSimCommandLine::wantsBackup() const
{
    return m_parser.isSet(QStringLiteral("write-backup"));
}

QStringList RecSimCommandLine::writeBackup(QString* error)
{
    Common common;
    if (!readCommon(&common, error))
        return {};
    return BackupDemo::write(m_parser.value("write-backup"), m_parser.value("seconds").toInt(), common.cameras, error);
}

std::unique_ptr<RecSimServer> RecSimCommandLine::start(QString* error)
{
    Common common;
    if (!readCommon(&common, error))
        return nullptr;
    if (common.profile == QLatin1String("prtc"))
        return startPrtc(common, error);
    if (common.profile == QLatin1String("brenik"))
        return startBrenik(common, error);
    *error = QStringLiteral("unknown profile \"%1\" (known: prtc, brenik)").arg(common.profile);
    return nullptr;
}

std::unique_ptr<RecSimServer> RecSimCommandLine::startPrtc(const Common& common, QString* error)
{
    auto prtc = std::make_shared<PrtcProfile>();
    static_cast<SessionOptions&>(*prtc) = common.session;
    if (!m_parser.isSet("user"))
        prtc->user = QStringLiteral("admin");
    if (!m_parser.isSet("password-stdin"))
        prtc->password = RecSimDefaults::prtcPassword();
    prtc->loginConstant = RecSimDefaults::prtcLoginConstant();
    prtc->sensors = m_parser.value("sensors").toInt();
    prtc->alarms = m_parser.value("alarms").toInt();
    if (m_parser.isSet("firmware") && !parseVersion(m_parser.value("firmware"), prtc->firmware)) {
        *error = QStringLiteral("bad firmware version");
        return nullptr;
    }

    auto server = std::make_unique<RecSimServer>(common.cameras, prtc->motionPeriodMs);
    const quint16 port = server->listen(
        m_parser.isSet("port") ? common.port : quint16(9010),
        [prtc](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state, QObject* parent) -> SimSession* {
            return new PrtcSession(socket, id, *prtc, bank, state, parent);
        },
        error);
    if (!port)
        return nullptr;
    m_banner = QStringLiteral("recsim: PRTC recorder with %1 cameras listening on 127.0.0.1:%2")
                   .arg(common.cameras.channels).arg(port);
    return server;
}

std::unique_ptr<RecSimServer> RecSimCommandLine::startBrenik(const Common& common, QString* error)
{
    auto brenik = std::make_shared<BrenikProfile>();
    static_cast<SessionOptions&>(*brenik) = common.session;
    const QCommandLineParser& p = m_parser;
    if (!p.isSet("user"))
        brenik->user = QStringLiteral("ADMIN");
    if (!p.isSet("password-stdin"))
        brenik->password = RecSimDefaults::factoryPassword(2);
    brenik->cameras = common.cameras.channels;
    quint32 v = 0;
    const auto number = [&](const char* name, quint32 max, auto* out) {
        if (!parseNumber(p.value(name), max, &v)) {
            *error = QStringLiteral("bad value for --%1").arg(name);
            return false;
        }
        *out = std::remove_pointer_t<decltype(out)>(v);
        return true;
    };
    if (!number("model-code", 15, &brenik->modelCode) || !number("sensors", 16, &brenik->sensors)
        || !number("alarms", 16, &brenik->alarms) || !number("audio-channels", 16, &brenik->audioChannels)
        || !number("level", 255, &brenik->level) || !number("detail", 255, &brenik->detail)
        || !number("live-mask", 0xFFFF, &brenik->liveMask) || !number("ptz-mask", 0xFFFF, &brenik->ptzMask)
        || !number("ptz-none", 0xFFFF, &brenik->ptzNoneMask) || !number("fragment", 1 << 20, &brenik->fragmentBytes))
        return nullptr;
    if (p.isSet("firmware") && !parseVersion(p.value("firmware"), brenik->firmware)) {
        *error = QStringLiteral("bad firmware version");
        return nullptr;
    }
    brenik->pal = p.isSet("pal");
    brenik->wordSwap = p.isSet("word-swap");
    brenik->twoWayAvailable = !p.isSet("no-two-way");

    CameraBank::Options cameras = common.cameras;
    cameras.linearAudio = true;
    cameras.audioBlockSamples = brenik->audioSamplesPerFrame();
    auto server = std::make_unique<RecSimServer>(cameras, brenik->motionPeriodMs);
    const quint16 port = server->listen(
        p.isSet("port") ? common.port : quint16(7000),
        [brenik](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state, QObject* parent) -> SimSession* {
            return new BrenikSession(socket, id, *brenik, bank, state, parent);
        },
        error);
    if (!port)
        return nullptr;
    m_banner = QStringLiteral("recsim: Brenik recorder (model code %1) with %2 cameras listening on 127.0.0.1:%3")
                   .arg(brenik->modelCode).arg(brenik->cameras).arg(port);
    return server;
}
