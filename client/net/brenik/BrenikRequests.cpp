/*
 * Builds the request frames of the connection as byte arrays, without keeping any state. Each
 * function has BrenikFrame::make() lay out a frame of the given command and length, then writes
 * its own fields at fixed offsets. withBytes() covers single bytes, channelBit() the requests that
 * name a channel by mask, and WireWriter the wider little-endian fields. Numbers written to one
 * byte keep only their low eight bits.
 */
#include "client/net/brenik/BrenikRequests.h"

#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxTextBytes = 255; // one length byte each

QByteArray withBytes(QByteArray frame, std::initializer_list<std::pair<int, quint8>> bytes)
{
    // Every position must lie inside the length given to make(), as the frame is not enlarged
    // here.
    for (const auto& [at, value] : bytes)
        frame[at] = char(value);
    return frame;
}

QByteArray channelBit(quint8 command, int length, quint8 subCode, int channel)
{
    QByteArray frame = BrenikFrame::make(command, length, subCode);
    // The mask keeps the shift within 16 bits: channel 3 gives 0x0008, and channel 17 lands on bit
    // 1.
    WireWriter(frame.data(), Endian::Little).u16(12, quint16(1u << (channel & 15)));
    return frame;
}

}

namespace BrenikRequests {

QByteArray login(QByteArrayView user, QByteArrayView password)
{
    // Both texts are cut to what their length bytes can state. They follow each other from byte 15
    // without a terminator, so a five-byte user puts the password at byte 20.
    const int u = int(std::min<qsizetype>(user.size(), kMaxTextBytes));
    const int p = int(std::min<qsizetype>(password.size(), kMaxTextBytes));
    QByteArray frame = BrenikFrame::make(COMMAND_REQ_OPEN, 15 + u + p);
    frame[13] = char(u);
    frame[14] = char(p);
    std::memcpy(frame.data() + 15, user.data(), size_t(u));
    std::memcpy(frame.data() + 15 + u, password.data(), size_t(p));
    return frame;
}

QByteArray modelInfo()
{
    // The recorder's firmware expects these four bytes; their meaning is the recorder's own.
    return withBytes(BrenikFrame::make(COMMAND_REQ_MODEL_INFO, 20), {{14, 3}, {15, 35}, {16, 3}, {17, 10}});
}

QByteArray audioMap() { return BrenikFrame::make(COMMAND_REQ_AUDIO_MAP, 12); }

QByteArray storageInfo() { return withBytes(BrenikFrame::make(COMMAND_REQ_STORAGE_INFO, 14), {{12, 1}}); }
QByteArray ptzType(int camera) { return withBytes(BrenikFrame::make(COMMAND_REQ_PTZ_TYPE, 13), {{12, quint8(camera)}}); }

QByteArray cameraValues(int camera)
{
    return withBytes(BrenikFrame::make(COMMAND_REQ_CAMERA_VALUES, 17), {{12, quint8(camera)}});
}

QByteArray cameraNames() { return BrenikFrame::make(COMMAND_REQ_CAMERA_NAME, 12); }
QByteArray dvrStatus() { return BrenikFrame::make(COMMAND_REQ_DVR_STATUS, 12); }

QByteArray liveVideo(int channel, int streamType)
{
    QByteArray frame = channelBit(COMMAND_REQ_LIVE_VIDEO_EXT, 20, 19, channel);
    frame[14] = char(15);
    frame[16] = char(streamType ? 3 : 1);
    return frame;
}

QByteArray stopLiveVideo(int channel) { return channelBit(COMMAND_STOP_LIVE_VIDEO, 16, 136, channel); }

QByteArray ptz(int camera, int action, int speed, int value)
{
    return withBytes(BrenikFrame::make(COMMAND_CONTROL_PTZ, 18),
                     {{12, quint8(camera)}, {13, quint8(action)}, {14, quint8(speed)}, {15, quint8(value)}});
}

QByteArray relay(int output, int state)
{
    return withBytes(BrenikFrame::make(COMMAND_CONTROL_RELAY, 14), {{12, quint8(output)}, {13, quint8(state)}});
}

QByteArray liveAudio(int audioChannel)
{
    return withBytes(BrenikFrame::make(COMMAND_REQ_LIVE_AUDIO, 16), {{12, quint8(audioChannel)}, {14, 1}});
}

QByteArray stopLiveAudio() { return BrenikFrame::make(COMMAND_STOP_LIVE_AUDIO, 12); }
QByteArray talkStart() { return BrenikFrame::make(COMMAND_TWOWAY_AUDIO_START, 12, 1); }
QByteArray talkEnd() { return BrenikFrame::make(COMMAND_TWOWAY_AUDIO_END, 12); }

QByteArray talkData(int modelCode, QByteArrayView samples)
{
    constexpr int kStreamHead = 40;
    // Samples beyond the largest frame are left out, so a caller with more has to split them.
    const int n = int(std::min<qsizetype>(samples.size(), BrenikFrame::kMaxLength - kStreamHead));
    QByteArray frame = BrenikFrame::make(COMMAND_LIVE_DATA, n + kStreamHead);
    frame[12] = char(0x50);
    WireWriter(frame.data(), Endian::Little).u32(16, quint32(n));
    auto* out = reinterpret_cast<quint8*>(frame.data() + kStreamHead);
    const auto* in = reinterpret_cast<const quint8*>(samples.data());
    // Conversion works on full groups of four: 10 bytes give 8 converted ones, and the last two
    // stay as make() left them. Pass a multiple of four to have everything converted.
    const int whole = n / 4 * 4;
    switch (modelCode) {
    case 8: // 16-bit samples, each word byte-reversed
        // Bytes 1 2 3 4 go out as 4 3 2 1, so the two 16-bit samples of a group change places as
        // well.
        for (int i = 0; i < whole; i += 4)
            for (int k = 0; k < 4; ++k)
                out[i + k] = in[i + 3 - k];
        break;
    case 11: // unsigned 8-bit samples
        for (int i = 0; i < whole; ++i)
            out[i] = quint8(in[i] - 128);
        break;
    default:
        std::memcpy(out, in, size_t(n));
        break;
    }
    return frame;
}

}
