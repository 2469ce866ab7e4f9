/*
 * Start opens a channel's file in the device's writer and sets its mask bit; Stop and StopDevice
 * close files and clear bits. WriteVideo and WriteAudio test the bit without locking, so frames of
 * cameras that are not recorded cost no lock, then take the slot's lock and ask the writer again
 * before writing. The writer is created and used only under that lock.
 */
#include "client/app/LiveAviRecorder.h"

#include "client/media/VideoCodecType.h"
#include "client/media/record/AviFileWriter.h"
#include "client/net/StreamFrameHeader.h"

namespace app {

LiveAviRecorder::LiveAviRecorder(const platform::DiskSpace *space) : m_space(space) {}

// Defaulted here because the header only forward-declares AviFileWriter, and unique_ptr needs the
// complete type to delete it.
LiveAviRecorder::~LiveAviRecorder() = default;

int LiveAviRecorder::Start(quint16 device, int channel, const QString &folder, const QString &baseName,
                           int limitMinutes)
{
    if (!valid(device, channel))
        return 1;
    Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    if (!slot.writer)
        slot.writer = std::make_unique<AviFileWriter>(m_space);
    if (!slot.writer->OpenAviFile(channel, folder, baseName, limitMinutes)) {
        // The state is read before StopAviFile, so the stop cannot affect the code returned. A
        // state of 0 becomes 1, since 0 would tell the caller that recording began.
        const int state = slot.writer->GetLastError(channel);
        slot.writer->StopAviFile(channel);
        slot.mask.fetch_and(~(1u << channel));
        return state ? state : 1;
    }
    slot.mask.fetch_or(1u << channel);
    return 0;
}

void LiveAviRecorder::Stop(quint16 device, int channel)
{
    if (!valid(device, channel))
        return;
    Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    if (slot.writer)
        slot.writer->StopAviFile(channel);
    slot.mask.fetch_and(~(1u << channel));
}

quint32 LiveAviRecorder::StopDevice(quint16 device)
{
    if (device >= kDevices)
        return 0;
    Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    if (slot.writer)
        slot.writer->StopAll();
    // Reads and clears the mask in one step: with cameras 0 and 3 recording it returns 0x9 and
    // leaves 0.
    return slot.mask.exchange(0);
}

bool LiveAviRecorder::IsRecording(quint16 device, int channel) const
{
    if (!valid(device, channel))
        return false;
    const Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    return slot.writer && slot.writer->IsOpenAviFile(channel);
}

// Takes no lock, so the answer can be out of date as soon as a Start or Stop runs on another
// thread.
quint32 LiveAviRecorder::CameraMask(quint16 device) const
{
    return device < kDevices ? m_slots[device].mask.load() : 0;
}

QString LiveAviRecorder::FileName(quint16 device, int channel) const
{
    if (!valid(device, channel))
        return {};
    const Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    return slot.writer ? slot.writer->fileName(channel) : QString();
}

int LiveAviRecorder::WriteVideo(quint16 device, const STREAM_FRAME_HEADER &header, const char *data)
{
    const int channel = header.btChannel;
    // The mask is only a quick look; the lock below decides.
    if (!valid(device, channel) || !(m_slots[device].mask.load() & (1u << channel)))
        return 0;
    int codec;
    switch (header.btVideoCodec) {
    case VIDEO_CODEC_MPEG4: codec = 3; break;
    case VIDEO_CODEC_H264:
    case VIDEO_CODEC_H264_NO_HEADERS: codec = 1; break;
    default: return 0;
    }
    Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    // A Stop may have closed the file between the mask test and the lock; the frame is then
    // dropped as not recorded, not reported as a failure.
    if (!slot.writer || !slot.writer->IsOpenAviFile(channel))
        return 0;
    if (slot.writer->WriteVideo(channel, data + header.wDataOffset, int(header.dwDataSize), header.wWidth,
                                header.wHeight, 30, header.wFrameIndex, header.dwSeconds, header.wMilliseconds,
                                codec))
        return 0;
    // The mask bit stays set after a failed write, so frames keep coming here until the caller
    // stops the channel. A state of 0 becomes 5, as 0 would read as written.
    const int state = slot.writer->GetLastError(channel);
    return state ? state : 5;
}

void LiveAviRecorder::WriteAudio(quint16 device, int channel, const char *pcm, int length,
                                 const STREAM_FRAME_HEADER &header)
{
    if (!valid(device, channel) || !(m_slots[device].mask.load() & (1u << channel)) || length <= 0)
        return;
    Slot &slot = m_slots[device];
    std::lock_guard guard(slot.lock);
    if (slot.writer && slot.writer->IsOpenAviFile(channel))
        slot.writer->WriteAudio(channel, pcm, length, header.dwSeconds, header.wMilliseconds,
                                header.btAudioChannels, header.wSamplesPerSec, header.btBitsPerSample);
}

} // namespace app
