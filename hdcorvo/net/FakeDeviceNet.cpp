/*
 * Remembers the buffer given with each live request so that a test can later place a frame in it.
 */
#include "hdcorvo/net/FakeDeviceNet.h"

#include <cstring>

int FakeDeviceNet::RequestLiveVideo(int h, int ch, int stream, std::span<char> buffer, int selection)
{
    if (ch >= 0 && ch < int(frameBuffers.size()))
        frameBuffers[size_t(ch)] = buffer;
    return note(QStringLiteral("RequestLiveVideo %1 %2 %3 %4 %5").arg(h).arg(ch).arg(stream).arg(buffer.size()).arg(selection));
}

bool FakeDeviceNet::fillFrame(int channel, const QByteArray &frame)
{
    // A channel never requested has an empty span, so any frame with bytes is refused.
    if (channel < 0 || channel >= int(frameBuffers.size()) || size_t(frame.size()) > frameBuffers[size_t(channel)].size())
        return false;
    std::memcpy(frameBuffers[size_t(channel)].data(), frame.constData(), size_t(frame.size()));
    return true;
}
