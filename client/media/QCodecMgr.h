#pragma once

#include "client/media/VideoCodecType.h"
#include "client/media/audio/AudioConverter.h"

#include <QPixmap>
#include <QSize>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CodecChannel;
class PictureScaler;
struct STREAM_FRAME_HEADER;

// Turns the compressed video frames of the protocol clients into pictures of the caller's size, one
// FFmpeg decoder per channel slot. Each window that shows video owns one manager.
//
// Threads: every slot has its own lock, so client threads may decode on different slots at once and a
// snapshot on the GUI thread never reads a slot while it is decoding. The snapshot operations share one
// buffer and belong to one thread (the GUI thread).
class QCodecMgr
{
public:
    static constexpr int kChannels = 64;
    enum class OutputFormat { BGRA, RGB24, YUYV };

    // maxWidth x maxHeight: the largest picture the caller shows; it sizes the snapshot buffer.
    QCodecMgr(int maxWidth, int maxHeight);
    virtual ~QCodecMgr();

    QCodecMgr(const QCodecMgr &) = delete;
    QCodecMgr &operator=(const QCodecMgr &) = delete;

    // channelCount 0..64 (channels at or above it are refused); formatCode 0 gives RGB24, 1 YUYV 4:2:2,
    // any other value keeps the current format. False, and nothing changed, for a bad count.
    bool Initialize(int channelCount, int formatCode);

    // Decodes one frame of `size` bytes at data + offset and, when a picture results, converts it into
    // `picture` at pictureWidth x pictureHeight in the output format (packed rows). On entry *width and
    // *height hold the size the frame header announced (both 0 when the sender states none); on success
    // they hold the decoded size. trimBottom (size-less frames only) scales to pictureHeight + 5 rows, of
    // which the caller shows pictureHeight, so `picture` must then hold 5 more rows. smoothScaling picks
    // bicubic over fast bilinear. Unless noStreamHeader is set, H.264 key frames of an announced size get
    // generated parameter sets in front. True when a picture was written.
    bool DecodeVideo(int channel, quint16 deviceId, int camera, const uchar *data, int offset,
                     quint16 *width, quint16 *height, int size, int codecType, bool trimBottom,
                     uchar *picture, int pictureWidth, int pictureHeight, bool keyFrame,
                     bool smoothScaling, bool noStreamHeader);

    // The same for a frame as a client hands it out: the header gives the camera (btChannel), the codec,
    // the data offset and length, the announced size (wWidth/wHeight, updated on success) and the key
    // frame (wFrameIndex 0); `data` is what follows the header.
    bool DecodeVideo(int channel, quint16 deviceId, STREAM_FRAME_HEADER *header, const uchar *data, bool trimBottom,
                     uchar *picture, int pictureWidth, int pictureHeight, bool smoothScaling, bool noStreamHeader);

    // The decoder's current size, or (-1, -1) when the slot has no decoder.
    QSize GetVideoSize(int channel);
    // The channel's last picture at its own size in the output format, in the manager's snapshot buffer
    // (valid until the next snapshot call or ReleaseAll). A buffer made here starts dark grey (0x3C);
    // it is returned unchanged when the slot has no picture.
    uchar *GetLastFrameRGB(int channel);
    // The channel's last picture as a pixmap; null when the slot has no decoder.
    QPixmap GetLastFramePixmap(int channel);

    // Audio of the same slots (AudioConverter): a recorder block of an AUDIO_TYPE to 16-bit PCM, at most
    // pcmCapacity bytes; microphone PCM to µ-law (3) or IMA ADPCM blocks (6), at most outCapacity bytes.
    int DecodeAudio(int channel, qint16 *pcm, int pcmCapacity, const uchar *data, int size, int audioType,
                    int sec, int msec)
    {
        return m_audio.DecodeAudio(channel, pcm, pcmCapacity, data, size, audioType, sec, msec);
    }
    int EncodeAudio(const qint16 *pcm, int size, uchar *out, int outCapacity, int audioType)
    {
        return m_audio.EncodeAudio(pcm, size, out, outCapacity, audioType);
    }
    // One microphone block as sends that each fit the 2048-byte two-way buffer.
    QList<QByteArray> EncodeMicrophone(const char *pcm, qint64 len, int audioType)
    {
        return m_audio.EncodeMicrophone(pcm, len, audioType);
    }
    void SetAudioValue(int value) { m_audio.SetAudioValue(value); }
    int GetAudioValue() const { return m_audio.GetAudioValue(); }

    // Closes every slot (video and audio) and frees the snapshot buffer.
    void ReleaseAll();
    void OnScreenEvent();

    OutputFormat Format() const { return m_format.load(); }
    static int BytesPerPixel(OutputFormat format);
    // Length of the generated H.264 parameter sets for a size; written to `destination` when given.
    static int MakeStreamHeader(uchar *destination, int width, int height);

private:
    struct Frame;

    void ReleaseChannel(int channel);
    void ReleaseSlot(int channel, CodecChannel &slot);
    bool OpenVideoDecoder(int channel, CodecChannel &slot, int codecType);
    bool ScalePicture(CodecChannel &slot, uchar *picture, int width, int height, bool smoothScaling);
    bool DecodeSizeless(CodecChannel &slot, const Frame &frame);
    bool DecodeSized(CodecChannel &slot, const Frame &frame);
    bool Fail(CodecChannel &slot, const Frame &frame);
    bool Snapshot(int channel, OutputFormat format, QSize *size);

    const int m_maxWidth;
    const int m_maxHeight;
    std::atomic<int> m_channelCount{kChannels};
    std::atomic<OutputFormat> m_format{OutputFormat::BGRA};
    std::array<std::unique_ptr<CodecChannel>, kChannels> m_slots;

    std::mutex m_snapshotMutex;
    std::vector<uchar> m_snapshot;
    std::unique_ptr<PictureScaler> m_snapshotScaler;
    AudioConverter m_audio;
};
