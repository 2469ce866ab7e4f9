/*
 * Decodes recorded frames channel by channel and turns each decoded picture into pixels at the
 * tile's size, handed to a callback while the channel's lock is held. DecodeVideo does the main
 * work; ShowLastPicture, KeepLastPicture and Render give the decoder's last picture again without
 * decoding. The `decoded`, `mismatches` and `onTile` fields decide whether that picture may be
 * used, and they change only under the channel's lock. A failed frame reopens the decoder.
 * CloseTiles moves the tile epoch on before it takes the locks, and Convert relies on that order.
 */
#include "player/CPlayerCodecMgr.h"

#include "client/media/VideoCodecType.h"

#include <cstring>
#include <mutex>

namespace {

// Larger tiles than any screen holds are a caller's mistake, not a size to allocate for.
constexpr int kMaxSide = 8192;

// Only the very beginning counts: 00 00 01 or 00 00 00 01. The length is tested before the bytes,
// so a payload of two bytes gives false without being read past its end.
bool hasStartCode(const uchar *p, int length)
{
    return (length >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 1)
        || (length >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 1);
}

} // namespace

CPlayerCodecMgr::CPlayerCodecMgr() = default;

bool CPlayerCodecMgr::SetLimits(int channelCount, int formatCode)
{
    // A count out of range changes nothing. Zero is accepted and makes DecodeVideo refuse every
    // channel.
    if (channelCount < 0 || channelCount > kChannels)
        return false;
    m_limit = channelCount;
    // An unknown format code leaves the format in force; the call still succeeds, with the new
    // limit set.
    if (formatCode == FormatYuyv || formatCode == FormatBgra || formatCode == FormatRgb24)
        m_format = formatCode;
    return true;
}

AVPixelFormat CPlayerCodecMgr::PixelFormat() const
{
    // Must agree with BytesPerPixel: Convert sizes the buffer by one and has the scaler fill it by
    // the other.
    switch (m_format) {
    case FormatBgra: return AV_PIX_FMT_BGRA;
    case FormatRgb24: return AV_PIX_FMT_RGB24;
    default: return AV_PIX_FMT_YUYV422;
    }
}

int CPlayerCodecMgr::BytesPerPixel() const
{
    return m_format == FormatBgra ? 4 : m_format == FormatRgb24 ? 3 : 2;
}

// Called with the channel's lock held. The tile's picture can't be drawn again from a new decoder,
// so `onTile` goes; `decoded` is left to the caller.
bool CPlayerCodecMgr::Reopen(Channel &c, int codecType)
{
    c.mismatches = 0;
    c.onTile = false;
    return c.codec.Open(codecType);
}

bool CPlayerCodecMgr::OpenDecoder(int channel, int codecType)
{
    if (channel < 0 || channel >= kChannels)
        return false;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    Reopen(c, codecType);
    // True says only that the channel number was valid. DecodeVideo tests IsOpen itself and tries
    // again.
    return true;
}

void CPlayerCodecMgr::CloseDecoder(int channel)
{
    // Tested against kChannels, not the limit, so a channel above a lowered limit can still be
    // closed.
    if (channel < 0 || channel >= kChannels)
        return;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    c.codec.Release();
    c.mismatches = 0;
    c.decoded = false;
    c.onTile = false;
}

void CPlayerCodecMgr::CloseAllDecoders()
{
    for (int ch = 0; ch < kChannels; ++ch)
        CloseDecoder(ch);
}

bool CPlayerCodecMgr::Convert(Channel &c, const AVFrame *picture, int width, int height, bool better,
                              const Deliver &deliver, quint64 epoch)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    // For a 704 x 480 tile in YUYV this is 704 * 480 * 2 = 675,840 bytes.
    c.output.resize(size_t(width) * size_t(height) * size_t(BytesPerPixel()));
    if (!c.codec.scaler.Scale(picture, c.output.data(), width, height, PixelFormat(), better))
        return false;
    // Read under the channel's lock, which CloseTiles takes after it moves the epoch on: a picture either reaches
    // its tile before the close clears it, or not at all.
    c.onTile = deliver && epoch == m_epoch.load();
    if (c.onTile)
        deliver(c.output.data(), width, height);
    // True even when the epoch had passed and nothing was delivered: the conversion worked, so the
    // decoder need not be reopened.
    return true;
}

