/*
 * Plays the recorder's side of a framed binary protocol over one TCP connection. Incoming bytes
 * gather in m_in, onReadyRead cuts them into whole frames, and handle answers each by its code,
 * with payloads built through Out and sent by send. A client has to open the link, then prove the
 * password against the nonce it was sent, before other commands are served. The simulator's
 * options choose the results and the deliberate faults, and an upgrade package grows in m_package
 * over several commands.
 */
#include "tools/recsim/HdCorvoSimSession.h"

#include "tools/recsim/HdCorvoSim.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace {

// Builds little-endian payloads.
class Out
{
public:
    Out() : m_s(&m_bytes, QIODevice::WriteOnly) { m_s.setByteOrder(QDataStream::LittleEndian); }
    Out &i8(int v) { m_s << qint8(v); return *this; }
    Out &i16(int v) { m_s << qint16(v); return *this; }
    Out &i32(qint32 v) { m_s << v; return *this; }
    Out &u32(quint32 v) { m_s << v; return *this; }
    Out &raw(const QByteArray &b) { m_s.writeRawData(b.constData(), int(b.size())); return *this; }
    Out &zeros(int n) { return raw(QByteArray(n, '\0')); }
    // The length goes in one byte with no terminator after the text, so "2026-01-15" is sent as 10
    // and then its ten characters.
    Out &text(const QByteArray &b) { return i8(int(b.size())).raw(b); }
    QByteArray bytes() const { return m_bytes; }

private:
    // Has to stay declared before m_s, whose constructor is given its address: members are
    // initialised in the order of declaration.
    QByteArray m_bytes;
    QDataStream m_s;
};

// The caller makes sure that four bytes exist from `at` on. The quint8 casts keep a byte of 0x80
// or more from being sign-extended over the higher ones.
quint32 corvoLe32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

} // namespace

HdCorvoSimSession::HdCorvoSimSession(QTcpSocket *socket, HdCorvoSim &sim, const QByteArray &received)
    : QObject(socket), m_socket(socket), m_sim(sim)
{
    connect(socket, &QTcpSocket::readyRead, this, &HdCorvoSimSession::onReadyRead);
    // The session is a child of the socket, so this also deletes the session once the connection
    // has ended.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    m_nonce.resize(16);
    QRandomGenerator::global()->generate(m_nonce.begin(), m_nonce.end());
    m_in = received;
    // Bytes read earlier raise no readyRead of their own, so one pass is queued; it runs from the
    // event loop, after construction is over.
    if (!m_in.isEmpty())
        QMetaObject::invokeMethod(this, &HdCorvoSimSession::onReadyRead, Qt::QueuedConnection);
}

void HdCorvoSimSession::send(quint16 code, const QByteArray &payload)
{
    Out frame;
    // The length counts the two code bytes but not itself: the 8-byte login answer has length 10
    // and takes 14 bytes on the wire.
    frame.u32(quint32(payload.size() + 2)).i16(code).raw(payload);
    m_socket->write(frame.bytes());
}

bool HdCorvoSimSession::fault(const char *name) const
{
    return m_sim.options().faults.contains(QString::fromLatin1(name));
}

