#pragma once

#include "client/media/record/AviChannelFile.h"
#include "client/media/record/AviRecordingFormat.h"

#include <array>
#include <memory>

namespace platform {
class DiskSpace;
}

// Records the compressed video of up to 16 camera channels, each into its own AVI file with the camera's
// audio as a second stream, as it came: no decoding. Takes no lock: a channel must not be stopped or
// reopened while a write to it runs.
class AviFileWriter
{
public:
    static constexpr int Channels = 16;

    explicit AviFileWriter(const platform::DiskSpace *space = nullptr);
    AviFileWriter(const platform::DiskSpace *space, record::AviLimits limits);
    AviFileWriter(const AviFileWriter &) = delete;
    AviFileWriter &operator=(const AviFileWriter &) = delete;
    ~AviFileWriter();

    // Empties all slots and restores the default audio format (1 channel, 8000 Hz, 16 bits).
    void Initialize();
    // Completes every open file and removes the index side files; the writer can be initialized again.
    void Release();

    // timeLimitMinutes: a positive count of minutes gives one file that stops at the limit; -1, and likewise
    // 0 or any other value below 1, means no limit (numbered parts), since a zero-minute file holds nothing.
    // start: where the file's first picture lies, in this part and in every part after it.
    bool OpenAviFile(int channel, const QString &folder, const QString &baseName, int timeLimitMinutes,
                     record::AviStart start = record::AviStart::NextWholeSecond);
    // nominalRate is ignored: files are paced at 30 chunks per second. codecFlag 3 is MPEG-4, else H.264.
    bool WriteVideo(int channel, const char *data, int length, int width, int height, int nominalRate,
                    int gopPosition, uint seconds, int milliseconds, int codecFlag);
    bool WriteAudio(int channel, const char *data, int length, uint seconds, int milliseconds, int channels,
                    int sampleRate, int bitsPerSample);
    bool IsOpenAviFile(int channel) const;
    // The channel's state code (AviChannelFile::State).
    int GetLastError(int channel) const;
    void StopAviFile(int channel);
    void StopAll();

    // Path of the channel's current part (empty when none is open).
    QString fileName(int channel) const;
    // The channel's current part holds a picture.
    bool HoldsPictures(int channel) const;

private:
    record::AviChannelFile *slot(int channel) const;

    const platform::DiskSpace &m_space;
    record::AviLimits m_limits;
    record::AviRecordingFormat m_format;
    std::array<std::unique_ptr<record::AviChannelFile>, Channels> m_slots;
};
