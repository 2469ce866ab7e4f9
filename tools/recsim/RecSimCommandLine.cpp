/*
 * Turns the command line into a running simulated recorder. One parser holds the options of all
 * families; process() parses them, and start() reads the common ones, then hands over to the
 * starter of the chosen profile. A starter fills a profile object, checks the family's own
 * options, opens the listening port and gives the server a function that makes one session per
 * connection. That function holds shared pointers to the profile and other shared objects, which
 * the sessions use by reference or pointer. Bad input ends in a null result with the reason in
 * *error.
 */
#include "tools/recsim/RecSimCommandLine.h"

#include "tools/recsim/AddressBookSession.h"
#include "tools/recsim/BackupDemo.h"
#include "tools/recsim/BrenikSession.h"
#include "tools/recsim/HdCorvoSim.h"
#include "tools/recsim/FocusLog.h"
#include "tools/recsim/FocusSession.h"
#include "tools/recsim/PellamSession.h"
#include "tools/recsim/PrtcSession.h"
#include "tools/recsim/RecSimDefaults.h"
#include "tools/recsim/RecSimServer.h"

#include <algorithm>
#include "tools/recsim/VisionSession.h"

#include <QDateTime>
#include <QTextStream>

namespace {

// An option without a value name is a plain switch. For the others the parser returns the default
// when the user gave nothing, so code that has to tell the two apart asks isSet().
QCommandLineOption opt(const QString& name, const QString& help, const QString& value = {},
                       const QString& defaultValue = {})
{
    return value.isEmpty() ? QCommandLineOption(name, help) : QCommandLineOption(name, help, value, defaultValue);
}

// "0x1F", "31" or "0b11111".
bool parseNumber(const QString& text, quint32 max, quint32* value)
{
    bool ok = false;
    // Read at 64 bits so that 4294967296 fails the limit test below instead of wrapping to 0. Base
    // 0 takes "0x" as hexadecimal and a leading 0 as octal, so "010" is 8; for "0b" the prefix is
    // cut off and base 2 used.
    quint64 v = 0;
    if (text.startsWith(QLatin1String("0b")))
        v = text.mid(2).toULongLong(&ok, 2);
    else
        v = text.toULongLong(&ok, 0);
    // On failure *value keeps what it held.
    if (!ok || v > max)
        return false;
    *value = quint32(v);
    return true;
}

// Wants exactly `count` parts of 0 to 255. Parts are stored as they are read: "1.2.x" has already
// changed out[0] and out[1] when it fails, so callers give up the whole start on false.
bool parseVersion(const QString& text, quint8* out, int count)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        quint32 v = 0;
        if (!parseNumber(parts[i], 255, &v))
            return false;
        out[i] = quint8(v);
    }
    return true;
}

}

// What readCommon collects for every family. A port of 0 can mean "not given" or "any free port";
// the starters tell them apart with isSet("port").
struct RecSimCommandLine::Common {
    QString profile;
    quint16 port = 0;
    CameraBank::Options cameras;
    SessionOptions session;
};

