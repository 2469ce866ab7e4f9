#pragma once

#include "client/media/CodecChannel.h"
#include "client/media/audio/AudioConverter.h"

#include <QImage>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The player's decoders: one video decoder per channel, reopened when the codec or picture size changes
// or a frame fails, and a per-channel scaler that converts each picture once, at the tile's size, into
// the channel's own output buffer. The screen copies that buffer under its own lock, so no buffer is
// shared with painting. Audio goes through the shared converter.
//
// The playback thread decodes; the GUI thread may ask for a channel's last picture again at another size.
// Each channel's lock serialises the two. Only a picture that was handed to its tile is given again, and
// only until the tiles are cleared: a picture decoded but not shown, or one a clear took off its tile, is
// never brought back. Pictures are asked for under a tile epoch, that of the file they come from: once the
// file is closed (CloseTiles), a picture asked for under its epoch is decoded only, wherever it was on its way.
class CPlayerCodecMgr
{
public:
    static constexpr int kChannels = 64;
    enum FormatCode { FormatYuyv = 8, FormatBgra = 64, FormatRgb24 = 128 };

    // Receives a converted picture while the channel's lock is held; the data is valid only for the call.
    // A decode given one hands the picture to the channel's tile; without one the picture is decoded only.
    using Deliver = std::function<void(const uchar *data, int width, int height)>;

    CPlayerCodecMgr();

    bool SetLimits(int channelCount, int formatCode);
    bool OpenDecoder(int channel, int codecType);
    void CloseDecoder(int channel);
    void CloseAllDecoders();

    // Decodes one frame and, when a picture comes out, converts it to tileWidth x tileHeight and hands it
    // to `deliver` when `epoch` is still the tile epoch. False when the frame is refused or fails; a failure
    // reopens the decoder, so the channel waits for its next key frame. Without `deliver` and a tile size
    // (0 x 0) the picture is decoded and not converted: for a channel whose tile is not on the page.
    bool DecodeVideo(int channel, const uchar *payload, int width, int height, int length, int codecType,
                     int tileWidth, int tileHeight, bool keyFrame, bool betterScaling, const Deliver &deliver = {},
                     quint64 epoch = 0);

    // The channel's last decoded picture, converted at tileWidth x tileHeight and handed to its tile as a decode
    // with `deliver` does: for a picture decoded while its place was being found. False without one.
    bool ShowLastPicture(int channel, int tileWidth, int tileHeight, bool betterScaling, const Deliver &deliver,
                         quint64 epoch = 0);
    // The channel's last decoded picture is the one its tile shows at this place, though the tile is not on the
    // page: a redraw brings it there as it does a picture handed over. `kept` runs under the channel's lock
    // when it is kept. False without one, or when `epoch` has passed.
    bool KeepLastPicture(int channel, quint64 epoch, const std::function<void()> &kept);

    // The picture the channel's tile was last given, at its own size (RGB888); null without one.
    QImage GetPicture(int channel);
    // The same picture again at width x height (-1: its own size), handed to `deliver` (RGB24 rows) under the
    // channel's lock: a clear that forgets the pictures first waits for it, and then empties the tile.
    // False without one.
    bool RedrawPicture(int channel, int width, int height, const Deliver &deliver);
    // The tiles are about to be cleared: no channel's last picture is on its tile any more.
    void ForgetTilePictures();
    // The epoch pictures of the file being opened now are asked for under.
    quint64 TileEpoch() const { return m_epoch.load(); }
    // The file the pictures came from is closed and its tiles are about to be cleared: the epoch passes, and no
    // picture asked for under it is handed to a tile after this returns, nor drawn or saved again.
    void CloseTiles();

    // Recorder audio of type 2, 3, 4 or 6 as 16-bit PCM; returns the bytes written (at most capacityBytes).
    int DecodeAudio(int channel, int16_t *pcm, int capacityBytes, const uchar *data, int length, int audioType);

    int BytesPerPixel() const;

private:
    struct Channel
    {
        CodecChannel codec;
        std::vector<uchar> output;
        int mismatches = 0;
        bool decoded = false;
        bool onTile = false; // the decoder's last picture is the one the tile was given, and no clear came since
    };

    bool Reopen(Channel &c, int codecType);
    bool Convert(Channel &c, const AVFrame *picture, int width, int height, bool better, const Deliver &deliver,
                 quint64 epoch);
    bool Render(int channel, int width, int height, const Deliver &deliver);
    AVPixelFormat PixelFormat() const;

    int m_limit = kChannels;
    int m_format = FormatYuyv;
    std::array<Channel, kChannels> m_channels;
    std::atomic<quint64> m_epoch{0};
    AudioConverter m_audio;
};
