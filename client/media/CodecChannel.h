#pragma once

#include "client/media/FFmpegPointers.h"
#include "client/media/PictureScaler.h"

#include <QtGlobal>

#include <cstdint>
#include <mutex>

// One channel slot of the decoder manager: the decoder bound to one source and the facts that decide
// when it must be reopened. The manager holds `mutex` for every use of a slot, so a slot is never in two
// threads at once; other slots go on in parallel.
class CodecChannel
{
public:
    enum class Decoded { Failed, NoPicture, Picture };

    // Releases the slot, then opens a decoder for a VIDEO_CODEC_TYPE value. False when the type is not
    // one of the four or FFmpeg cannot give the decoder.
    bool Open(int codecType);
    // Frees the decoder and its pictures and clears every fact except the source.
    void Release();
    bool IsOpen() const { return m_context != nullptr; }

    // Sends `prefix` (may be empty) followed by the frame to the decoder as one packet and collects what
    // it gives back. The last picture delivered stays in the slot until the next one or a release.
    Decoded Decode(const std::uint8_t *prefix, int prefixLength, const std::uint8_t *frame, int size);

    // The last picture delivered since the open, or null.
    const AVFrame *Picture() const;
    const AVCodecContext *Context() const { return m_context.get(); }

    std::mutex mutex;

    // Source of the stream now decoded in the slot.
    quint16 deviceId = 0;
    int camera = 0;

    int openedCodecType = 0;          // 0 while closed
    int storedWidth = 0;
    int storedHeight = 0;
    int referenceLineSize = 0;        // first-plane row length of the first key picture after the open
    bool keyFrameSeen = false;

    PictureScaler scaler;             // the slot's conversions into the caller's picture buffer

private:
    CodecContextPtr m_context;
    FramePtr m_picture;               // last picture delivered
    FramePtr m_received;              // picture being received
    PacketPtr m_packet;
};
