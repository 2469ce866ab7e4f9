#include "client/media/QCodecMgr.h"

#include "client/media/CH264BitStream.h"
#include "client/media/CH264StreamHeaderManager.h"
#include "client/media/CodecChannel.h"
#include "client/media/PictureScaler.h"
#include "client/net/StreamFrameHeader.h"

#include <QImage>

#include <algorithm>
#include <limits>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// Tiles and snapshots larger than this are refused rather than trusted.
constexpr int kMaxPictureSide = 16384;
// Rows added below a size-less picture so that the band at the bottom of the source is cut off.
constexpr int kTrimRows = 5;
// Generated parameter sets for any accepted size fit easily.

bool startsWithStartCode(const uchar *p, int size)
{
    return (size >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 1)
        || (size >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 1);
}

bool isH264(int codecType)
{
    return codecType == VIDEO_CODEC_H264 || codecType == VIDEO_CODEC_H264_NO_HEADERS;
}

bool isKnownCodec(int codecType)
{
    return codecType == VIDEO_CODEC_MPEG4 || isH264(codecType) || codecType == VIDEO_CODEC_MJPEG;
}

AVPixelFormat pixelFormat(QCodecMgr::OutputFormat format)
{
    switch (format) {
    case QCodecMgr::OutputFormat::RGB24: return AV_PIX_FMT_RGB24;
    case QCodecMgr::OutputFormat::YUYV: return AV_PIX_FMT_YUYV422;
    case QCodecMgr::OutputFormat::BGRA: break;
    }
    return AV_PIX_FMT_BGRA;
}

quint16 clampSide(int side)
{
    return quint16(std::clamp(side, 0, 0xFFFF));
}

} // namespace

// One call's frame and target, as DecodeVideo was given them.
struct QCodecMgr::Frame
{
    int channel;
    const uchar *data;
    int size;
    int codecType;
    quint16 *width;
    quint16 *height;
    bool trimBottom;
    uchar *picture;
    int pictureWidth;
    int pictureHeight;
    bool keyFrame;
    bool smoothScaling;
    bool noStreamHeader;
};

QCodecMgr::QCodecMgr(int maxWidth, int maxHeight)
    : m_maxWidth(std::max(0, maxWidth))
    , m_maxHeight(std::max(0, maxHeight))
    , m_snapshotScaler(std::make_unique<PictureScaler>())
{
    // Every slot exists before any thread can reach it; none is made on demand.
    for (auto &slot : m_slots)
        slot = std::make_unique<CodecChannel>();
}

QCodecMgr::~QCodecMgr()
{
    ReleaseAll();
}

int QCodecMgr::BytesPerPixel(OutputFormat format)
{
    switch (format) {
    case OutputFormat::RGB24: return 3;
    case OutputFormat::YUYV: return 2;
    case OutputFormat::BGRA: break;
    }
    return 4;
}

bool QCodecMgr::Initialize(int channelCount, int formatCode)
{
    if (channelCount < 0 || channelCount > kChannels)
        return false;
    m_channelCount = channelCount;
    if (formatCode == 0)
        m_format = OutputFormat::RGB24;
    else if (formatCode == 1)
        m_format = OutputFormat::YUYV;
    return true;
}

int QCodecMgr::MakeStreamHeader(uchar *destination, int width, int height)
{
    CH264StreamHeaderManager header;
    int length = 0;
    header.Build(width, height, destination, &length);
    return length;
}

bool QCodecMgr::DecodeVideo(int channel, quint16 deviceId, int camera, const uchar *data, int offset,
                            quint16 *width, quint16 *height, int size, int codecType, bool trimBottom,
                            uchar *picture, int pictureWidth, int pictureHeight, bool keyFrame,
                            bool smoothScaling, bool noStreamHeader)
{
    // The channel comes from a frame header: bound it before it picks a slot.
    if (channel < 0 || channel >= m_channelCount.load())
        return false;
    if (!data || offset < 0 || size <= 0 || !width || !height || !picture)
        return false;
    if (pictureWidth <= 0 || pictureHeight <= 0 || pictureWidth > kMaxPictureSide
        || pictureHeight > kMaxPictureSide)
        return false;
    if (!isKnownCodec(codecType))
        return false;
    const uchar *bytes = data + offset;
    // MPEG-4 and H.264 frames are Annex B byte streams; a JPEG picture starts with its own marker.
    if (codecType != VIDEO_CODEC_MJPEG && !startsWithStartCode(bytes, size))
        return false;

    CodecChannel &slot = *m_slots[std::size_t(channel)];
    std::lock_guard lock(slot.mutex);
    if (!slot.keyFrameSeen && !keyFrame)
        return false;
    if (slot.deviceId != deviceId || slot.camera != camera) {
        ReleaseSlot(channel, slot);
        slot.deviceId = deviceId;
        slot.camera = camera;
        // A fresh decoder can only start on a key frame; anything else would paint a broken picture.
        if (!keyFrame)
            return false;
    }

    const Frame frame{channel, bytes, size, codecType, width, height, trimBottom, picture,
                      pictureWidth, pictureHeight, keyFrame, smoothScaling, noStreamHeader};
    if (*width != 0 && *height != 0)
        return DecodeSized(slot, frame);
    return DecodeSizeless(slot, frame);
}

