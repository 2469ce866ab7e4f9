#include "client/net/focus/FocusLiveStream.h"

#include "client/net/NetLog.h"

#include <QDebug>

#include <algorithm>
#include <utility>

FocusLiveStream::FocusLiveStream()
    : m_video(kVideoRingBytes, 0)
    , m_audio(kAudioRingBytes, 0)
{
}

FocusLiveStream::FocusLiveStream(int videoBytes, int audioBytes, FocusStreamProperties* shared)
    : m_video(videoBytes, 0)
    , m_audio(audioBytes, 0)
    , m_props(shared)
{
}

void FocusLiveStream::reset()
{
    if (m_open)
        m_open->AbortEntry();
    m_open = nullptr;
    m_video.Reset();
    m_audio.Reset();
    m_gop.fill(0);
    m_frameIndex.fill(0);
}

FrameRing* FocusLiveStream::ringFor(int channel, std::uint8_t unitFlags)
{
    if (channel < 0 || channel >= kChannels)
        return nullptr;
    const FocusStreamProperties::Channel& ch = m_props->channel(channel);
    const int stream = unitFlags & 0x0F;
    if (ch.videoKnown && stream == ch.videoStream)
        return &m_video;
    if (ch.audioKnown && stream == ch.audioStream)
        return &m_audio;
    return nullptr;
}

std::int64_t FocusLiveStream::unitMs(int channel, std::uint32_t timestamp) const
{
    // Live and played frames are shown here, in this computer's zone: their time is the recorder's date and time
    // taken as local time, and says so. A backup's frames are kept in files that any computer may play, and the
    // recorder never says its zone: they carry its wall clock as it reads, counted as UTC, so that every player
    // shows the time burned into the pictures.
    const FocusStreamProperties::Channel& ch = m_props->channel(channel);
    const bool kept = m_played && m_playState == kBackupState;
    const std::int64_t start = kept ? ch.fileStartWallMs : ch.fileStartMs;
    // A unit sampled a little before its file's start (a sound block begun before the second the file starts at)
    // comes stamped below zero, wrapped: read as it was meant, it lands just before the start, not 49 days later.
    // No file runs the 24 days that would need the top bit.
    return start / 1000 * 1000 + std::int32_t(timestamp);
}

char* FocusLiveStream::open(int channel, std::uint8_t unitFlags, std::uint32_t timestamp, int length)
{
    if (m_open)
        m_open->AbortEntry();
    m_open = nullptr;
    m_refused = false;
    if (channel < 0 || channel >= kChannels || length < 0)
        return nullptr;
    const FocusStreamProperties::Channel& ch = m_props->channel(channel);
    const int stream = unitFlags & 0x0F;
    const bool video = ch.videoKnown && stream == ch.videoStream;
    const bool audio = !video && ch.audioKnown && stream == ch.audioStream;
    if (!video && !audio) {
        qCDebug(lcNet) << "Packet Error";
        return nullptr;
    }
    FrameRing& ring = video ? m_video : m_audio;
    // The audio header counts its bytes in 16 bits.
    if ((audio && length > 0xFFFF) || !ring.OpenEntry(length)) {
        qCDebug(lcNet) << "Data Unit Size Error";
        m_refused = !(audio && length > 0xFFFF);
        return nullptr;
    }
    const bool kept = m_played && m_playState == kBackupState;
    const std::int64_t ms = unitMs(channel, timestamp);
    const std::int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    m_header = video ? videoHeader(channel, unitFlags & 0x80) : audioHeader(channel);
    m_header.dwSeconds = std::uint32_t(seconds);
    m_header.wMilliseconds = std::uint16_t(ms - seconds * 1000);
    m_header.btMarker = kept ? 0 : 1; // the local-time flag
    m_header.btChannel = std::uint8_t(channel);
    m_header.wDataOffset = 0;
    if (video) {
        m_header.dwDataSize = std::uint32_t(length);
    } else if (ch.audioType == 6 && length > 0 && length % kAdpcmBlock == 0) {
        m_header.wBlockCount = std::uint16_t(length / kAdpcmBlock);
        m_header.wBlockSize = kAdpcmBlock;
    } else {
        m_header.wBlockSize = std::uint16_t(length);
    }
    m_open = &ring;
    return ring.WriteCursor();
}

FocusLiveStream::Stored FocusLiveStream::complete()
{
    FrameRing* ring = std::exchange(m_open, nullptr);
    if (!ring)
        return Stored::Nothing;
    ring->Advance(ring->WriteRoom());
    if (!ring->CommitEntry(m_header))
        return Stored::Nothing;
    return ring == &m_video ? Stored::Video : Stored::Audio;
}

STREAM_FRAME_HEADER FocusLiveStream::videoHeader(int channel, bool key)
{
    const FocusStreamProperties::Channel& ch = m_props->channel(channel);
    auto& gop = m_gop[std::size_t(channel)];
    auto& index = m_frameIndex[std::size_t(channel)];
    if (key) {
        gop = std::uint8_t((gop + 1) % 255);
        index = 0;
    } else {
        ++index;
    }
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = !m_played ? FRAME_KIND_LIVE_VIDEO : m_playState == kBackupState ? FRAME_KIND_BACKUP_VIDEO : FRAME_KIND_PLAY_VIDEO;
    h.btPlayMode = std::uint8_t(m_playState);
    h.btPlaySpeed = std::uint8_t(m_playSpeed);
    h.btFlags = m_pal ? 1 : 0;
    h.wWidth = ch.width;
    h.wHeight = ch.height;
    h.wFrameIndex = index;
    h.btGopID = gop;
    h.btVideoCodec = 2;
    return h;
}

STREAM_FRAME_HEADER FocusLiveStream::audioHeader(int channel)
{
    const FocusStreamProperties::Channel& ch = m_props->channel(channel);
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = !m_played ? FRAME_KIND_LIVE_AUDIO : m_playState == kBackupState ? FRAME_KIND_BACKUP_AUDIO : FRAME_KIND_PLAY_AUDIO;
    h.btAudioType = ch.audioType;
    h.btAudioChannels = ch.channels;
    h.wSamplesPerSec = std::uint16_t(ch.rateField * 10);
    h.wBlockCount = 1;
    const std::uint32_t rate = ch.rateField * 10u;
    switch (ch.audioType) {
    case 6:
        h.btBitsPerSample = ch.bitsPerSample;
        h.btASampleType = 1;
        h.wAudioBufferSize = std::uint16_t(std::min<std::uint32_t>(rate * ch.channels * ch.bitsPerSample / 8, 0xFFFF));
        break;
    case 3:
        h.btBitsPerSample = 16;
        h.btASampleType = 1;
        h.wAudioBufferSize = std::uint16_t(std::min<std::uint32_t>(ch.channels * rate * 4, 0xFFFF));
        break;
    default:
        h.btBitsPerSample = 16;
        h.btASampleType = 2;
        h.wAudioBufferSize = 6400;
        break;
    }
    return h;
}