// Registers every option once, although families read some of them differently. The default of 4
// for audio-channels, for one, serves brenik and focus, while prtc and pellam use the option only
// when it is given. Before changing a default here, look at how each starter reads it.
RecSimCommandLine::RecSimCommandLine()
{
    m_parser.setApplicationDescription(QStringLiteral("Simulated video recorder on 127.0.0.1."));
    m_parser.addHelpOption();
    m_parser.addOptions({
        opt("profile", "Protocol family: prtc (Velmar, ModelType 8), brenik (ModelType 2), focus (ModelTypes 5-7), "
                       "vision (ModelType 3), pellam (ModelType 4), addressbook (the address-book server), "
                       "fastrig-h264 or fastrig-m4 (the installers' recorders, serial and HTTP) or hdcorvo (the "
                       "configuration tool's recorder). The last three have options of their own: add --help after "
                       "the profile to list them.", "name", "prtc"),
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
        opt("idle-timeout", "Close a connection silent for this many seconds (0: never; vision, pellam: never unless "
                            "given; focus: live connections only).", "s", "60"),
        opt("max-clients", "Logged-in connections allowed.", "n", "8"),
        opt("fault", "Stage a fault on every connection, seconds after its login: drop@S, stall@S, oversize@S, "
                     "garbage@S or flood@S (bytes no record can be made of, as fast as the client takes them, "
                     "until it closes). Repeatable.", "kind@seconds"),
        opt("split", "Send everything in writes of at most this many bytes, one per turn (0: off).", "bytes", "0"),
        opt("dump-dir", "Write the media sent on every connection to this folder.", "dir"),
        opt("verbose", "Log requests to standard error."),
        opt("write-backup", "Write the cameras and their tones as a backup of block files into this folder and "
                            "exit (no server).", "dir"),
        opt("seconds", "write-backup: seconds of recording.", "s", "10"),
        opt("sensors", "Sensor inputs reported.", "n", "4"),
        opt("alarms", "Alarm outputs reported.", "n", "4"),
        opt("firmware", "Firmware version reported (focus: a.b.c).", "a.b.c.d"),
        opt("pal", "brenik, focus: report a PAL recorder."),
        opt("audio-channels", "brenik, focus, pellam, prtc: cameras with sound (the first n; pellam, prtc: every "
                              "camera unless given).", "n", "4"),
        opt("no-two-way", "brenik, focus: refuse talk-back as not available."),
        opt("camera-title", "prtc: title of the next camera in place of \"CAM nn\" (repeatable, in camera order; "
                            "any text, hostile names included). Talk-back received is written, decoded, to "
                            "s<n>-ch00.talk.pcm in the dump folder.", "text"),
        // Brenik
        opt("model-code", "brenik: model code of the model record (7, 8, 11, 13 ...); prtc: model code of the login "
                          "reply (1-3, default 2).", "n", "8"),
        opt("level", "brenik: rights level byte of the account.", "byte", "0x08"),
        opt("detail", "brenik: detailed rights byte (live, PTZ, search, backup, setup).", "byte", "0x1F"),
        opt("live-mask", "brenik, prtc: cameras the account may watch (prtc default: every camera with video).",
            "mask", "0xFFFF"),
        opt("ptz-mask", "brenik: cameras the account may steer.", "mask", "0xFFFF"),
        opt("ptz-none", "brenik: cameras whose PTZ type is NONE.", "mask", "0"),
        opt("word-swap", "brenik: send video with every 32-bit word byte-reversed."),
        opt("fragment", "brenik: video bytes per live-data frame (0: whole frames).", "bytes", "16384"),
        // PRTC setup side
        opt("mac", "prtc: MAC address of the login reply.", "aa:bb:cc:dd:ee:ff", "00:1A:2B:3C:4D:5E"),
        opt("setup-result", "prtc: value of the answer to a written setup image (0: accepted).", "n", "0"),
        opt("setup-delay", "prtc: take a written setup image and answer it this many milliseconds after it arrives "
                           "(a recorder slow to store its setup); a list a,b,... gives the first image of a "
                           "connection a, the second b, and so on, the last value every later one. Answers keep "
                           "the order of the images.", "ms[,ms...]", "0"),
        opt("login-notice", "prtc: after every login send reply 38 with this value.", "n"),
        opt("push-range", "prtc: after every login send the recorded range unasked (as the setup tool expects)."),
        // Focus
        opt("protected", "focus: protected cameras (not in the account's camera mask).", "mask", "0"),
        opt("rights", "focus: rights flags byte of the login reply; prtc: rights flags (default 0x1F).", "byte", "0x7B"),
        opt("no-dual-stream", "focus: report no second stream."),
        opt("audio", "focus: audio codec, ima (IMA ADPCM, one 168-byte block of 40 ms a unit, behind its block header) or ulaw.", "codec", "ima"),
        opt("refuse-channels", "focus: channels whose open is refused.", "mask", "0"),
        opt("silent-next-file", "focus: channels whose request for the next file is accepted but no file follows.",
            "mask", "0"),
        opt("video-loss", "focus, pellam, prtc: channels reported without video (prtc: and sending none).", "mask", "0"),
        opt("storage-units", "brenik: storage units holding the recordings (0-8).", "n", "2"),
        opt("backup-right-once", "brenik: only the first login of the account has the backup right."),
        opt("backup-drop", "brenik: drop the connection halfway through this backup frame (counted over all "
                           "connections; 0: never).", "n", "0"),
        opt("backup-interject", "brenik: during a backup, after every n-th data reply send a play confirmation and "
                                "a camera-set notice (COMMAND_VALID_CHANS) unasked (0: never).", "n", "0"),
        opt("confirm-delay", "brenik: echo (confirm) play commands this many milliseconds after they arrive.", "ms",
            "0"),
        opt("recorded-hours", "focus, pellam, prtc, brenik: recordings reach back this many hours from the start (prtc: 0 for "
                              "none).", "h", "48"),
        opt("file-minutes", "focus: length of each recorded file.", "min", "10"),
        opt("log-page", "focus, prtc: device log entries per page.", "n", "8"),
        opt("log-empty-page", "prtc: start every device log answer with a page of no entries and no end mark."),
        opt("no-log", "focus: answer device log requests with \"not supported\"."),
        opt("upgrade", "focus: outcome of a firmware transfer: success, write-error, not-ready, size-error, crc-error, "
                       "already, close-stage1 or close-stage2; prtc: success, refuse (the header) or write-error.",
            "result", "success"),
        // Vision
        opt("event-port", "vision: event port on 127.0.0.1 (0: any free port; default: 2300, or any free port with "
                          "--port 0).", "port"),
        opt("refuse-auth", "vision: refuse every login."),
        opt("codec", "vision: video codec, h264, mpeg4 or mjpeg.", "codec", "h264"),
        opt("resolution-code", "vision: resolution code of the media header (0: the picture size travels with it; "
                               "others set the picture size).", "code", "0"),
        opt("event-period", "vision: seconds between events on the event port (0: none).", "s", "3"),
        // Pellam
        opt("device-type", "pellam: device-type code in the frame headers (12-21 H.264, 0-11 MPEG-4).", "code", "12"),
        opt("step-back-state", "pellam: play-state index sent with the picture of a step backward (25, the "
                               "backward twin of a step forward; 17, backward play, as some recorders send).",
            "index", "25"),
        opt("backup-cut", "pellam, prtc: close a backup after this many recorded seconds (0: at its end).", "s", "0"),
        opt("range-at-once", "pellam: send a backup range as a recorder sends a stored one: its pictures (one "
                             "stored second of each camera, replayed) and its sound (40 ms records from the range's "
                             "start) each as fast as its own connection takes them, not in step with each other, "
                             "and close each connection after the range. Without it a backup's sound goes out in "
                             "step with its pictures, and its connection closes with theirs."),
        opt("sound-pace", "pellam with --range-at-once: send a backup's sound at this many seconds of it each "
                          "second (0: as fast as its connection takes it), as a recorder whose sound lags its "
                          "pictures does.", "n", "0"),
        opt("picture-pace", "pellam with --range-at-once: send a backup's pictures at this many seconds of them "
                            "each second (0: as fast as their connection takes them).", "n", "0"),
        // Address book
        opt("oversize-list", "addressbook: answer downloads with more groups and devices than a list holds."),
    });
}

