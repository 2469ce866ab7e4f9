#pragma once

#include "client/media/H264NalWalk.h"
#include "client/net/FrameRing.h"

#include <QByteArrayView>

#include <array>

// Puts the frames of a backup into the playback video ring, each behind a 40-byte media head: video with its
// group-of-pictures count (the first key frame of a channel cut after its IDR slice), and the audio records,
// which carry the sound of every channel, as one entry per channel with sound.
class BrenikBackupWriter
{
public:
    static constexpr int kHeadSize = 40;
    static constexpr int kChannels = 17;

    struct Recorder {
        int channels = 0;
        int modelCode = 0;
        bool pal = false;
        int audioType = 0;
        std::array<quint8, 16> audioMap {};
        quint32 audioMask = 0;
    };

    BrenikBackupWriter();

    void setRecorder(const Recorder& recorder) { m_recorder = recorder; }
    // A new backup, or one going on after a lost connection: the group counts stay, the key frames are forgotten.
    void forgetKeyFrames();
    void reset();

    // record: the frame's 336-byte header record; data: what the reply carried. Returns false when the frame was
    // not taken (data shorter than the record says, a record of nothing, or no room for it in the ring).
    bool write(FrameRing& ring, int channel, QByteArrayView record, QByteArrayView data);
    // The last write lost a picture, or a channel's sound, because the ring refused its entry: unlike a record of
    // nothing, that is a frame of the range missing from the backup.
    bool refused() const { return m_refused; }

private:
    bool writeVideo(FrameRing& ring, int channel, QByteArrayView record, QByteArrayView data);
    bool writeAudio(FrameRing& ring, QByteArrayView record, QByteArrayView data);
    bool store(FrameRing& ring, const STREAM_FRAME_HEADER& h, QByteArrayView record, int channel, QByteArrayView data,
               int flags, bool key, bool first);

    Recorder m_recorder;
    bool m_refused = false;
    H264Parser m_parser;
    std::array<quint8, kChannels> m_group {};
    std::array<quint32, kChannels> m_count {};
    std::array<quint64, kChannels> m_keyLocator {};
    std::array<unsigned char, 1024> m_block {};
};
