/*
 * Runs the recorder link over one TCP socket. Connect opens it, onConnected sends the first frame,
 * answerHello replies to the challenge, and a reply with code 0 settles the login; until then send
 * refuses every request. Incoming bytes pass through the frame reader to handleFrame, which stores
 * facts, fills the buffers or log paths that earlier requests registered, and queues events for
 * the callback. A lost, silent or malformed link ends in endLink, which reports it through the
 * queue, while Release_Network tears everything down without an event.
 */
#include "hdcorvo/net/TcpDeviceNet.h"

#include "platform/PeerInput.h"
#include "platform/PrivateFile.h"

#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QTcpSocket>
#include <QtEndian>

#include <cstring>

Q_LOGGING_CATEGORY(lcDeviceNet, "tessar.hdcorvo.net", QtWarningMsg)

namespace {

enum : quint16 {
    Login = 0x0100,
    DvrInfo = 0x0101,
    ListName = 0x0102,
    Storage = 0x0103,
    Status = 0x0104,
    LiveStart = 0x0105,
    LiveStop = 0x0106,
    ConfigGet = 0x0107,
    LogGet = 0x0108,
    ConfigSend = 0x0109,
    NtpSync = 0x010A,
    Action = 0x010B,
    UpgradeData = 0x010C,
    UpgradeStop = 0x010D,
    Open = 0x01FE,
    KeepAlive = 0x01FF,
    Hello = 0x7000,
    FactsMsg = 0x7001,
    Alive = 0x7002,
};

constexpr int LiveHeadSize = 32;
constexpr int TransferHeadSize = 16;
constexpr int LogHeadSize = 8;
constexpr int UpgradeAskKind = 15;
constexpr int MaxUserBytes = 64;
constexpr qint64 UpgradePiece = 256 * 1024;

// The caller must have checked that four bytes exist at this position.
qint32 i32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

QByteArray u8(int v) { return QByteArray(1, char(quint8(v))); }

// A text of the facts message: u8 length then bytes; false when the payload is too short.
bool readText(const QByteArray &b, int *at, QString *out)
{
    if (*at >= b.size())
        return false;
    const int n = quint8(b[*at]);
    // The length byte itself counts: in 10 bytes with the position at 4, a text can have at most 5
    // bytes.
    if (*at + 1 + n > b.size())
        return false;
    *out = QString::fromLatin1(b.constData() + *at + 1, n);
    *at += 1 + n;
    return true;
}

} // namespace

TcpDeviceNet::TcpDeviceNet(QObject *parent) : QObject(parent)
{
    m_keepAlive.setInterval(10000);
    // One timer watches both the login (a peer that accepts and never answers) and a silent recorder.
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        if (m_lastHeard.isValid() && m_lastHeard.elapsed() > m_silenceLimitMs) {
            qCInfo(lcDeviceNet) << "recorder silent, ending the link";
            endLink();
            return;
        }
        // Before login send refuses this, so until then the tick serves as the silence check
        // alone.
        send(m_handle, KeepAlive);
    });
}

TcpDeviceNet::~TcpDeviceNet()
{
    Release_Network();
}

int TcpDeviceNet::Init_Network(int lowestVersion, int highestVersion, int)
{
    m_lowestVersion = lowestVersion;
    m_highestVersion = highestVersion;
    return 0;
}

int TcpDeviceNet::NetworkCallback(EventCallback callback)
{
    m_queue.setCallback(std::move(callback));
    return 0;
}

int TcpDeviceNet::Release_Network()
{
    // Callback and queued events go first, so nothing reaches the owner after release, not even
    // the end of the link.
    m_queue.setCallback({});
    m_queue.clear();
    m_keepAlive.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.reset();
    }
    m_handle = -1;
    m_loggedIn = false;
    return 0;
}

