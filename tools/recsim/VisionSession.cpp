/*
 * Plays the camera's end of the Vision protocol over two kinds of connection. On the stream
 * connection, received bytes gather in an inbox, are cut into whole packets and dispatched by
 * command; device information and start need an accepted login first, and pictures from the camera
 * bank are then wrapped and written out. The event connection ignores its input and writes events
 * from a timer. VisionWire builds the packets of both.
 */
#include "tools/recsim/VisionSession.h"

#include "tools/recsim/CameraBank.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace {

// Largest payload length a request may announce, in bytes; a login needs just 64.
constexpr quint32 kMaxVisionRequest = 1024;

// Cuts or zero-pads the UTF-8 text to exactly 32 bytes: "admin" becomes 5 bytes and 27 zeros. The
// cut counts bytes, so it can fall inside a multi-byte character.
QByteArray field32(const QString& text)
{
    QByteArray bytes = text.toUtf8().left(32);
    bytes.resize(32, '\0');
    return bytes;
}

QByteArray u32Payload(quint32 v)
{
    QByteArray p(4, '\0');
    WireWriter(p.data(), Endian::Little).u32(0, v);
    return p;
}

// An 11-byte header without payload whose length field is overwritten to announce 2147483632
// bytes.
QByteArray oversize(quint32 command)
{
    QByteArray head = VisionWire::packet(command);
    WireWriter(head.data(), Endian::Little).u32(7, 0x7FFFFFF0u);
    return head;
}

}

// The profile is kept by reference, so it must outlive the session.
VisionStreamSession::VisionStreamSession(QTcpSocket* socket, int id, const VisionProfile& profile, CameraBank& bank,
                                         RecorderState& state, QObject* parent)
    : SimSession(socket, id, profile, bank, state, parent), m_profile(profile)
{
    connect(&bank, &CameraBank::videoFrame, this, &VisionStreamSession::onVideo);
}

QByteArray VisionStreamSession::oversizeHead() const
{
    return oversize(VisionWire::RspDeviceInfo);
}

// TCP may split or join requests, so the loop handles each complete packet and leaves a partial
// one in the inbox for the next call.
void VisionStreamSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    while (m_inbox.size() >= VisionWire::kHeadBytes) {
        const VisionWire::Head head = VisionWire::parseHead(m_inbox.constData());
        // Checked before waiting for the payload, so a huge announced length closes the connection
        // instead of letting the inbox grow towards it.
        if (!head.magicOk || head.length > kMaxVisionRequest)
            return close(QStringLiteral("not a Vision request"));
        if (m_inbox.size() < VisionWire::kHeadBytes + qsizetype(head.length))
            return;
        const QByteArray payload = m_inbox.mid(VisionWire::kHeadBytes, head.length);
        // The payload was copied out above, so the inbox already starts at the next request when
        // handle() runs.
        m_inbox.remove(0, VisionWire::kHeadBytes + head.length);
        handle(head.command, payload);
        // Handling a request can end or stall the session; later requests must then stay
        // unanswered.
        if (stalled() || !connected())
            return;
    }
}

void VisionStreamSession::handle(quint32 command, const QByteArray& payload)
{
    switch (command) {
    case VisionWire::ReqAuth: {
        // Both texts travel cut to 32 bytes, so the account is compared the same way.
        const bool ok = !m_profile.refuseAuth && payload.size() >= 64 && payload.left(32) == field32(m_profile.user)
                        && payload.mid(32, 32) == field32(m_profile.password);
        log(QStringLiteral("login of \"%1\": %2").arg(QString::fromUtf8(payload.left(32)).remove(QChar(0)))
                .arg(ok ? "accepted" : "refused"));
        write(VisionWire::packet(VisionWire::RspAuth, u32Payload(ok ? 0 : 1)));
        // A repeated login gets its answer again, but startFaults() runs for the first accepted
        // one only.
        if (ok && !m_loggedIn) {
            m_loggedIn = true;
            startFaults();
        }
        return;
    }
    case VisionWire::ReqDeviceInfo: {
        if (!m_loggedIn)
            return log(QStringLiteral("device information before login ignored"));
        // Fixed 65-byte layout: name in bytes 0-9, zeros up to 55, sensors at 56, alarms at 60,
        // audio in the last byte. The name is exactly 10 bytes, so replace() keeps the size.
        QByteArray info(65, '\0');
        info.replace(0, 10, QByteArray("RZ-SIM-CAM"));
        WireWriter w(info.data(), Endian::Little);
        w.u32(56, quint32(m_profile.sensors));
        w.u32(60, quint32(m_profile.alarms));
        w.u8(64, quint8(m_profile.audio));
        return write(VisionWire::packet(VisionWire::RspDeviceInfo, info));
    }
    case VisionWire::ReqStart: {
        if (!m_loggedIn)
            return log(QStringLiteral("start before login ignored"));
        // A payload too short to hold the type counts as type 0; the type is only logged and does
        // not change the stream.
        const quint32 type = payload.size() >= 4 ? WireReader(payload.constData(), Endian::Little).u32(0) : 0;
        log(QStringLiteral("start, stream type %1").arg(type));
        watch(1, 0);
        return write(VisionWire::packet(VisionWire::RspResult, u32Payload(0)));
    }
    case VisionWire::ReqStop:
        log(QStringLiteral("stop"));
        watch(0, 0);
        return write(VisionWire::packet(VisionWire::RspResult, u32Payload(0)));
    default:
        log(QStringLiteral("command %1 not known").arg(command));
    }
}

void VisionStreamSession::onVideo(int channel, const QByteArray& data, bool key, qint64)
{
    // The login is tested first, so takeVideo() is not even asked about pictures that come before
    // it.
    if (!m_loggedIn || !takeVideo(channel, key))
        return;
    // Works on a copy: key flag and size belong to this picture, while the profile keeps the
    // stream's settings.
    VisionWire::Media media = m_profile.media;
    media.key = key;
    media.size = QSize(bank().options().width, bank().options().height);
    write(VisionWire::dataPacket(media, data));
    // The dump gets the bare compressed picture, without the packet and media headers.
    if (QFile* file = dumpFile(channel, media.codec == VisionWire::H264 ? "h264" : media.codec == VisionWire::Mpeg4 ? "m4v" : "mjpeg"))
        file->write(data);
}

VisionEventSession::VisionEventSession(QTcpSocket* socket, int id, const VisionProfile& profile, CameraBank& bank,
                                       RecorderState& state, QObject* parent)
    : SimSession(socket, id, profile, bank, state, parent)
{
    // This port has no login to wait for, so it starts right away.
    startFaults();
    // Motion most of the time, now and then an alarm input or a user event.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Steps 0, 1, 2, 3 give motion, motion, alarm input, user; step 4 begins again with
        // motion. The step also travels as the event's value.
        const quint32 step = m_step++;
        const quint32 type = step % 4 == 2 ? VisionWire::AlarmIn : step % 4 == 3 ? VisionWire::User : VisionWire::Motion;
        log(QStringLiteral("event %1").arg(type));
        write(VisionWire::eventPacket(type, step));
    });
    // A period of zero or less leaves the timer stopped: the connection stays open without events.
    if (profile.eventPeriodMs > 0)
        m_timer.start(profile.eventPeriodMs);
}

QByteArray VisionEventSession::oversizeHead() const
{
    return oversize(VisionWire::EventNotify);
}