RecSimCommandLine::~RecSimCommandLine() = default;

// Has to run before the other methods, which read the parsed values. QCommandLineParser::process
// ends the program itself on --help or an unknown option.
void RecSimCommandLine::process(const QCoreApplication& app)
{
    m_parser.process(app);
}

bool RecSimCommandLine::verbose() const
{
    return m_parser.isSet(QStringLiteral("verbose"));
}

// Reads and checks the options that do not depend on the family. On false *error is set and *c may
// be partly filled, so it must not be used.
bool RecSimCommandLine::readCommon(Common* c, QString* error)
{
    const QCommandLineParser& p = m_parser;
    // Lower case, because start() compares the name exactly.
    c->profile = p.value("profile").toLower();
    // Without the option the port stays 0 and the starter puts in the family's own.
    if (p.isSet("port")) {
        quint32 port = 0;
        if (!parseNumber(p.value("port"), 65535, &port)) {
            *error = QStringLiteral("bad port");
            return false;
        }
        c->port = quint16(port);
    }
    // toInt gives 0 for text that is no number, which the range test below refuses.
    c->cameras.channels = p.value("channels").toInt();
    // value(1) of a list with one part is an empty string: "704" gives a height of 0 and fails the
    // size test, as does a capital X between the numbers.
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
    // Both sides must be even and from 64 to 4096, so 705x480 is refused.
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
    // Without these options user and password stay as SessionOptions has them, and a starter with
    // a factory account puts it in.
    if (p.isSet("user"))
        s.user = p.value("user");
    // Waits for one line; the line end is not part of the password.
    if (p.isSet("password-stdin"))
        s.password = QTextStream(stdin).readLine();
    s.maxClients = p.value("max-clients").toInt();
    // Read as a fraction of seconds: 0.5 becomes 500 ms, and 0 stays 0, which means never.
    s.motionPeriodMs = int(p.value("motion-period").toDouble() * 1000);
    s.idleTimeoutMs = int(p.value("idle-timeout").toDouble() * 1000);
    s.splitBytes = p.value("split").toInt();
    s.dumpDir = p.value("dump-dir");
    s.verbose = p.isSet("verbose");
    if (s.splitBytes < 0) {
        *error = QStringLiteral("bad split size");
        return false;
    }
    // The option may be repeated; faults keep their order on the command line, and the first one
    // that cannot be parsed ends the start.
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

// Checks the common options as for a server, but only the cameras are passed on. A bad option
// gives an empty list with *error set.
QStringList RecSimCommandLine::writeBackup(QString* error)
{
    Common common;
    if (!readCommon(&common, error))
        return {};
    return BackupDemo::write(m_parser.value("write-backup"), m_parser.value("seconds").toInt(), common.cameras, error);
}

// Only one starter runs, picked by the profile name. The result is null when an option is bad or a
// port cannot be opened.
std::unique_ptr<RecSimServer> RecSimCommandLine::start(QString* error)
{
    Common common;
    if (!readCommon(&common, error))
        return nullptr;
    if (common.profile == QLatin1String("prtc"))
        return startPrtc(common, error);
    if (common.profile == QLatin1String("brenik"))
        return startBrenik(common, error);
    if (common.profile == QLatin1String("focus"))
        return startFocus(common, error);
    if (common.profile == QLatin1String("addressbook"))
        return startAddressBook(common, error);
    if (common.profile == QLatin1String("vision"))
        return startVision(common, error);
    if (common.profile == QLatin1String("pellam"))
        return startPellam(common, error);
    *error = QStringLiteral("unknown profile \"%1\" (known: prtc, brenik, focus, vision, pellam, addressbook, "
                            "fastrig-h264, fastrig-m4, hdcorvo)")
                 .arg(common.profile);
    return nullptr;
}

// Fills a PrtcProfile in three steps: the common session options, the factory account where none
// was given, then the prtc options over the profile's own defaults. Sessions refer to this one
// object, so they see the same settings and the same setup image.
std::unique_ptr<RecSimServer> RecSimCommandLine::startPrtc(const Common& common, QString* error)
{
    auto prtc = std::make_shared<PrtcProfile>();
    // Replaces only the SessionOptions part of the profile. It must come before the lines that set
    // user and password, or it would overwrite them.
    static_cast<SessionOptions&>(*prtc) = common.session;
    // Asks whether the option was given, not whether the name is empty, so an explicitly empty
    // name is kept.
    if (!m_parser.isSet("user"))
        prtc->user = QStringLiteral("admin");
    if (!m_parser.isSet("password-stdin"))
        prtc->password = RecSimDefaults::prtcPassword();
    prtc->loginConstant = RecSimDefaults::prtcLoginConstant();
    prtc->sensors = m_parser.value("sensors").toInt();
    prtc->alarms = m_parser.value("alarms").toInt();
    prtc->cameraTitles = m_parser.values("camera-title");
    // A negative number counts as 0, which means no cut.
    prtc->backupCutSeconds = std::max(0, m_parser.value("backup-cut").toInt());
    const double recordedHours = m_parser.value("recorded-hours").toDouble();
    // 48 hours are 172800000 ms before now, and fractions work: 0.5 is 1800000 ms. With 0 or less
    // recordedFromMs keeps its 0, which stands for no recordings.
    if (recordedHours > 0)
        prtc->recordedFromMs = QDateTime::currentMSecsSinceEpoch() - qint64(recordedHours * 3600000.0);
    if (m_parser.isSet("firmware") && !parseVersion(m_parser.value("firmware"), prtc->firmware, 4)) {
        *error = QStringLiteral("bad firmware version");
        return nullptr;
    }
    // The flag tells text that is no number from a real value; the limits then keep a page from
    // being empty.
    bool pageOk = false;
    prtc->logPageEntries = m_parser.value("log-page").toInt(&pageOk);
    if (!pageOk || prtc->logPageEntries < 1 || prtc->logPageEntries > 1000) {
        *error = QStringLiteral("log page must be 1 to 1000 entries");
        return nullptr;
    }
    prtc->logEmptyPageFirst = m_parser.isSet("log-empty-page");
    // The position in this list is cast to PrtcProfile::Upgrade, so the order must match the enum:
    // "write-error" is at 2, as is WriteError.
    const QStringList upgrades {"success", "refuse", "write-error"};
    const qsizetype upgrade = upgrades.indexOf(m_parser.value("upgrade").toLower());
    if (upgrade < 0) {
        *error = QStringLiteral("unknown upgrade result \"%1\" (prtc: success, refuse, write-error)")
                     .arg(m_parser.value("upgrade"));
        return nullptr;
    }
    prtc->upgrade = PrtcProfile::Upgrade(upgrade);

    quint32 v = 0;
    // Leaves the field alone when the option is not given, so the profile's defaults count and not
    // those of the option table: model code 2 instead of 8, rights 0x1F instead of 0x7B, 16
    // cameras with sound instead of 4. The value is cast to the field's type, so `max` must fit
    // into it.
    const auto number = [&](const char* name, quint32 max, auto* out) {
        if (!m_parser.isSet(name))
            return true;
        if (!parseNumber(m_parser.value(name), max, &v)) {
            *error = QStringLiteral("bad value for --%1").arg(name);
            return false;
        }
        *out = std::remove_pointer_t<decltype(out)>(v);
        return true;
    };
    // Stops at the first bad option, whose message is then in *error. allowedMask and loginNotice
    // are 64-bit fields: the full 32-bit range fits beside the -1 that means not given.
    if (!number("model-code", 255, &prtc->modelCode) || !number("rights", 0xFFFFFFFFu, &prtc->rights)
        || !number("live-mask", 0xFFFFFFFFu, &prtc->allowedMask) || !number("setup-result", 0xFFFFFFFFu, &prtc->setupResult)
        || !number("login-notice", 0xFFFFFFFFu, &prtc->loginNotice)
        || !number("video-loss", 0xFFFFFFFFu, &prtc->videoLossMask) || !number("audio-channels", 16, &prtc->audioChannels))
        return nullptr;
    // "500,0" gives two delays. The default "0" gives one entry of 0, so images are answered at
    // once. An empty piece, as in "500,", is refused; the longest delay is 600000 ms, ten minutes.
    for (const QString& delay : m_parser.value("setup-delay").split(QLatin1Char(','))) {
        if (!parseNumber(delay, 600000, &v)) {
            *error = QStringLiteral("bad value for --setup-delay");
            return nullptr;
        }
        prtc->setupDelayMs.append(int(v));
    }
    const QStringList mac = m_parser.value("mac").split(QLatin1Char(':'));
    // The flag also ends the loop, so parts behind a bad one are not read. "1FF" is valid
    // hexadecimal but above 255, and is refused by the second test.
    bool macOk = mac.size() == 6;
    for (int i = 0; macOk && i < 6; ++i) {
        const uint byte = mac[i].toUInt(&macOk, 16);
        macOk = macOk && byte <= 255;
        prtc->mac[i] = quint8(byte);
    }
    if (!macOk) {
        *error = QStringLiteral("bad value for --mac");
        return nullptr;
    }
    prtc->pushRange = m_parser.isSet("push-range");
    // Empty at first: the first setup request fills it with a built image, or an accepted write
    // with a sent one. Without this buffer a written image would be lost.
    prtc->setupImage = std::make_shared<QByteArray>();

    auto server = std::make_unique<RecSimServer>(common.cameras, prtc->motionPeriodMs);
    // Port 0 asks for any free port. The return value is the port really opened, or 0 on failure.
    const quint16 port = server->listen(
        m_parser.isSet("port") ? common.port : quint16(9010),
        [prtc](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state, QObject* parent) -> SimSession* {
            // The session keeps a reference to *prtc; the shared pointer captured by this function
            // keeps the profile alive for it.
            return new PrtcSession(socket, id, *prtc, bank, state, parent);
        },
        error);
    // listen() was given `error` to report its own failure, so nothing is added here.
    if (!port)
        return nullptr;
    // Names the opened port, which is how the user learns it after --port 0.
    m_banner = QStringLiteral("recsim: PRTC recorder with %1 cameras listening on 127.0.0.1:%2")
                   .arg(common.cameras.channels).arg(port);
    return server;
}

// Builds the profile, the cameras and a setup link that answers on the same port. The setup link
// is derived from the finished profile, so options that change account, rights or cameras must be
// read before it is built.
std::unique_ptr<RecSimServer> RecSimCommandLine::startBrenik(const Common& common, QString* error)
{
    auto brenik = std::make_shared<BrenikProfile>();
    static_cast<SessionOptions&>(*brenik) = common.session;
    const QCommandLineParser& p = m_parser;
    if (!p.isSet("user"))
        brenik->user = QStringLiteral("ADMIN");
    // The 2 is the ModelType that the profile option's help gives for brenik; the other starters
    // pass theirs in the same way.
    if (!p.isSet("password-stdin"))
        brenik->password = RecSimDefaults::factoryPassword(2);
    brenik->cameras = common.cameras.channels;
    quint32 v = 0;
    // Unlike its namesake in startPrtc, this one also reads options that were not given, so the
    // defaults of the option table count here: model code 8, level 0x08, detail 0x1F.
    const auto number = [&](const char* name, quint32 max, auto* out) {
        if (!parseNumber(p.value(name), max, &v)) {
            *error = QStringLiteral("bad value for --%1").arg(name);
            return false;
        }
        *out = std::remove_pointer_t<decltype(out)>(v);
        return true;
    };
    // The limits are those of the fields: 16-bit camera masks, one byte for the rights, at most
    // 1048576 video bytes in a fragment. A model code above 15 is refused.
    if (!number("model-code", 15, &brenik->modelCode) || !number("sensors", 16, &brenik->sensors)
        || !number("alarms", 16, &brenik->alarms) || !number("audio-channels", 16, &brenik->audioChannels)
        || !number("level", 255, &brenik->level) || !number("detail", 255, &brenik->detail)
        || !number("live-mask", 0xFFFF, &brenik->liveMask) || !number("ptz-mask", 0xFFFF, &brenik->ptzMask)
        || !number("ptz-none", 0xFFFF, &brenik->ptzNoneMask) || !number("fragment", 1 << 20, &brenik->fragmentBytes))
        return nullptr;
    if (p.isSet("firmware") && !parseVersion(p.value("firmware"), brenik->firmware, 4)) {
        *error = QStringLiteral("bad firmware version");
        return nullptr;
    }
    brenik->pal = p.isSet("pal");
    const double recordedHours = p.value("recorded-hours").toDouble();
    // With 0 hours the start time is left at the profile's own default.
    if (recordedHours > 0)
        brenik->recordedFromMs = QDateTime::currentMSecsSinceEpoch() - qint64(recordedHours * 3600000.0);
    // 1 << 30 keeps the two counters within a positive int; a confirmation can be delayed by at
    // most one minute.
    if (!number("storage-units", 8, &brenik->storageUnits) || !number("backup-drop", 1 << 30, &brenik->backupDropAfter)
        || !number("backup-interject", 1 << 30, &brenik->backupInterjectEvery)
        || !number("confirm-delay", 60000, &brenik->confirmDelayMs))
        return nullptr;
    brenik->wordSwap = p.isSet("word-swap");
    brenik->backupRightOnce = p.isSet("backup-right-once");
    brenik->twoWayAvailable = !p.isSet("no-two-way");

    // A copy, since common is const. The sound settings depend on the family, and the block length
    // is asked of the profile so that the bank's blocks match its audio frames.
    CameraBank::Options cameras = common.cameras;
    cameras.linearAudio = true;
    cameras.audioBlockSamples = brenik->audioSamplesPerFrame();
    // The recorder's setup link, which its setup tool opens on the same port: the same account, with the setup
    // right (level bit 2, or detail bit 4 in the detailed form), and the same cameras.
    HdCorvoSim::Options link;
    link.user = brenik->user.toUtf8();
    link.password = brenik->password.toUtf8();
    link.channels = brenik->cameras;
    link.width = common.cameras.width;
    link.height = common.cameras.height;
    // Refuses the setup link when the account has no setup right. The defaults pass: level 0x08
    // lacks bit 0x04 but has 0x08, and detail 0x1F has 0x10. With detail 0x0F the link would be
    // refused.
    link.refuseLogin = !((brenik->level & 0x04) || ((brenik->level & 0x08) && (brenik->detail & 0x10)));
    for (int c = 0; c < brenik->cameras; ++c)
        link.cameraNames << QStringLiteral("CAM %1").arg(c + 1, 2, 10, QLatin1Char('0'));
    // One object serves all connections of the server. Sessions get a bare pointer to it, and the
    // captured shared pointer keeps it alive.
    auto setupLink = std::make_shared<HdCorvoSim>(link);
    auto server = std::make_unique<RecSimServer>(cameras, brenik->motionPeriodMs);
    const quint16 port = server->listen(
        p.isSet("port") ? common.port : quint16(7000),
        [brenik, setupLink](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state,
                            QObject* parent) -> SimSession* {
            return new BrenikSession(socket, id, *brenik, bank, state, parent, setupLink.get());
        },
        error);
    if (!port)
        return nullptr;
    m_banner = QStringLiteral("recsim: Brenik recorder (model code %1) with %2 cameras listening on 127.0.0.1:%3")
                   .arg(brenik->modelCode).arg(brenik->cameras).arg(port);
    return server;
}

// Besides the profile it makes a recording and a device log, both created once and shared by all
// connections, so a client that connects again finds the same files and entries.
std::unique_ptr<RecSimServer> RecSimCommandLine::startFocus(const Common& common, QString* error)
{
    auto focus = std::make_shared<FocusProfile>();
    static_cast<SessionOptions&>(*focus) = common.session;
    const QCommandLineParser& p = m_parser;
    if (!p.isSet("user"))
        focus->user = QStringLiteral("admin");
    if (!p.isSet("password-stdin"))
        focus->password = RecSimDefaults::factoryPassword(5);
    focus->cameras = common.cameras.channels;
    quint32 v = 0;
    // Reads the option table's defaults too, as in startBrenik.
    const auto number = [&](const char* name, quint32 max, auto* out) {
        if (!parseNumber(p.value(name), max, &v)) {
            *error = QStringLiteral("bad value for --%1").arg(name);
            return false;
        }
        *out = std::remove_pointer_t<decltype(out)>(v);
        return true;
    };
    // Hours go through parseNumber here, so they must be whole numbers: 0.5 is refused, where prtc
    // and brenik accept it. The longest reach is 24 * 400 = 9600 hours.
    if (!number("sensors", 16, &focus->sensors) || !number("alarms", 16, &focus->alarms)
        || !number("audio-channels", 16, &focus->audioChannels) || !number("protected", 0xFFFF, &focus->protectedMask)
        || !number("rights", 255, &focus->rights) || !number("refuse-channels", 0xFFFF, &focus->refuseMask)
        || !number("silent-next-file", 0xFFFF, &focus->silentNextFileMask)
        || !number("video-loss", 0xFFFF, &focus->videoLossMask) || !number("recorded-hours", 24 * 400, &focus->recordedHours)
        || !number("file-minutes", 24 * 60, &focus->fileMinutes) || !number("log-page", 1000, &focus->logPageEntries))
        return nullptr;
    // number() checks only the upper limit, so a 0 gets this far and has to be refused here: files
    // need a length and log pages at least one entry.
    if (focus->fileMinutes < 1 || focus->logPageEntries < 1) {
        *error = QStringLiteral("file length and log page must be at least 1");
        return nullptr;
    }
    if (p.isSet("firmware") && !parseVersion(p.value("firmware"), focus->firmware, 3)) {
        *error = QStringLiteral("bad firmware version");
        return nullptr;
    }
    const QString audio = p.value("audio").toLower();
    if (audio != QLatin1String("ima") && audio != QLatin1String("ulaw")) {
        *error = QStringLiteral("audio must be ima or ulaw");
        return nullptr;
    }
    focus->audio = audio == QLatin1String("ima") ? FocusProfile::Audio::ImaAdpcm : FocusProfile::Audio::MuLaw;
    // The position is cast to FocusProfile::Upgrade below; a new outcome has to go into the same
    // place in the list and in the enum.
    const QStringList upgrades {"success", "write-error", "not-ready", "size-error", "crc-error", "already",
                                "close-stage1", "close-stage2"};
    const qsizetype upgrade = upgrades.indexOf(p.value("upgrade").toLower());
    if (upgrade < 0) {
        *error = QStringLiteral("unknown upgrade result \"%1\"").arg(p.value("upgrade"));
        return nullptr;
    }
    focus->upgrade = FocusProfile::Upgrade(upgrade);
    focus->pal = p.isSet("pal");
    focus->dualStream = !p.isSet("no-dual-stream");
    focus->twoWayAvailable = !p.isSet("no-two-way");
    focus->logSupported = !p.isSet("no-log");

    // Taken once, so the recording and the log are laid out from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Widened before the multiplication: 9600 hours are 34560000000 ms, far more than an int
    // holds.
    auto recording = std::make_shared<FocusRecording>(now.toMSecsSinceEpoch() - qint64(focus->recordedHours) * 3600000,
                                                      focus->fileMinutes);
    auto log = std::make_shared<FocusLog>(now);
    // Sound settings on a copy of the cameras, as for brenik, with the block length of one audio
    // unit of the chosen codec; the codec must therefore be set by now.
    CameraBank::Options cameras = common.cameras;
    cameras.linearAudio = true;
    cameras.audioBlockSamples = focus->audioSamplesPerUnit();
    auto server = std::make_unique<RecSimServer>(cameras, focus->motionPeriodMs);
    const quint16 port = server->listen(
        p.isSet("port") ? common.port : quint16(9010),
        [focus, recording, log](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state,
                                QObject* parent) -> SimSession* {
            // The session takes profile, recording and log by reference; all three are captured as
            // shared pointers for that reason.
            return new FocusSession(socket, id, *focus, *recording, *log, bank, state, parent);
        },
        error);
    if (!port)
        return nullptr;
    m_banner = QStringLiteral("recsim: Focus recorder with %1 cameras listening on 127.0.0.1:%2")
                   .arg(focus->cameras).arg(port);
    return server;
}

// No factory account is put in here: without --user and --password-stdin the values of
// SessionOptions stand.
std::unique_ptr<RecSimServer> RecSimCommandLine::startAddressBook(const Common& common, QString* error)
{
    auto options = std::make_shared<AddressBookSession::Options>();
    static_cast<SessionOptions&>(*options) = common.session;
    options->oversizeList = m_parser.isSet("oversize-list");
    // One store for all connections, not one per session.
    auto store = std::make_shared<AddressBookStore>();
    // The server has no cameras; the bank stays idle.
    CameraBank::Options cameras = common.cameras;
    cameras.channels = 1;
    // A motion period of 0 means that motion does not toggle.
    auto server = std::make_unique<RecSimServer>(cameras, 0);
    const quint16 port = server->listen(
        m_parser.isSet("port") ? common.port : quint16(7400),
        [options, store](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state,
                         QObject* parent) -> SimSession* {
            return new AddressBookSession(socket, id, *options, *store, bank, state, parent);
        },
        error);
    if (!port)
        return nullptr;
    m_banner = QStringLiteral("recsim: address-book server listening on 127.0.0.1:%1").arg(port);
    return server;
}

// Opens two ports on one server: one for events, one for the media stream. Both kinds of session
// share the profile, and there is one camera whatever --channels says.
std::unique_ptr<RecSimServer> RecSimCommandLine::startVision(const Common& common, QString* error)
{
    auto vision = std::make_shared<VisionProfile>();
    static_cast<SessionOptions&>(*vision) = common.session;
    const QCommandLineParser& p = m_parser;
    if (!p.isSet("user"))
        vision->user = QStringLiteral("admin");
    if (!p.isSet("password-stdin"))
        vision->password = RecSimDefaults::factoryPassword(3);
    // The client sends nothing once the stream runs, and nothing ever on the event port.
    if (!p.isSet("idle-timeout"))
        vision->idleTimeoutMs = 0;
    vision->refuseAuth = p.isSet("refuse-auth");
    vision->sensors = p.value("sensors").toInt();
    vision->alarms = p.value("alarms").toInt();
    // Only sound or no sound is left of the number: the default 4 becomes 1, and --audio-channels
    // 0 switches sound off.
    vision->audio = std::clamp(p.value("audio-channels").toInt(), 0, 1);
    vision->eventPeriodMs = int(p.value("event-period").toDouble() * 1000);
    // Must be set before the resolution code is looked up below, because the size behind a code
    // depends on it.
    vision->media.pal = p.isSet("pal");
    CameraBank::Options cameras = common.cameras;
    cameras.channels = 1;
    const QString codec = p.value("codec").toLower();
    // The codec is set in two places, the media header and the encoder, and they have to agree or
    // the header would announce something else than the stream holds. For h264 the encoder setting
    // is left at its default.
    if (codec == QLatin1String("h264")) {
        vision->media.codec = VisionWire::H264;
    } else if (codec == QLatin1String("mpeg4")) {
        vision->media.codec = VisionWire::Mpeg4;
        cameras.codec = VideoEncoder::Codec::Mpeg4;
    } else if (codec == QLatin1String("mjpeg")) {
        vision->media.codec = VisionWire::Mjpeg;
        cameras.codec = VideoEncoder::Codec::Mjpeg;
    } else {
        *error = QStringLiteral("codec must be h264, mpeg4 or mjpeg");
        return nullptr;
    }
    const int code = p.value("resolution-code").toInt();
    const QSize size = VisionWire::sizeOf(code, vision->media.pal);
    // Code 0 has no size of its own and is let through, as the picture size then travels with the
    // header. Other codes need a valid size from the table.
    if (code < 0 || code > 15 || (code != 0 && !size.isValid())) {
        *error = QStringLiteral("resolution code must be 0 to 15 but not 11 or 13");
        return nullptr;
    }
    // A code other than 0 overrides --size, so that the pictures have the size the code stands
    // for.
    if (code != 0) {
        cameras.width = size.width();
        cameras.height = size.height();
    }
    vision->media.resolutionCode = quint8(code);
    // Asked for any free port, every port the camera opens is one: a fixed event port beside it would clash with
    // whatever holds that port, another camera's among them.
    quint32 eventPort = p.isSet("port") && common.port == 0 ? 0 : 2300;
    // An explicit event port wins over both defaults, also over the free port that goes with
    // --port 0.
    if (p.isSet("event-port") && !parseNumber(p.value("event-port"), 65535, &eventPort)) {
        *error = QStringLiteral("bad event port");
        return nullptr;
    }

    auto server = std::make_unique<RecSimServer>(cameras, 0);
    // The event port is opened first, and the stream port only if that worked.
    const quint16 events = server->listen(
        quint16(eventPort),
        [vision](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state, QObject* parent) -> SimSession* {
            return new VisionEventSession(socket, id, *vision, bank, state, parent);
        },
        error);
    const quint16 stream = events ? server->listen(
        p.isSet("port") ? common.port : quint16(2700),
        [vision](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state, QObject* parent) -> SimSession* {
            return new VisionStreamSession(socket, id, *vision, bank, state, parent);
        },
        error) : 0;
    // Covers both ports, since stream is also 0 when the event port failed. Returning null
    // destroys the server, and an event port already open goes with it.
    if (!stream)
        return nullptr;
    m_banner = QStringLiteral("recsim: Vision camera %1x%2 %3, events on 127.0.0.1:%4, stream listening on 127.0.0.1:%5")
                   .arg(cameras.width).arg(cameras.height).arg(codec).arg(events).arg(stream);
    return server;
}

// Checks the values pellam limits more tightly than the common options do, picture size above all,
// then shares one profile and one PellamStreams object among the connections.
std::unique_ptr<RecSimServer> RecSimCommandLine::startPellam(const Common& common, QString* error)
{
    auto pellam = std::make_shared<PellamProfile>();
    static_cast<SessionOptions&>(*pellam) = common.session;
    const QCommandLineParser& p = m_parser;
    if (!p.isSet("user"))
        pellam->user = QStringLiteral("ADMIN");
    if (!p.isSet("password-stdin"))
        pellam->password = RecSimDefaults::factoryPassword(4);
    // Stream connections carry no requests after their first one.
    if (!p.isSet("idle-timeout"))
        pellam->idleTimeoutMs = 0;
    pellam->cameras = common.cameras.channels;
    const int deviceType = p.value("device-type").toInt();
    const int cut = p.value("backup-cut").toInt();
    // Read as a whole number: "0.5" gives 0 and is refused below, since this family needs at least
    // one recorded hour.
    const int hours = p.value("recorded-hours").toInt();
    const int stepBack = p.value("step-back-state").toInt();
    // One message covers four options. Text that is no number counts as 0, which passes for the
    // device type, the cut and the step-back state but not for the hours.
    if (deviceType < 0 || deviceType > 255 || cut < 0 || hours < 1 || hours > 24 * 400 || stepBack < 0 || stepBack > 25) {
        *error = QStringLiteral("bad device type, backup cut, recorded hours or step-back state");
        return nullptr;
    }
    pellam->stepBackwardState = stepBack;
    // The wire carries a code for the picture size, so a size without a code cannot be sent, even
    // if the common check took it. The default 704x480 has one.
    if (PellamWire::sizeCodeOf(common.cameras.width, common.cameras.height) < 0) {
        *error = QStringLiteral("pellam pictures are 704x480, 704x240, 352x240, 704x576, 704x288 or 352x288");
        return nullptr;
    }
    // Limited to 16 bits because the field is a quint16, one bit for each possible camera.
    quint32 loss = 0;
    if (!parseNumber(p.value("video-loss"), 0xFFFF, &loss)) {
        *error = QStringLiteral("bad video-loss mask");
        return nullptr;
    }
    pellam->videoLossMask = quint16(loss);
    // Only a given number is used. The option table's default of 4 would otherwise silence the
    // cameras after the fourth.
    if (p.isSet("audio-channels")) {
        quint32 sound = 0;
        if (!parseNumber(p.value("audio-channels"), 16, &sound)) {
            *error = QStringLiteral("bad value for --audio-channels");
            return nullptr;
        }
        pellam->audioChannels = int(sound);
    }
    pellam->deviceType = quint8(deviceType);
    pellam->backupCutSeconds = cut;
    pellam->rangeAtOnce = p.isSet("range-at-once");
    // A pace of 0 sends as fast as the connection takes it; negative numbers are treated the same.
    pellam->soundPace = std::max(0, p.value("sound-pace").toInt());
    pellam->picturePace = std::max(0, p.value("picture-pace").toInt());
    // In seconds, not in milliseconds as for prtc and brenik: 48 hours are 172800.
    pellam->recordedFromSec = QDateTime::currentSecsSinceEpoch() - qint64(hours) * 3600;
    // Shared because pictures and sound of one backup go over connections of their own, each with
    // its own session.
    auto streams = std::make_shared<PellamStreams>();
    CameraBank::Options cameras = common.cameras;
    cameras.linearAudio = true;
    cameras.audioBlockSamples = 320;
    // Device types below 12 stand for MPEG-4 in the frame headers, so the encoder has to follow.
    // From 12 on its default stays.
    if (deviceType < 12)
        cameras.codec = VideoEncoder::Codec::Mpeg4;
    auto server = std::make_unique<RecSimServer>(cameras, pellam->motionPeriodMs);
    // Without --port this listens on 7000, the same port as brenik, so running both at once needs
    // --port for one of them.
    const quint16 port = server->listen(
        p.isSet("port") ? common.port : quint16(7000),
        [pellam, streams](QTcpSocket* socket, int id, CameraBank& bank, RecorderState& state,
                          QObject* parent) -> SimSession* {
            return new PellamSession(socket, id, *pellam, *streams, bank, state, parent);
        },
        error);
    if (!port)
        return nullptr;
    // Reports the port really opened, so it is right after --port 0 as well.
    m_banner = QStringLiteral("recsim: Pellam recorder (device type %1) with %2 cameras listening on 127.0.0.1:%3")
                   .arg(deviceType).arg(pellam->cameras).arg(port);
    return server;
}