int TcpDeviceNet::Connect(const QString &address, int port, const QString &user, const QString &password, int)
{
    // An existing socket means a link is in use or still connecting, and a second one is refused.
    // The user name is measured in UTF-8 bytes because its length travels in a single byte.
    if (m_socket || port < 1 || port > 65535 || address.isEmpty() || user.toUtf8().size() > MaxUserBytes)
        return -1;
    m_user = user;
    m_password = password.toUtf8();
    // Each connection gets a new number, so a call still holding an earlier handle fails the
    // comparison in send.
    m_handle = m_nextHandle++;
    m_loggedIn = false;
    m_loginReported = false;
    m_reader.reset();
    m_facts = Facts();
    m_socket = std::make_unique<QTcpSocket>();
    // What the recorder sends faster than it is taken waits in the kernel, not here.
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TcpDeviceNet::onReadyRead);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &TcpDeviceNet::onGone);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &TcpDeviceNet::onGone);
    connect(m_socket.get(), &QTcpSocket::connected, this, &TcpDeviceNet::onConnected);
    m_socket->connectToHost(address, quint16(port));
    m_lastHeard.start();
    // Ticks at a third of the silence limit, kept between 1 and 10000 ms: a limit of 3000 gives a
    // tick every 1000 ms.
    m_keepAlive.start(qMin(10000, qMax(1, m_silenceLimitMs / 3)));
    return m_handle;
}

int TcpDeviceNet::Disconnect(int handle)
{
    if (handle != m_handle || !m_socket)
        return -1;
    endLink();
    return 0;
}

// True means the frame was handed to the socket, not that the recorder received it; any answer
// comes later as an event.
bool TcpDeviceNet::send(int handle, quint16 code, const QByteArray &payload)
{
    if (handle != m_handle || !m_socket || !m_loggedIn)
        return false;
    m_socket->write(NetFrameReader::encode(code, payload));
    return true;
}

int TcpDeviceNet::RequestDVRInfo(int h, int argument) { return send(h, DvrInfo, u8(argument)) ? 0 : -1; }

int TcpDeviceNet::RequestListName(int h, int kind)
{
    return kind >= 1 && kind <= 5 && send(h, ListName, u8(kind)) ? 0 : -1;
}

int TcpDeviceNet::RequestStorageInfo(int h) { return send(h, Storage) ? 0 : -1; }

int TcpDeviceNet::RequestDVRStatus(int h) { return send(h, Status) ? 0 : -1; }

int TcpDeviceNet::RequestLiveVideo(int h, int channel, int stream, std::span<char> frameBuffer, int selection)
{
    if (channel < 0 || channel >= Channels || frameBuffer.empty())
        return -1;
    if (!send(h, LiveStart, u8(channel) + u8(stream) + u8(selection)))
        return -1;
    // Registered only once the request has gone out. The answer cannot come too early, since
    // incoming frames are read from the event loop after this returns.
    m_frameBuffers[channel] = frameBuffer;
    return 0;
}

int TcpDeviceNet::RequestLiveVideoStop(int h, int channel)
{
    if (channel < 0 || channel >= Channels)
        return -1;
    // Forgotten before sending, and even when the link is already gone, so a frame still on its
    // way finds no buffer and is dropped.
    m_frameBuffers[channel] = {};
    return send(h, LiveStop, u8(channel)) ? 0 : -1;
}

int TcpDeviceNet::RequestConfigData(int h, std::span<char> transferBuffer)
{
    if (transferBuffer.empty() || !send(h, ConfigGet))
        return -1;
    m_transferBuffer = transferBuffer;
    return 0;
}

int TcpDeviceNet::RequestLogData(int h, int fileIndex, const QString &path)
{
    if (fileIndex < 0 || fileIndex >= LogFiles || path.isEmpty() || !send(h, LogGet, u8(fileIndex)))
        return -1;
    m_logPaths[fileIndex] = path;
    return 0;
}

// Tests the handle alone, not the login, so the facts of an ended link stay readable until the
// next Connect resets them.
int TcpDeviceNet::GetModel(int h) { return h == m_handle ? m_facts.model : -1; }

int TcpDeviceNet::GetCPUType(int h) { return h == m_handle ? m_facts.cpuType : -1; }

int TcpDeviceNet::GetCameraType(int h, int channel)
{
    return h == m_handle && channel >= 0 && channel < Channels ? m_facts.cameraTypes[channel] : -1;
}

QString TcpDeviceNet::GetMacAddress(int h) { return h == m_handle ? m_facts.mac : QString(); }