bool CPlayerCodecMgr::DecodeVideo(int channel, const uchar *payload, int width, int height, int length,
                                  int codecType, int tileWidth, int tileHeight, bool keyFrame, bool betterScaling,
                                  const Deliver &deliver, quint64 epoch)
{
    if (channel < 0 || channel >= m_limit || !payload || length <= 0)
        return false;
    // JPEG pictures carry no start code; everything else must begin with one.
    if (codecType != VIDEO_CODEC_MJPEG && !hasStartCode(payload, length))
        return false;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    CodecChannel &codec = c.codec;
    if (!codec.keyFrameSeen && !keyFrame)
        return false;
    // A width or height of 0 means the caller doesn't know the size; it is then learned from the
    // decoded picture.
    const bool sized = width > 0 && height > 0;
    const bool sizeChanged = sized && (codec.storedWidth != width || codec.storedHeight != height);
    if (!codec.IsOpen() || codec.openedCodecType != codecType || sizeChanged) {
        if (!Reopen(c, codecType))
            return c.decoded = false;
        codec.storedWidth = sized ? width : 0;
        codec.storedHeight = sized ? height : 0;
        // A newly opened decoder has no earlier pictures to build on, so it can start only at a
        // key frame.
        if (!keyFrame)
            return c.decoded = false;
    }

    const CodecChannel::Decoded result = codec.Decode(nullptr, 0, payload, length);
    bool ok = result != CodecChannel::Decoded::Failed;
    // A frame may succeed without giving a picture; `picture` is then null and the conversion is
    // passed over.
    const AVFrame *picture = result == CodecChannel::Decoded::Picture ? codec.Picture() : nullptr;
    if (ok && picture) {
        if (!sized) {
            if (codec.storedWidth != 0 && (codec.storedWidth != picture->width || codec.storedHeight != picture->height))
                ok = false;
            codec.storedWidth = picture->width;
            codec.storedHeight = picture->height;
        }
        // The first key picture sets the line size that later pictures are measured against.
        if (keyFrame && codec.referenceLineSize == 0)
            codec.referenceLineSize = picture->linesize[0];
        if (ok && picture->linesize[0] != codec.referenceLineSize) {
            // With a known size or at a key frame, another line size is a failure. Otherwise the
            // pictures are only held back, and the decoder kept, until one fits again and sets the
            // count to 0.
            if (sized || keyFrame)
                ok = false;
            else
                ++c.mismatches;
        } else if (ok && !sized) {
            c.mismatches = 0;
        }
        if (ok && c.mismatches == 0 && !deliver && tileWidth == 0 && tileHeight == 0) {
            c.onTile = false; // decoded only: the tile's picture is no longer the decoder's last
            if (keyFrame)
                codec.keyFrameSeen = true;
        } else if (ok && c.mismatches == 0) {
            ok = Convert(c, picture, tileWidth, tileHeight, betterScaling, deliver, epoch);
            // Set only after the conversion worked, so a key frame that could not be converted
            // doesn't open the way for the frames after it.
            if (ok && keyFrame)
                codec.keyFrameSeen = true;
        }
    }
    c.decoded = ok;
    if (!ok) {
        // The decoder's state can no longer be trusted: start again at the channel's next key frame.
        Reopen(c, codecType);
        // With the size stored, the next frame of this size does not count as a size change and
        // reopen the decoder once more.
        codec.storedWidth = sized ? width : 0;
        codec.storedHeight = sized ? height : 0;
        return false;
    }
    return c.mismatches == 0;
}

bool CPlayerCodecMgr::ShowLastPicture(int channel, int tileWidth, int tileHeight, bool betterScaling,
                                      const Deliver &deliver, quint64 epoch)
{
    if (channel < 0 || channel >= m_limit || !deliver)
        return false;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    const AVFrame *picture = c.codec.Picture();
    return picture && c.decoded && c.mismatches == 0
        && Convert(c, picture, tileWidth, tileHeight, betterScaling, deliver, epoch);
}

bool CPlayerCodecMgr::KeepLastPicture(int channel, quint64 epoch, const std::function<void()> &kept)
{
    if (channel < 0 || channel >= m_limit)
        return false;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    // Tested under the lock CloseTiles also takes: either the close clears `onTile` afterwards, or
    // the passed epoch is seen here.
    if (!c.codec.Picture() || !c.decoded || c.mismatches != 0 || epoch != m_epoch.load())
        return false;
    c.onTile = true;
    if (kept)
        kept();
    return true;
}

bool CPlayerCodecMgr::Render(int channel, int width, int height, const Deliver &deliver)
{
    if (channel < 0 || channel >= kChannels)
        return false;
    Channel &c = m_channels[channel];
    std::lock_guard lock(c.codec.mutex);
    const AVFrame *picture = c.codec.Picture();
    if (!picture || !c.onTile)
        return false;
    if (width <= 0 || height <= 0) {
        width = picture->width;
        height = picture->height;
    }
    if (width > kMaxSide || height > kMaxSide)
        return false;
    // A separate scaler: the channel's own stays set up for its tile.
    PictureScaler scaler;
    std::vector<uchar> packed(size_t(width) * size_t(height) * 3);
    if (!scaler.Scale(picture, packed.data(), width, height, AV_PIX_FMT_RGB24, false))
        return false;
    deliver(packed.data(), width, height);
    return true;
}

QImage CPlayerCodecMgr::GetPicture(int channel)
{
    QImage image;
    Render(channel, -1, -1, [&](const uchar *data, int width, int height) {
        image = QImage(width, height, QImage::Format_RGB888);
        if (image.isNull())
            return;
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), data + size_t(y) * size_t(width) * 3, size_t(width) * 3);
    });
    return image;
}

bool CPlayerCodecMgr::RedrawPicture(int channel, int width, int height, const Deliver &deliver)
{
    return deliver && Render(channel, width, height, deliver);
}

void CPlayerCodecMgr::ForgetTilePictures()
{
    for (Channel &c : m_channels) {
        std::lock_guard lock(c.codec.mutex);
        c.onTile = false;
    }
}

void CPlayerCodecMgr::CloseTiles()
{
    // The epoch moves first. In the other order a decode could set `onTile` again between the
    // clearing and the new epoch.
    m_epoch.fetch_add(1);
    ForgetTilePictures();
}

int CPlayerCodecMgr::DecodeAudio(int channel, int16_t *pcm, int capacityBytes, const uchar *data, int length,
                                 int audioType)
{
    // Fewer than 2 bytes of room cannot hold one 16-bit sample.
    if (channel < 0 || channel >= kChannels || !pcm || !data || length <= 0 || capacityBytes < 2)
        return 0;
    return m_audio.DecodeAudio(channel, pcm, capacityBytes, data, length, audioType);
}