void HdCorvoSimSession::onReadyRead()
{
    m_in += m_socket->readAll();
    // Six bytes are the length and the code. One read may bring several frames or part of one; a
    // partial frame stays in m_in for the next call.
    while (m_in.size() >= 6) {
        const quint32 length = corvoLe32(m_in, 0);
        // A length below 2 would make length - 2 wrap around further down, and the upper bound
        // limits how much m_in gathers for one frame.
        if (length < 2 || length > 600000) {
            m_socket->abort();
            return;
        }
        if (m_in.size() < qsizetype(4 + length))
            return;
        const quint16 code = quint16(quint8(m_in[4]) | quint8(m_in[5]) << 8);
        const QByteArray body = m_in.mid(6, length - 2);
        m_in.remove(0, 4 + length);
        handle(code, body);
        // handle may have closed the connection, for example after a refused login; frames still
        // waiting in m_in are then left unanswered.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

// The body is two bytes that are not looked at, the length of the user name, the name, and the
// proof up to the end. With a name of 5 characters the proof starts at byte 8. A body too short
// for the length byte gives userLength -1 and is refused.
void HdCorvoSimSession::login(const QByteArray &body)
{
    const int userLength = body.size() > 2 ? quint8(body[2]) : -1;
    const QByteArray user = body.mid(3, userLength);
    const QByteArray proof = body.mid(3 + userLength);
    // The proof is the HMAC-SHA256 of this connection's nonce with the password as key, so the
    // password itself is not sent and a proof fits only the nonce it was made for.
    const QByteArray expected = QMessageAuthenticationCode::hash(m_nonce, m_sim.options().password, QCryptographicHash::Sha256);
    const bool ok = !m_sim.options().refuseLogin && userLength >= 0 && user == m_sim.options().user && proof == expected;
    send(0, Out().i32(0).i32(ok ? 0 : -1).bytes());
    if (!ok) {
        m_socket->flush();
        m_socket->disconnectFromHost();
        return;
    }
    m_loggedIn = true;
}

// The checks run in the order of the handshake: open, login, then commands. Anything out of turn
// before the login, a second open included, aborts the connection; after it, a repeated open or
// login falls to the default case and gets no answer.
void HdCorvoSimSession::handle(quint16 code, const QByteArray &body)
{
    if (code == 0x01FE && !m_opened) {
        // The tool opens the link; the challenge answers it.
        m_opened = true;
        send(0x7000, Out().i16(7001).i16(7002).raw(m_nonce).bytes());
        return;
    }
    if (code == 0x0100 && m_opened && !m_loggedIn) {
        login(body);
        return;
    }
    if (!m_loggedIn) {
        m_socket->abort();
        return;
    }
    // An empty body counts as argument 0, so a 0x0108 without a body asks for log file 0.
    const int arg = body.isEmpty() ? 0 : quint8(body[0]);
    switch (code) {
    case 0x0101: send(1, dvrInfo()); break;
    case 0x0102: send(8, nameList(arg)); break;
    case 0x0103: send(45, storage()); break;
    case 0x0104: send(2, status()); break;
    case 0x0105: sendLiveFrame(arg); break;
    case 0x0106: break;
    case 0x0107: {
        if (fault("hold-config"))
            break; // the configuration never comes: the tool stays in the middle of its download
        const QByteArray text = m_sim.configText();
        send(0x7001, facts());
        // Code 22 answers three commands, told apart by the first field: 0 for the configuration,
        // 1 for an upload, 2 for an apply.
        send(22, Out().i32(0).i32(qint32(text.size())).i32(0).i32(m_sim.options().channels).raw(text).bytes());
        break;
    }
    case 0x0108:
        // Two files: file 1 holds the older entries, file 0 the newest; one entry is not for the operator.
        if (arg == 1)
            send(24, Out().i32(1).i32(0).raw("Dec 17 09:00:00 2026 dvr sysd: !GUI boot@Power on\n"
                                               "Dec 17 09:00:05 2026 dvr sysd: !!DBG internal detail\n").bytes());
        else if (arg == 0)
            send(24, Out().i32(0).i32(0).raw("Dec 17 10:00:00 2026 dvr !GUI disk@Disk full\n").bytes());
        else
            send(24, Out().i32(arg).i32(-1).bytes());
        break;
    case 0x0109:
        if (!m_sim.options().uploadFile.isEmpty()) {
            QFile f(m_sim.options().uploadFile);
            // WriteOnly truncates, so the file holds the last upload only. The answer carries the
            // configured result whether or not the file could be written.
            if (f.open(QIODevice::WriteOnly))
                f.write(body);
        }
        send(22, Out().i32(1).i32(0).i32(m_sim.options().uploadResult).i32(0).bytes());
        break;
    case 0x010A:
        if (!m_sim.options().ntpLog.isEmpty()) {
            QFile f(m_sim.options().ntpLog);
            if (f.open(QIODevice::Append))
                f.write(body.mid(1) + '\n');
        }
        send(49, {});
        break;
    case 0x010B:
        if (arg == 2) {
            m_socket->disconnectFromHost();
            return;
        }
        send(22, Out().i32(2).i32(0).i32(m_sim.options().applyResult).i32(0).bytes());
        break;
    case 0x010C: upgradePiece(body); break;
    case 0x010D:
        // Dropping a partial package makes offset 0 the next one that upgradePiece accepts.
        m_package.clear();
        send(26, Out().i32(0).i32(0).i8(2).bytes());
        break;
    case 0x01FF: send(0x7002, {}); break;
    default: break;
    }
}

QByteArray HdCorvoSimSession::dvrInfo() const
{
    QByteArray b(48, '\0');
    b[0] = char(m_sim.options().dvrType);
    b[1] = char(m_sim.options().channels);
    b[2] = char(m_sim.options().channels); // audio inputs
    b[3] = 3;                              // hardware revision
    b[42] = 1;
    b[45] = 3;
    b[46] = 25;
    return b;
}

QByteArray HdCorvoSimSession::nameList(int kind) const
{
    static const char *const lists[5][3] = {{"NONE", "dyn.example.net", "ddns.example.org"},
                                            {"ENGLISH", "KOREAN", "FRENCH"},
                                            {"GMT-00:00 London", "GMT+01:00 Paris", "GMT+09:00 Seoul"},
                                            {"None", "Pelco-D", "Pelco-P"},
                                            {"NONE", "Keyboard A", "Keyboard B"}};
    // Kinds count from 1, the rows from 0: kind 2 gives the languages. Another kind gets an empty
    // payload.
    if (kind < 1 || kind > 5)
        return {};
    // 127 is the largest count a signed byte holds; the reply is then 4 + 127 * 40 = 5084 bytes
    // instead of 124.
    const bool many = fault("count127");
    const int count = many ? 127 : 3;
    Out out;
    out.i8(kind).i8(count).zeros(2);
    for (int i = 0; i < count; ++i) {
        QByteArray name = many ? QByteArray("NAME-") + QByteArray::number(i) : QByteArray(lists[kind - 1][i]);
        // Filling the field with X leaves no zero byte to end the name. The cut to 40 below keeps
        // every entry the same size.
        if (fault("unterminated"))
            name = name.leftJustified(40, 'X');
        out.raw(name.leftJustified(40, '\0', true));
    }
    return out.bytes();
}

QByteArray HdCorvoSimSession::storage() const
{
    const int disks = fault("disks20") ? 20 : 2;
    QByteArray b(134 + disks, '\0');
    b[0] = 1;   // recording
    b[4] = 0;   // overwrite off
    b[9] = char(disks);
    for (int e = 0; e < disks && 14 + 30 * 3 + 2 * e + 1 < b.size(); ++e) {
        for (int field = 0; field < 4; ++field) {
            // Four tables of 30 bytes follow each other from byte 14, with two bytes per disk:
            // field 2 of disk 1 is at 14 + 60 + 2 = 76 and holds 21.
            const int at = 14 + 30 * field + 2 * e;
            // In the last table disk 15 would reach byte 134, where the one-byte entries per disk
            // begin, so it is left out there.
            if (at + 1 < 134) {
                b[at] = char(field * 10 + e);
                b[at + 1] = 0;
            }
        }
        b[134 + e] = 1;
    }
    return b;
}

QByteArray HdCorvoSimSession::status() const
{
    // One bit per channel: 4 channels give 0x000F, 16 give 0xFFFF. The bound keeps the shift valid
    // for any configured count.
    const quint16 mask = quint16((1u << qBound(0, m_sim.options().channels, 16)) - 1);
    return Out().zeros(12).i16(mask).i16(mask).bytes();
}

QByteArray HdCorvoSimSession::facts() const
{
    Out out;
    out.i32(20).i32(0);
    // There are 16 entries whatever the channel count, so the fields after them keep their place.
    for (int c = 0; c < 16; ++c)
        out.i32(c < m_sim.options().channels ? 1 : 0);
    // Read once, so that date and time belong together even around midnight. They go out as
    // decimal digits: 15 January 2026 is 20260115, 09:05:07 is 90507.
    const QDateTime now = QDateTime::currentDateTime();
    out.text("00:11:22:33:44:55").text("2026-01-15");
    out.u32(quint32(now.date().year() * 10000 + now.date().month() * 100 + now.date().day()));
    out.u32(quint32(now.time().hour() * 10000 + now.time().minute() * 100 + now.time().second()));
    out.i8(m_sim.options().repack ? 1 : 0);
    return out.bytes();
}

void HdCorvoSimSession::sendLiveFrame(int channel)
{
    if (fault("silence"))
        return;
    QByteArray frame = m_sim.keyFrame(channel);
    if (frame.isEmpty())
        return;
    if (fault("oversize-frame"))
        frame = frame.leftJustified(524289, '\0');
    const int sentChannel = fault("bad-channel") ? 99 : channel;
    QByteArray head(32, '\0');
    head[2] = char(sentChannel & 0xFF);
    head[3] = char(sentChannel >> 8);
    const quint32 n = quint32(frame.size());
    for (int i = 0; i < 4; ++i)
        head[12 + i] = char((n >> (8 * i)) & 0xFF);
    head[24] = 1; // key frame
    send(3, head + frame);
}

// A piece is the byte 17, the total size, its offset and the data from byte 9. With a total of
// 100, pieces at 0 and 60 are answered with 60 and 100 bytes received, and the second is followed
// by the final result.
void HdCorvoSimSession::upgradePiece(const QByteArray &body)
{
    if (body.size() < 9 || quint8(body[0]) != 17)
        return;
    const quint32 total = corvoLe32(body, 1);
    const quint32 offset = corvoLe32(body, 5);
    // Pieces have to come in order, without gap or repeat. A mismatch drops everything received,
    // so the upload has to start again at offset 0.
    if (offset != quint32(m_package.size()) || total > 512u * 1024 * 1024) {
        m_package.clear();
        send(26, Out().i32(-1).i32(0).i8(0).bytes());
        return;
    }
    m_package += body.mid(9);
    send(26, Out().i32(0).i32(qint32(m_package.size())).i8(1).bytes());
    // With upgradeStall the last piece is acknowledged but the final result never follows, and the
    // package stays in memory.
    if (quint32(m_package.size()) < total || m_sim.options().upgradeStall)
        return;
    if (!m_sim.options().upgradeLog.isEmpty()) {
        QFile f(m_sim.options().upgradeLog);
        if (f.open(QIODevice::Append))
            f.write(QCryptographicHash::hash(m_package, QCryptographicHash::Sha256).toHex() + '\n');
    }
    // Emptied after the hash is taken, so that another upgrade can start at offset 0 on the same
    // connection.
    m_package.clear();
    send(26, Out().i32(m_sim.options().upgradeResult).i32(0).i8(0).bytes());
}