QString TcpDeviceNet::GetProductDate(int h) { return h == m_handle ? m_facts.productDate : QString(); }

// Advances the reported clock by the time passed since the facts arrived: 12:00:00 read 90 seconds
// later gives 12:01:30. Invalid until facts with a valid clock have come.
QDateTime TcpDeviceNet::recorderNow() const
{
    return m_facts.clock.isValid() ? m_facts.clock.addMSecs(m_facts.since.elapsed()) : QDateTime();
}

int TcpDeviceNet::GetDate(int h)
{
    const QDate d = recorderNow().date();
    // 5 March 2024 becomes 20240305; a wrong handle or an unknown clock gives 0.
    return h == m_handle && d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

int TcpDeviceNet::GetTime(int h)
{
    const QDateTime now = recorderNow();
    const QTime t = now.time();
    return h == m_handle && now.isValid() ? t.hour() * 10000 + t.minute() * 100 + t.second() : 0;
}

int TcpDeviceNet::SendConfigData(int h, const QByteArray &bytes)
{
    // Two bytes of the frame's length limit belong to the code, which leaves 599,998 for the text.
    if (bytes.size() > int(NetFrameReader::MaxLength) - 2)
        return -1;
    return send(h, ConfigSend, bytes) ? 0 : -1;
}

int TcpDeviceNet::SendNTPSync(int h, const QString &server)
{
    const QByteArray host = server.toUtf8();
    if (host.isEmpty() || host.size() > 255)
        return -1;
    return send(h, NtpSync, u8(host.size()) + host) ? 0 : -1;
}

int TcpDeviceNet::SendAction(int h, int action)
{
    return action >= 0 && action <= 2 && send(h, Action, u8(action)) ? 0 : -1;
}

int TcpDeviceNet::SendUpgradeData(int h, const QByteArray &bytes, int length, int kind)
{
    if (h != m_handle || !m_loggedIn)
        return -1;
    // This kind is a question answered from the stored facts; nothing is sent, and bytes and
    // length are ignored.
    if (kind == UpgradeAskKind)
        return m_facts.repackWanted ? 1 : 0;
    if (length < 0 || length > bytes.size())
        return -1;
    // A package is far larger than one frame: it goes in pieces, each saying where it belongs.
    qint64 offset = 0;
    // 600,000 bytes go as 262,144, 262,144 and 75,712 at offsets 0, 262,144 and 524,288. A length
    // of 0 still sends one piece without data.
    do {
        const qint64 piece = qMin<qint64>(UpgradePiece, length - offset);
        QByteArray head(9, '\0');
        head[0] = char(kind);
        qToLittleEndian<quint32>(quint32(length), head.data() + 1);
        qToLittleEndian<quint32>(quint32(offset), head.data() + 5);
        if (!send(h, UpgradeData, head + bytes.mid(offset, piece)))
            return -1;
        offset += piece;
    } while (offset < length);
    return 0;
}

int TcpDeviceNet::SendUpgradeStop(int h) { return send(h, UpgradeStop) ? 0 : -1; }

void TcpDeviceNet::onConnected()
{
    m_lastHeard.start();
    // The tool speaks first: a recorder that serves its own clients on the same port tells the link by it, and one
    // that does not serve it closes at once rather than leave the tool waiting for a challenge that never comes.
    m_socket->write(NetFrameReader::encode(Open, {}));
}

void TcpDeviceNet::onReadyRead()
{
    if (!m_socket)
        return;
    m_reader.append(m_socket->readAll());
    m_lastHeard.start();
    NetFrameReader::Frame frame;
    // One read may bring several frames or part of one; the loop runs until the reader needs more
    // bytes.
    for (;;) {
        const NetFrameReader::Result r = m_reader.next(&frame);
        if (r == NetFrameReader::Result::NeedMore)
            return;
        if (r == NetFrameReader::Result::Bad || !handleFrame(frame)) {
            qCWarning(lcDeviceNet) << "malformed frame from the recorder, ending the link";
            endLink();
            return;
        }
        // The frame just handled may have ended the link, and whatever is left in the reader then
        // must not be processed.
        if (!m_socket)
            return;
    }
}

bool TcpDeviceNet::handleFrame(const NetFrameReader::Frame &frame)
{
    if (frame.code == Hello) {
        // Twenty bytes are two 16-bit versions and a 16-byte nonce, the parts answerHello reads
        // without checking again.
        if (m_loggedIn || frame.payload.size() < 20)
            return false;
        answerHello(frame.payload);
        return true;
    }
    if (frame.code == 0) {
        if (frame.payload.size() < 8)
            return false;
        const bool accepted = i32(frame.payload, 4) != -1;
        m_password.fill('\0');
        m_password.clear();
        m_loggedIn = accepted;
        // Set before endLink, which would otherwise queue a second event 0 for a refused login.
        m_loginReported = true;
        m_queue.post({m_handle, 0, frame.payload.left(8)});
        if (!accepted)
            endLink();
        return true;
    }
    // Any other code before a successful login counts as malformed and makes onReadyRead end the
    // link.
    if (!m_loggedIn)
        return false;
    switch (frame.code) {
    case Alive:
        return true;
    case FactsMsg:
        readFacts(frame.payload);
        return true;
    case 3:
        deliverLiveFrame(frame.payload);
        return true;
    case 22:
        deliverTransfer(frame.payload);
        return true;
    case 24:
        deliverLogFile(frame.payload);
        return true;
    // Not queued here, because endLink posts event 5 itself.
    case 5:
        endLink();
        return true;
    default:
        // Codes below Hello reach the callback unexamined; unknown ones above are ignored and the
        // link stays up.
        if (frame.code < Hello)
            m_queue.post({m_handle, frame.code, frame.payload});
        return true;
    }
}

void TcpDeviceNet::answerHello(const QByteArray &payload)
{
    const int low = qFromLittleEndian<quint16>(payload.constData());
    const int high = qFromLittleEndian<quint16>(payload.constData() + 2);
    // Picks the highest version both sides know: a recorder with 1 to 5 and a tool with 2 to 4
    // agree on 4. A recorder with 5 to 7 leaves 4, below its lowest, and the link ends.
    const int version = qMin(high, m_highestVersion);
    if (version < low || version < m_lowestVersion) {
        qCWarning(lcDeviceNet) << "no common protocol version with the recorder" << low << high;
        endLink();
        return;
    }
    const QByteArray nonce = payload.mid(4, 16);
    const QByteArray user = m_user.toUtf8();
    QByteArray login(2, '\0');
    qToLittleEndian<quint16>(quint16(version), login.data());
    login += u8(user.size()) + user;
    // The password is the HMAC key and the nonce the message, so the password itself is not sent.
    login += QMessageAuthenticationCode::hash(nonce, m_password, QCryptographicHash::Sha256);
    m_socket->write(NetFrameReader::encode(Login, login));
}

void TcpDeviceNet::readFacts(const QByteArray &b)
{
    constexpr int fixed = 8 + 4 * Channels;
    if (b.size() < fixed)
        return;
    // Collected in a local copy and moved over at the end, so a message cut short leaves the
    // earlier facts unchanged.
    Facts f;
    f.model = i32(b, 0);
    f.cpuType = i32(b, 4);
    for (int c = 0; c < Channels; ++c)
        f.cameraTypes[c] = i32(b, 8 + 4 * c);
    int at = fixed;
    // The last 9 bytes are date, time and the repack flag.
    if (!readText(b, &at, &f.mac) || !readText(b, &at, &f.productDate) || at + 9 > b.size())
        return;
    const quint32 date = qFromLittleEndian<quint32>(b.constData() + at);
    const quint32 time = qFromLittleEndian<quint32>(b.constData() + at + 4);
    f.clock = QDateTime(QDate(int(date / 10000), int(date / 100 % 100), int(date % 100)),
                        QTime(int(time / 10000), int(time / 100 % 100), int(time % 100)));
    f.since.start();
    f.repackWanted = b[at + 8] == 1;
    m_facts = std::move(f);
}

void TcpDeviceNet::deliverLiveFrame(const QByteArray &payload)
{
    if (payload.size() < LiveHeadSize)
        return;
    const int channel = qFromLittleEndian<qint16>(payload.constData() + 2);
    const qint32 length = i32(payload, 12);
    if (channel < 0 || channel >= Channels || m_frameBuffers[channel].empty())
        return; // not asked for (or stopped meanwhile)
    std::span<char> buffer = m_frameBuffers[channel];
    // The stated length must match the bytes that arrived: a payload of 1,032 has to announce
    // 1,000 after its 32-byte head.
    if (length <= 0 || length != payload.size() - LiveHeadSize || size_t(length) > buffer.size()) {
        qCInfo(lcDeviceNet) << "live frame dropped: length" << length << "channel" << channel;
        return;
    }
    std::memcpy(buffer.data(), payload.constData() + LiveHeadSize, size_t(length));
    m_queue.post({m_handle, 3, payload.left(LiveHeadSize)});
}

void TcpDeviceNet::deliverTransfer(const QByteArray &payload)
{
    if (payload.size() < TransferHeadSize)
        return;
    QByteArray head = payload.left(12);
    const int kind = i32(payload, 0);
    const int audio = i32(payload, 12);
    // Only this combination carries configuration text; other transfer messages pass on with their
    // first 12 bytes unchanged.
    if (kind == 0 && i32(payload, 8) == 0) {
        const QByteArray text = payload.mid(TransferHeadSize);
        if (m_transferBuffer.empty() || size_t(text.size()) > m_transferBuffer.size()) {
            qCWarning(lcDeviceNet) << "configuration text of" << text.size() << "bytes does not fit";
            // A text that does not fit is reported as length 0 and result -1, and the caller's
            // buffer stays as it was.
            qToLittleEndian<qint32>(0, head.data() + 4);
            qToLittleEndian<qint32>(-1, head.data() + 8);
        } else {
            std::memcpy(m_transferBuffer.data(), text.constData(), size_t(text.size()));
            // A text that fills the buffer exactly gets no terminator, so the length in the event
            // head is what marks its end.
            if (size_t(text.size()) < m_transferBuffer.size())
                m_transferBuffer[size_t(text.size())] = '\0';
            qToLittleEndian<qint32>(qint32(text.size()), head.data() + 4);
        }
    }
    m_queue.post({m_handle, 22, head, 0, 0, audio});
}

void TcpDeviceNet::deliverLogFile(const QByteArray &payload)
{
    if (payload.size() < LogHeadSize)
        return;
    QByteArray head = payload.left(LogHeadSize);
    const int index = i32(payload, 0);
    if (index < 0 || index >= LogFiles)
        return;
    // A -1 from the recorder is forwarded without touching the disk; a failed write below is
    // reported with the same value.
    if (i32(payload, 4) != -1) {
        // Only a path the tool asked for is ever written, never one the recorder names; the log is the
        // user's alone, as the tool's other work files are.
        const bool ok = !m_logPaths[index].isEmpty()
            && platform::PrivateFile::write(m_logPaths[index], payload.mid(LogHeadSize));
        if (!ok) {
            qCWarning(lcDeviceNet) << "log file" << index << "could not be written";
            qToLittleEndian<qint32>(-1, head.data() + 4);
        }
    }
    m_queue.post({m_handle, 24, head});
}

void TcpDeviceNet::onGone()
{
    endLink();
}

// Safe to reach more than once for one connection, since the missing socket makes later calls
// return at once.
void TcpDeviceNet::endLink()
{
    if (!m_socket)
        return;
    m_keepAlive.stop();
    // Signals are cut before abort, whose disconnected signal would otherwise call onGone and
    // re-enter this method.
    m_socket->disconnect(this);
    m_socket->abort();
    // The socket may be the sender of the signal being handled: let the event loop delete it.
    m_socket.release()->deleteLater();
    m_frameBuffers = {};
    m_transferBuffer = {};
    m_password.fill('\0');
    m_password.clear();
    // A link that was logged in reports event 5; one that ended before any login answer reports
    // event 0 with result -1. The handle is kept, so queued events still carry the right number.
    if (m_loggedIn)
        m_queue.post({m_handle, 5, {}});
    else if (!m_loginReported)
        m_queue.post({m_handle, 0, QByteArray::fromHex("00000000ffffffff")});
    m_loggedIn = false;
}
