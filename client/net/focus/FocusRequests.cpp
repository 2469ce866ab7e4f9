/*
 * Builds the request packets of the live connection as byte arrays and keeps no state between
 * calls. Each function has FocusPacket::make lay out a packet for a request code and payload
 * length, then writes its fields at fixed offsets after the kHeadSize bytes of the head. Payload
 * bytes a function does not write stay as make left them, so the length passed to make must cover
 * each offset written.
 */
#include "client/net/focus/FocusRequests.h"

#include "client/net/WireWriter.h"
#include "client/net/focus/FocusPacket.h"

#include <algorithm>
#include <cstring>

using namespace FocusPacket;

namespace {
constexpr int kMaxText = 0xFFFE; // the length field counts the terminating zero
constexpr int kMaxAudio = 0x100000;
}

namespace FocusRequests {

// The payload is two length-prefixed, zero-terminated texts and a final byte 1. For a 5-byte user
// and a 4-byte password it takes 16 bytes: the second length lies at 8, the password at 10 and the
// last byte at 15.
QByteArray login(QByteArrayView user, QByteArrayView password)
{
    const int u = int(std::min<qsizetype>(user.size(), kMaxText));
    const int p = int(std::min<qsizetype>(password.size(), kMaxText));
    QByteArray packet = make(REQ_LOGIN, u + p + 7);
    char* payload = packet.data() + kHeadSize;
    WireWriter w(payload, Endian::Big);
    w.u16(0, quint16(u + 1));
    std::memcpy(payload + 2, user.data(), size_t(u));
    w.u16(u + 3, quint16(p + 1));
    std::memcpy(payload + u + 5, password.data(), size_t(p));
    w.u8(u + p + 6, 1);
    return packet;
}

QByteArray bare(quint32 code)
{
    return make(code);
}

QByteArray deviceText()
{
    static constexpr char kText[] = "[DEVICE_INFO]";
    QByteArray packet = make(REQ_DEVICE_TEXT, int(sizeof kText) - 1);
    std::memcpy(packet.data() + kHeadSize, kText, sizeof kText - 1);
    return packet;
}

QByteArray channelOpen(int channel, int streamSelector)
{
    QByteArray packet = make(REQ_CHANNEL_OPEN, 14);
    packet[kHeadSize + 2] = char(streamSelector);
    packet[kHeadSize + 3] = char(channel);
    return packet;
}

QByteArray channelClose(int channel)
{
    QByteArray packet = make(REQ_CHANNEL_CLOSE, 1);
    packet[kHeadSize] = char(channel);
    return packet;
}

QByteArray ptz(int channel, int operation)
{
    QByteArray packet = make(REQ_PTZ, 2);
    packet[kHeadSize] = char(channel);
    packet[kHeadSize + 1] = char(operation);
    return packet;
}

QByteArray ptzPreset(int command, int channel, int preset)
{
    // Command 64 stores a preset and needs a 4-byte payload; any other command moves to one with 3
    // bytes.
    const bool set = command == 64;
    QByteArray packet = make(set ? REQ_PTZ_PRESET_SET : REQ_PTZ_PRESET_MOVE, set ? 4 : 3);
    packet[kHeadSize] = char(channel);
    // Presets count from 1 in the call and from 0 in the packet: preset 1 is sent as 0.
    packet[kHeadSize + 1] = char(preset - 1);
    if (set) {
        packet[kHeadSize + 2] = char(0xFF);
        packet[kHeadSize + 3] = char(0xFF);
    }
    return packet;
}

QByteArray ptzAux(int channel, int operation)
{
    QByteArray packet = make(REQ_PTZ_AUX, 2);
    packet[kHeadSize] = char(channel);
    packet[kHeadSize + 1] = char(operation);
    return packet;
}

QByteArray alarmStatus()
{
    return make(REQ_ALARM_STATUS, 0, 0);
}

QByteArray alarmSwitch(int output, bool on)
{
    QByteArray packet = make(REQ_ALARM_SWITCH, 2, 0);
    packet[kHeadSize] = char(output);
    packet[kHeadSize + 1] = char(on ? 1 : 0);
    return packet;
}

QByteArray talk(bool open)
{
    QByteArray packet = make(REQ_TWOWAY_AUDIO, 6);
    packet[kHeadSize] = char(open ? 1 : 0);
    return packet;
}

QByteArray talkData(QByteArrayView encoded)
{
    // Audio past 1 MiB is dropped, and the length field gives the bytes kept, not those passed in.
    const int n = int(std::min<qsizetype>(encoded.size(), kMaxAudio));
    QByteArray packet = make(REQ_TWOWAY_AUDIO_DATA, n + 4);
    WireWriter(packet.data() + kHeadSize, Endian::Big).u32(0, quint32(n));
    std::memcpy(packet.data() + kHeadSize + 4, encoded.data(), size_t(n));
    return packet;
}

}
