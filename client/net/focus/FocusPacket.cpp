/*
 * Builds packets with a big-endian head, sorts reply codes by connection, and reads payload fields
 * with bounds checks. Parsers can walk a payload with text() and the integer reads without
 * checking each offset first, since a read that doesn't fit gives 0 or false.
 */
#include "client/net/focus/FocusPacket.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace FocusPacket {

QByteArray make(quint32 code, int payloadSize, quint32 returnCode)
{
    // A negative size counts as zero, both here and in the head, so the two agree.
    QByteArray packet(kHeadSize + qMax(payloadSize, 0), '\0');
    WireWriter w(packet.data(), Endian::Big);
    w.u32(0, code);
    w.u32(4, returnCode);
    w.u32(8, quint32(qMax(payloadSize, 0)));
    return packet;
}

bool isLiveReply(quint32 code)
{
    switch (code) {
    case RSP_LOGIN: case RSP_CHANNEL_OPEN: case RSP_CHANNEL_CLOSE: case RSP_STREAM_MAIN: case RSP_ALARM_STATUS:
    case RSP_ALARM_SWITCH: case RSP_PTZ: case RSP_PTZ_PRESET_SET: case RSP_PTZ_PRESET_MOVE: case RSP_PTZ_AUX:
    case RSP_NOTICE_1: case RSP_NOTICE_2: case RSP_DEVICE_INFO: case RSP_LOGIN_CONTINUE: case RSP_CAMERA_STATUS:
    case RSP_TWOWAY_AUDIO: case RSP_KEEP_ALIVE: case RSP_UNUSED_E0: case RSP_UNUSED_F0: case RSP_DEVICE_TEXT:
    case RSP_LOG_LIST:
        return true;
    default:
        return false;
    }
}

bool isPlaybackReply(quint32 code)
{
    switch (code) {
    case RSP_LOGIN: case RSP_CHANNEL_OPEN: case RSP_CHANNEL_CLOSE: case RSP_STREAM_MAIN: case RSP_PTZ:
    case RSP_PTZ_PRESET_SET: case RSP_PTZ_PRESET_MOVE: case RSP_FIRST_DATE: case RSP_REC_MINUTES: case RSP_MONTH_DAYS:
    case RSP_FAST_PLAY: case RSP_PLAY: case RSP_GOTO: case RSP_PAUSE: case RSP_PLAY_COMMAND: case RSP_DEVICE_INFO:
    case RSP_LOGIN_CONTINUE: case RSP_CAMERA_STATUS: case RSP_KEEP_ALIVE:
        return true;
    default:
        return false;
    }
}

quint8 u8(QByteArrayView p, qsizetype at)
{
    return at >= 0 && at < p.size() ? quint8(p[at]) : 0;
}

quint16 u16(QByteArrayView p, qsizetype at)
{
    // The whole integer must fit; a field cut off by the end reads as 0, not as its first bytes.
    return at >= 0 && at + 2 <= p.size() ? WireReader(p.data(), Endian::Big).u16(int(at)) : 0;
}

quint32 u32(QByteArrayView p, qsizetype at)
{
    return at >= 0 && at + 4 <= p.size() ? WireReader(p.data(), Endian::Big).u32(int(at)) : 0;
}

// The result is a view into the payload and lives no longer than it. The offset is taken by value,
// so callers may pass the same variable as next. A length of 5 at offset 1 ends at 8. On failure
// neither output is touched.
bool text(QByteArrayView p, qsizetype at, QByteArrayView* value, qsizetype* next)
{
    if (at < 0 || at + 2 > p.size())
        return false;
    const qsizetype length = u16(p, at);
    if (at + 2 + length > p.size())
        return false;
    *value = p.sliced(at + 2, length);
    *next = at + 2 + length;
    return true;
}

}
