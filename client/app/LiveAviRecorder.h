#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class AviFileWriter;
struct STREAM_FRAME_HEADER;
namespace platform {
class DiskSpace;
}

namespace app {

// The live AVI recordings of the main window: one writer per device, made on first use. The GUI thread
// starts and stops recordings while the clients' threads feed frames, so every writer has its own lock and
// a stop never overlaps a frame being written to the same device.
class LiveAviRecorder
{
public:
    static constexpr int kDevices = 1024;
    static constexpr int kChannels = 16;

    explicit LiveAviRecorder(const platform::DiskSpace *space = nullptr);
    ~LiveAviRecorder();
    LiveAviRecorder(const LiveAviRecorder &) = delete;
    LiveAviRecorder &operator=(const LiveAviRecorder &) = delete;

    // 0 when the file opened; otherwise the writer's state code (4 disk full, 6 picture size changed, ...)
    // and nothing is recording. A bad device or channel gives 1 (not open).
    int Start(quint16 device, int channel, const QString &folder, const QString &baseName, int limitMinutes);
    void Stop(quint16 device, int channel);
    // Stops every camera of the device; returns the mask of those that were recording.
    quint32 StopDevice(quint16 device);
    bool IsRecording(quint16 device, int channel) const;
    // Cameras of the device being recorded, one bit each; read lock-free by the stream requests.
    quint32 CameraMask(quint16 device) const;
    QString FileName(quint16 device, int channel) const;

    // Feeds one live video frame (data is what follows the header). 0 when it was written or is not
    // recorded (channel not recording, MJPEG or another codec the file cannot hold); otherwise the
    // writer's state code after a failed write, and the caller stops that recording.
    int WriteVideo(quint16 device, const STREAM_FRAME_HEADER &header, const char *data);
    void WriteAudio(quint16 device, int channel, const char *pcm, int length, const STREAM_FRAME_HEADER &header);

private:
    struct Slot
    {
        mutable std::mutex lock;
        std::unique_ptr<AviFileWriter> writer;
        std::atomic<quint32> mask{0};
    };
    static bool valid(quint16 device, int channel) { return device < kDevices && channel >= 0 && channel < kChannels; }

    const platform::DiskSpace *m_space;
    std::array<Slot, kDevices> m_slots;
};

} // namespace app