bool QCodecMgr::DecodeVideo(int channel, quint16 deviceId, STREAM_FRAME_HEADER *header, const uchar *data,
                            bool trimBottom, uchar *picture, int pictureWidth, int pictureHeight, bool smoothScaling,
                            bool noStreamHeader)
{
    if (!header || header->dwDataSize > quint32(std::numeric_limits<int>::max()))
        return false;
    return DecodeVideo(channel, deviceId, header->btChannel, data, header->wDataOffset, &header->wWidth,
                       &header->wHeight, int(header->dwDataSize), header->btVideoCodec, trimBottom, picture,
                       pictureWidth, pictureHeight, header->wFrameIndex == 0, smoothScaling, noStreamHeader);
}

bool QCodecMgr::DecodeSizeless(CodecChannel &slot, const Frame &frame)
{
    if (!slot.IsOpen() || slot.openedCodecType != frame.codecType) {
        if (!OpenVideoDecoder(frame.channel, slot, frame.codecType))
            return false;
    }
    // Generated parameter sets need the picture size, which a size-less frame does not give: the
    // stream-header option does nothing here.
    const CodecChannel::Decoded result = slot.Decode(nullptr, 0, frame.data, frame.size);
    const AVFrame *decoded = result == CodecChannel::Decoded::Picture ? slot.Picture() : nullptr;
    const int decodedWidth = decoded ? decoded->width : slot.Context()->width;
    const int decodedHeight = decoded ? decoded->height : slot.Context()->height;

    bool sizeChanged = false;
    if (slot.storedWidth == 0 || slot.storedHeight == 0) {
        slot.storedWidth = decodedWidth;
        slot.storedHeight = decodedHeight;
    } else if (slot.storedWidth != decodedWidth || slot.storedHeight != decodedHeight) {
        sizeChanged = true;
    }
    if (!sizeChanged) {
        *frame.width = clampSide(decodedWidth);
        *frame.height = clampSide(decodedHeight);
    }
    if (result == CodecChannel::Decoded::Failed || sizeChanged)
        return Fail(slot, frame);

    // A change of row length means the decoder's picture layout moved under us.
    const int lineSize = decoded ? decoded->linesize[0] : 0;
    if (frame.keyFrame && slot.referenceLineSize == 0)
        slot.referenceLineSize = lineSize;
    if (slot.referenceLineSize != 0 && slot.referenceLineSize != lineSize) {
        if (frame.keyFrame)
            return Fail(slot, frame);
        return false;
    }

    const int targetHeight = frame.pictureHeight + (frame.trimBottom ? kTrimRows : 0);
    if (!ScalePicture(slot, frame.picture, frame.pictureWidth, targetHeight, frame.smoothScaling))
        return Fail(slot, frame);
    if (frame.keyFrame)
        slot.keyFrameSeen = true;
    return true;
}

bool QCodecMgr::DecodeSized(CodecChannel &slot, const Frame &frame)
{
    const int announcedWidth = *frame.width;
    const int announcedHeight = *frame.height;
    const bool sameSize = slot.storedWidth == announcedWidth && slot.storedHeight == announcedHeight;
    if (!slot.IsOpen() || !sameSize || slot.openedCodecType != frame.codecType) {
        if (!OpenVideoDecoder(frame.channel, slot, frame.codecType))
            return false;
        if (!frame.keyFrame)
            return false;
    }

    // The bit stream never writes more than its own capacity, so one pass fills the buffer.
    uchar header[CH264BitStream::kCapacity];
    int headerLength = 0;
    if (isH264(frame.codecType) && !frame.noStreamHeader && frame.keyFrame)
        headerLength = MakeStreamHeader(header, announcedWidth, announcedHeight);
    if (slot.Decode(header, headerLength, frame.data, frame.size) != CodecChannel::Decoded::Picture)
        return Fail(slot, frame);
    const AVFrame *decoded = slot.Picture();

    if (slot.storedWidth != announcedWidth || slot.storedHeight != announcedHeight) {
        if (slot.storedWidth != 0 && slot.storedHeight != 0)
            return Fail(slot, frame);
        slot.storedWidth = announcedWidth;
        slot.storedHeight = announcedHeight;
    }

    if (frame.keyFrame && slot.referenceLineSize == 0)
        slot.referenceLineSize = decoded->linesize[0];
    if (decoded->linesize[0] != slot.referenceLineSize)
        return Fail(slot, frame);

    if (!ScalePicture(slot, frame.picture, frame.pictureWidth, frame.pictureHeight, frame.smoothScaling))
        return Fail(slot, frame);
    *frame.width = clampSide(decoded->width);
    *frame.height = clampSide(decoded->height);
    if (frame.keyFrame)
        slot.keyFrameSeen = true;
    return true;
}

