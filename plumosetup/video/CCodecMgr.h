#pragma once

#include "client/media/CodecChannel.h"

#include <QtGlobal>

#include <array>
#include <memory>

// Decodes each channel's H.264 frames and converts the pictures straight into RGB32 at the size of
// their tile. A frame that does not decode, or a picture whose line size changed since the key frame,
// reopens the channel, which then waits for its next key frame.
class CCodecMgr
{
public:
    static constexpr int kChannels = 64;

    CCodecMgr();
    ~CCodecMgr();

    // True when a converted picture of targetWidth x targetHeight (4 bytes a pixel, packed rows) was
    // written to `destination`.
    bool DecodePicture(int channel, uchar* destination, const uchar* data, int length, int width, int height,
                       int targetWidth, int targetHeight, bool keyFrame);

private:
    bool refuse(CodecChannel& slot);

    std::array<std::unique_ptr<CodecChannel>, kChannels> m_channels;
};