bool QCodecMgr::Fail(CodecChannel &slot, const Frame &frame)
{
    // A clean decoder for the next key frame; until then the slot refuses other frames.
    OpenVideoDecoder(frame.channel, slot, frame.codecType);
    return false;
}

bool QCodecMgr::OpenVideoDecoder(int channel, CodecChannel &slot, int codecType)
{
    ReleaseSlot(channel, slot);
    return slot.Open(codecType);
}

// Every release of a slot comes through here (source change, reopen, failure, ReleaseAll), so that
// whatever else the manager keeps for a channel can be released with its decoder. Call with the slot
// locked.
void QCodecMgr::ReleaseSlot(int channel, CodecChannel &slot)
{
    slot.Release();
    m_audio.ReleaseChannel(channel);
}

void QCodecMgr::ReleaseChannel(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    CodecChannel &slot = *m_slots[std::size_t(channel)];
    std::lock_guard lock(slot.mutex);
    ReleaseSlot(channel, slot);
}

bool QCodecMgr::ScalePicture(CodecChannel &slot, uchar *picture, int width, int height, bool smoothScaling)
{
    return slot.scaler.Scale(slot.Picture(), picture, width, height, pixelFormat(m_format.load()),
                             smoothScaling);
}

QSize QCodecMgr::GetVideoSize(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return QSize(-1, -1);
    CodecChannel &slot = *m_slots[std::size_t(channel)];
    std::lock_guard lock(slot.mutex);
    if (!slot.IsOpen())
        return QSize(-1, -1);
    return QSize(slot.Context()->width, slot.Context()->height);
}

// Converts the channel's last picture into the snapshot buffer at the decoder's own size. The buffer
// is made at the size the caller announced and grows when a picture needs more: a larger stream than
// announced must never be written past its end. Call with m_snapshotMutex held.
bool QCodecMgr::Snapshot(int channel, OutputFormat format, QSize *size)
{
    if (channel < 0 || channel >= kChannels)
        return false;
    CodecChannel &slot = *m_slots[std::size_t(channel)];
    std::lock_guard lock(slot.mutex);
    const AVFrame *decoded = slot.IsOpen() ? slot.Picture() : nullptr;
    if (!decoded)
        return false;
    const AVPixelFormat target = pixelFormat(format);
    const int needed = av_image_get_buffer_size(target, decoded->width, decoded->height, 1);
    if (needed <= 0)
        return false;
    if (m_snapshot.size() < std::size_t(needed))
        m_snapshot.resize(std::size_t(needed), 0x3C);
    if (!m_snapshotScaler->Scale(decoded, m_snapshot.data(), decoded->width, decoded->height, target, false))
        return false;
    *size = QSize(decoded->width, decoded->height);
    return true;
}

uchar *QCodecMgr::GetLastFrameRGB(int channel)
{
    std::lock_guard lock(m_snapshotMutex);
    if (m_snapshot.empty())
        m_snapshot.assign(std::size_t(m_maxWidth) * std::size_t(m_maxHeight) * 5 + 32, 0x3C);
    QSize size;
    Snapshot(channel, m_format.load(), &size);
    return m_snapshot.data();
}

QPixmap QCodecMgr::GetLastFramePixmap(int channel)
{
    std::lock_guard lock(m_snapshotMutex);
    if (m_snapshot.empty())
        m_snapshot.assign(std::size_t(m_maxWidth) * std::size_t(m_maxHeight) * 5 + 32, 0x3C);
    // A pixmap needs RGB: a YUYV manager gives its pixmaps in RGB24.
    const OutputFormat format = m_format.load() == OutputFormat::BGRA ? OutputFormat::BGRA : OutputFormat::RGB24;
    QSize size;
    if (!Snapshot(channel, format, &size))
        return QPixmap();
    const int bytesPerLine = size.width() * BytesPerPixel(format);
    const QImage image(m_snapshot.data(), size.width(), size.height(), bytesPerLine,
                       format == OutputFormat::RGB24 ? QImage::Format_RGB888 : QImage::Format_RGB32);
    return QPixmap::fromImage(image);
}

void QCodecMgr::ReleaseAll()
{
    for (int channel = 0; channel < kChannels; ++channel)
        ReleaseChannel(channel);
    std::lock_guard lock(m_snapshotMutex);
    m_snapshot.clear();
    m_snapshot.shrink_to_fit();
    m_snapshotScaler->Reset();
}

void QCodecMgr::OnScreenEvent()
{
}
