#include "player/playThread.h"

#include "player/PlayPacing.h"
#include "player/PlayerLog.h"
#include "player/PlayerSound.h"
#include "player/SliceNumberRewrite.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

using namespace PlayPacing;

namespace {

constexpr quint8 kTimeSpecFlag = 0x10;
constexpr quint8 kHiddenFrameFlag = 0x40;
constexpr quint8 kSecondRewriteFlag = 0x80;
constexpr int kStepLimit = 257;
constexpr int kFirstRetries = 31;
// A step back decodes forward from its group's key frame; a group is never longer than this.
constexpr int kGroupWalk = 1024;
constexpr int kPcmBytes = 64000;
// A move shows every channel of the page at the place moved to, each decoded from its own key frame: one no
// further than this from the place, read within this many records.
constexpr qint64 kInstantSpanMs = 4000;
constexpr int kInstantPasses = 4096;
// Sound records handed (or passed over) per look, so that a long stretch of sound does not hold the pictures.
constexpr int kSoundBurst = 64;
// Sound more than this late for its moment is passed over rather than played away from its pictures.
constexpr qint64 kSoundLateMs = 500;
// Sound a recorder wrote up to this long before its pictures is still found when play starts in the middle.
constexpr qint64 kSoundAheadMs = 3000;

qint64 frameTime(const BACKUP_FRAME_HEADER &h)
{
    return qint64(h.seconds) * 1000 + h.milliseconds;
}

bool needsFile(int command)
{
    switch (command) {
    case PC_Pause: case PC_First: case PC_Previous: case PC_BackwardPlay: case PC_ForwardPlay:
    case PC_Next: case PC_Last: case PC_PlayPosMove: case PC_PlayPosMoveStop:
        return true;
    default:
        return false;
    }
}

} // namespace

playThread::playThread(QObject *parent, std::unique_ptr<IPlayerSound> sound, std::shared_ptr<PlayClock> clock)
    : QThread(parent), m_sound(std::move(sound)), m_clock(std::move(clock))
{
    qRegisterMetaType<PLAY_COMMAMD>("PLAY_COMMAMD");
    if (!m_sound)
        m_sound = std::make_unique<PlayerSound>();
    if (!m_clock)
        m_clock = std::make_shared<SystemPlayClock>();
    m_codec.SetLimits(16, CPlayerCodecMgr::FormatRgb24);
    // A close of the player ends an open that is still reading a large index, rather than waiting for it.
    m_reader.SetStopFlag(&m_exit);
    m_pcm.resize(kPcmBytes / 2);
    m_current.command = PC_Pause;
    m_decodedThrough.fill(-1);
}

playThread::~playThread()
{
    stopThread();
    wait();
    // wait() synchronises through Qt, which the thread checker cannot see; this load shows it the hand-over.
    (void)m_loopDone.load(std::memory_order_acquire);
    m_reader.CloseAll();
}

void playThread::stopThread()
{
    m_exit.store(true);
    enqueue({PC_Pause, 0, 0, {}});
}

void playThread::playCommandQueueAdd(PLAY_COMMAMD playCommand, long long ivalue1, long long ivalue2,
                                     QStringList *pstrListFilePath)
{
    PlayCommandItem item{playCommand, ivalue1, ivalue2, pstrListFilePath ? *pstrListFilePath : QStringList()};
    enqueue(std::move(item));
}

void playThread::enqueue(PlayCommandItem item)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(item));
        m_queued.store(int(m_queue.size()));
    }
    m_wake.release();
}

bool playThread::commandPending() const
{
    return m_queued.load() > 0 || m_exit.load();
}

bool playThread::moveQueued(bool orPlay) const
{
    if (m_queued.load() == 0)
        return false;
    std::lock_guard lock(m_mutex);
    return std::any_of(m_queue.begin(), m_queue.end(), [orPlay](const PlayCommandItem &item) {
        switch (item.command) {
        case PC_First: case PC_Last: case PC_PlayPosMove: case PC_PlayPosMoveStop: case PC_FileOpen:
            return true;
        case PC_ForwardPlay: case PC_BackwardPlay: case PC_Next: case PC_Previous:
            return orPlay;
        default:
            return false;
        }
    });
}

void playThread::run()
{
    while (!m_exit.load()) {
        PlayCommandItem item;
        {
            // Each queued item released the semaphore once, so the queue holds one when it is taken.
            m_wake.acquire();
            std::lock_guard lock(m_mutex);
            item = std::move(m_queue.front());
            m_queue.pop_front();
            m_queued.store(int(m_queue.size()));
        }
        if (m_exit.load())
            break;
        execute(item);
    }
    soundOff();
    qCDebug(lcPlayer) << "playThread Exit";
    m_loopDone.store(true, std::memory_order_release);
}

bool playThread::isAudioOn(int channel) const
{
    return channel >= 0 && channel < kChannels && m_audio[channel].load();
}

playThread::Refused playThread::getRefused() const
{
    std::lock_guard lock(m_nameLock);
    return m_refused;
}

QString playThread::getFileName() const
{
    std::lock_guard lock(m_nameLock);
    return m_fileName;
}

qint64 playThread::getPlayPosition() const
{
    return qMax<qint64>(0, m_headerSeconds.load() - m_startMs.load() / 1000);
}

qint64 playThread::getPlayDuration() const
{
    const qint64 d = (m_endMs.load() - m_startMs.load()) / 1000;
    return d > 0 ? d : 1;
}

qint64 playThread::positionNow() const
{
    return getPlayPosition();
}

void playThread::publishHeader()
{
    m_headerSeconds.store(m_file ? qint64(m_reader.GetFrameHeader(m_file).seconds) : 0);
}

void playThread::setCurrent(PLAY_COMMAMD command)
{
    m_current.command = command;
    m_command.store(command);
}

void playThread::resumePlay(qint64 audioValue)
{
    if (m_current.command == PC_BackwardPlay || m_current.command == PC_ForwardPlay)
        enqueue({m_current.command, audioValue, 0, {}});
}

void playThread::clearTiles()
{
    forgetTilePictures();
    if (m_screen) {
        m_screen->ClearAllTileImages();
        m_screen->ClearAllTileTexts();
    }
}

void playThread::soundOff()
{
    if (m_sound && (m_sound->isOpen() || m_soundPlaysOut))
        m_sound->close();
    m_soundPlaysOut = false;
}

void playThread::letSoundPlayOut()
{
    if (m_sound && m_sound->isOpen()) {
        m_sound->playOut();
        m_soundPlaysOut = true;
    }
}

void playThread::forgetPlace()
{
    m_stoppedAt = -1;
    m_soundCursor.live = false;
}

void playThread::allAudioOff()
{
    for (auto &a : m_audio)
        a.store(false);
}

bool playThread::anyAudioFlag() const
{
    for (int ch = 0; ch < 16; ++ch) {
        if (m_audio[ch].load())
            return true;
    }
    return false;
}

void playThread::execute(const PlayCommandItem &item)
{
    if (needsFile(item.command) && !m_file)
        return;
    switch (item.command) {
    case PC_Pause: {
        const bool played = m_current.command == PC_ForwardPlay || m_current.command == PC_BackwardPlay;
        if (m_speed > 7)
            soundOff();
        m_speed = kNormalSpeed;
        m_speedPublished.store(m_speed);
        qCDebug(lcPlayer) << "PC_Pause";
        setCurrent(PC_Pause);
        result(PC_Pause, item.ivalue1);
        if (played)
            keepOffPagePictures();
        break;
    }
    case PC_First:
        qCDebug(lcPlayer) << "PC_First";
        setCurrent(PC_First);
        if (m_speed > 7)
            soundOff();
        m_clock->sleepMs(300);
        if (!m_keepDecoders)
            result(PC_First, m_position);
        if (m_keepDecoders)
            m_keepDecoders = false;
        else
            m_sequence.fill(0);
        clearTiles();
        m_clock->sleepMs(500);
        moveFirst();
        m_position = positionNow();
        result(PC_First, m_position);
        break;
    case PC_Previous: {
        if (m_current.command != PC_Previous)
            m_reader.ClearStepBackCache(m_file);
        setCurrent(PC_Previous);
        result(PC_Previous, m_position);
        if (LoadDataInfoPrev()) {
            const quint64 mask = m_channelMask.load();
            for (int i = 0; i < kStepLimit; ++i) {
                const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
                if (h.isVideo() && h.gopPosition == 0 && h.channel < 64 && ((mask >> h.channel) & 1))
                    break;
                if (!LoadDataInfoPrev())
                    break;
            }
            m_position = positionNow();
            result(PC_Previous, m_position);
        }
        break;
    }
    case PC_BackwardPlay:
        setCurrent(PC_BackwardPlay);
        result(PC_BackwardPlay, m_position);
        playBackward();
        break;
    case PC_ForwardPlay:
        setCurrent(PC_ForwardPlay);
        result(PC_ForwardPlay, m_position);
        playForward();
        break;
    case PC_Next: {
        qCDebug(lcPlayer) << "PC_Next";
        setCurrent(PC_Next);
        forgetPlace();
        const quint64 mask = m_channelMask.load();
        for (int i = 0; i < kStepLimit && readNextFrame(); ++i) {
            const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
            if (h.isVideo() && h.channel < 64 && ((mask >> h.channel) & 1) && !alreadyShown(h)) {
                decodeCurrentFrame(false, false);
                break;
            }
        }
        const qint64 p = positionNow();
        if (p > m_position) {
            m_position = p;
            result(PC_Next, m_position);
        }
        break;
    }
    case PC_Last:
        qCDebug(lcPlayer) << "PC_Last";
        setCurrent(PC_Last);
        if (m_speed > 7)
            soundOff();
        clearTiles();
        m_clock->sleepMs(500);
        moveLast();
        m_position = positionNow();
        result(PC_Last, m_position);
        break;
    case PC_PlayPosMove:
        movePlayPosition(item.ivalue1, ~quint64(0));
        m_position = positionNow();
        qCDebug(lcPlayer) << "PC_PlayPosMove" << item.ivalue1 << m_position;
        result(PC_PlayPosMove, item.ivalue1);
        break;
    case PC_PlayPosMoveStop:
        resumePlay();
        soundOff();
        // The moves of a drag are still being shown when the slider is let go; only a clear taken after all of
        // them keeps their pictures off the tiles beside the new position's.
        clearTiles();
        movePlayPosition(item.ivalue1, ~quint64(0));
        m_position = positionNow();
        qCDebug(lcPlayer) << "PC_PlayPosMoveStop" << item.ivalue1;
        // The place reached, which the pictures show: the slider's handle goes there.
        result(PC_PlayPosMoveStop, m_position);
        break;
    case PC_ChangePlaySpeed:
        m_speed = int(qBound(qint64(0), item.ivalue1, qint64(kLastSpeed)));
        m_speedPublished.store(m_speed);
        resumePlay();
        qCDebug(lcPlayer) << "PC_ChangePlaySpeed" << item.ivalue1;
        result(PC_ChangePlaySpeed, m_speed);
        break;
    case PC_FileOpen:
        openFile(item);
        break;
    case PC_LAYOUT_1X1:
    case PC_LAYOUT_2X2:
    case PC_LAYOUT_3X3:
    case PC_LAYOUT_4X4:
        result(item.command, item.ivalue1);
        allAudioOff();
        soundOff();
        resumePlay();
        qCDebug(lcPlayer) << "PC_LAYOUT" << item.command;
        break;
    case PC_AudioUse: {
        const qint64 ch = item.ivalue1;
        if (ch < 0 || ch >= kChannels)
            break;
        allAudioOff();
        if (item.ivalue2 != 0)
            m_audio[ch].store(true);
        else
            soundOff();
        resumePlay(item.ivalue1);
        result(PC_AudioUse, m_audio[ch].load() ? 1 : 0);
        break;
    }
    default:
        break;
    }
}

void playThread::openFile(const PlayCommandItem &item)
{
    for (const QString &p : item.paths)
        qCDebug(lcPlayer) << "PC_FileOpen" << p;
    const int before = m_current.command;
    if (m_file) {
        allAudioOff();
        m_reader.Close(m_file);
        m_file = nullptr;
    }
    // The play list going on to the next file lets the end of this one be heard; any other open or a close
    // silences it at once.
    if (item.ivalue1 == 2)
        letSoundPlayOut();
    else
        soundOff();
    forgetPlace();
    m_decodedThrough.fill(-1);
    setCurrent(PC_FileOpen);
    m_headerSeconds.store(0);
    m_startMs.store(0);
    m_endMs.store(0);
    m_indexCount.store(0);
    m_trailerValue.store(0);
    {
        std::lock_guard lock(m_nameLock);
        m_fileName.clear();
        m_refused = Refused();
    }
    if (item.ivalue1 == 0)
        return;
    m_file = item.paths.isEmpty() ? nullptr : m_reader.Open(item.paths.first(), item.ivalue2);
    if (!m_file) {
        if (m_exit.load())
            return; // the player is closing: nothing is left to tell
        {
            std::lock_guard lock(m_nameLock);
            m_refused = {item.paths.value(0), item.paths.isEmpty() ? BackupFileReader::Refusal::Unreadable
                                                                   : m_reader.LastRefusal()};
        }
        result(PC_FileOpen, 0);
        return;
    }
    const BACKUP_FILE_HEADER header = m_reader.GetFileHeader(m_file);
    const BACKUP_FILE_TRAILER trailer = m_reader.GetFileTrailer(m_file);
    if (item.ivalue1 == 2)
        m_keepDecoders = header.sourceId == m_headerCopy.sourceId && trailer.ownPath != m_trailerCopy.ownPath;
    if (!m_keepDecoders) {
        m_codec.CloseAllDecoders();
        m_sequence.fill(0);
    }
    m_headerCopy = header;
    m_trailerCopy = trailer;
    m_fileEpoch = m_codec.TileEpoch();
    m_position = 0;
    m_startMs.store(m_reader.GetStartTimeMs(m_file));
    m_endMs.store(m_reader.GetEndTimeMs(m_file));
    m_indexCount.store(m_reader.GetIndexCount(m_file));
    m_trailerValue.store(trailer.channelCount);
    {
        std::lock_guard lock(m_nameLock);
        m_fileName = m_reader.GetFileName(m_file);
    }
    result(PC_FileOpen, before);
}

bool playThread::readNextFrame()
{
    const bool ok = m_reader.ReadNextRecord(m_file);
    publishHeader();
    return ok;
}

CPlayerCodecMgr::Deliver playThread::toTile(const BACKUP_FRAME_HEADER &h)
{
    if (!m_screen)
        return {};
    if (m_beforePicture)
        m_beforePicture(h.channel, frameTime(h));
    const int layout = m_screen->GetLayout();
    return [this, h, layout](const uchar *data, int w, int hgt) {
        m_tileFrames[h.channel] = tileFrameOf(h);
        m_screen->SetTileImage(layout, h.channel, w, hgt, data, h.width, h.height, int(h.seconds), h.milliseconds,
                               h.flags & kTimeSpecFlag);
    };
}

playThread::TileFrame playThread::tileFrameOf(const BACKUP_FRAME_HEADER &h)
{
    return {int(h.seconds), h.milliseconds, bool(h.flags & kTimeSpecFlag), h.width, h.height};
}

void playThread::keepOffPage(const BACKUP_FRAME_HEADER &h)
{
    m_codec.KeepLastPicture(h.channel, m_fileEpoch, [&] { m_tileFrames[h.channel] = tileFrameOf(h); });
}

int playThread::fileChannels() const
{
    const quint32 count = m_trailerValue.load();
    return count > 0 && count <= quint32(kChannels) ? int(count) : 16;
}

bool playThread::decodeVideo(const BACKUP_FRAME_HEADER &h, const uchar *payload, const QRect &tile, bool handOver)
{
    const bool better = m_screen && m_screen->GetZoomMode() >= 2;
    return m_codec.DecodeVideo(h.channel, payload, h.width, h.height, int(h.length), h.coding(), tile.width(),
                               tile.height(), h.gopPosition == 0, better,
                               handOver ? toTile(h) : CPlayerCodecMgr::Deliver(), m_fileEpoch);
}

bool playThread::redrawTile(int tile, int width, int height)
{
    if (!m_screen || tile < 0 || tile >= kChannels)
        return false;
    const int layout = m_screen->GetLayout();
    return m_codec.RedrawPicture(tile, width, height, [&](const uchar *data, int w, int h) {
        const TileFrame &f = m_tileFrames[tile];
        m_screen->SetTileImage(layout, tile, w, h, data, f.srcWidth, f.srcHeight, f.sec, f.msec, f.local);
    });
}

playThread::Shown playThread::showVideo(const BACKUP_FRAME_HEADER &h, bool keyFramesOnly, bool handOver, bool offPage)
{
    const int ch = h.channel;
    if (ch >= kChannels)
        return Shown::Hidden;
    int &counter = m_sequence[ch];
    if (h.gopPosition == 0) {
        counter = 0;
    } else if (keyFramesOnly || h.gopPosition != (counter & 0xFF)) {
        counter = 0;
        return Shown::OutOfSequence;
    }
    const QRect tile = m_screen ? m_screen->GetTileRect(ch) : QRect();
    if (tile.isEmpty() && !(offPage && m_screen && !handOver)) {
        counter = 0;
        return Shown::Hidden;
    }
    m_width[ch] = h.width;
    m_height[ch] = h.height;
    ++counter;
    const char *buffer = m_reader.GetFrameBuffer(m_file);
    // Off the page: decoded only, into no tile size.
    if (!buffer || !decodeVideo(h, reinterpret_cast<const uchar *>(buffer) + BackupFileReader::kPayloadOffset,
                                tile.isEmpty() ? QRect() : tile, handOver)) {
        counter = 0;
        return Shown::Refused;
    }
    return Shown::Done;
}

int playThread::decodeCurrentFrame(bool audioAllowed, bool keyFramesOnly)
{
    const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
    if (h.isVideo()) {
        if (h.channel >= kChannels || alreadyShown(h))
            return 1;
        if (!((m_channelMask.load() >> h.channel) & 1)) {
            m_sequence[h.channel] = 0;
            return 1;
        }
        qCDebug(lcPlayer) << "Decode Video Ch = " << h.channel << m_clock->nowMs() % 10000 << h.seconds
                          << h.milliseconds << h.gopPosition << h.length;
        switch (showVideo(h, keyFramesOnly, !(h.flags & kHiddenFrameFlag))) {
        case Shown::OutOfSequence: return -1;
        case Shown::Refused: return -2;
        default: return 1;
        }
    }
    if (h.isAudio() && audioAllowed && h.channel < kChannels)
        playAudio(h, m_reader.GetAudioBuffer(m_file), m_reader.GetAudioBufferSize(m_file));
    return 1;
}

void playThread::playAudio(const BACKUP_FRAME_HEADER &h, const char *payload, int bufferSize)
{
    const int ch = h.channel;
    bool created = false;
    if (!m_sound->isOpen()) {
        const BACKUP_AUDIO_INFO &a = m_trailerCopy.audio[ch];
        IPlayerSound::Format f;
        f.channels = a.channels;
        f.sampleBits = a.bitsPerSample & 0xFF;
        f.sampleRate = int(a.sampleRate & 0xFFFF);
        f.bufferBytes = a.bufferSize ? int(qMin<quint32>(a.bufferSize, 1 << 24)) : 10 * bufferSize;
        f.sampleType = a.sampleType;
        m_sound->open(f);
        created = true;
    }
    if (!m_audio[ch].load() || !((m_channelMask.load() >> ch) & 1) || m_speed != kNormalSpeed)
        return;
    const uchar *data = reinterpret_cast<const uchar *>(payload);
    const int length = int(h.length);
    if (!data || length <= 0)
        return;
    const int type = h.coding();
    const char *pcm = reinterpret_cast<const char *>(data);
    qint64 bytes = length;
    if (type >= 2 && type <= 7) {
        qCDebug(lcPlayer) << "Decode Audio Ch = " << ch << m_clock->nowMs() % 10000 << h.seconds << h.milliseconds
                          << length;
        bytes = m_codec.DecodeAudio(ch, m_pcm.data(), int(m_pcm.size() * 2), data, length, type);
        pcm = reinterpret_cast<const char *>(m_pcm.data());
    }
    if (bytes <= 0)
        return;
    for (int i = 0; i < (created ? 3 : 1); ++i)
        m_sound->write(pcm, bytes);
}

bool playThread::alreadyShown(const BACKUP_FRAME_HEADER &h) const
{
    return h.channel < kChannels && m_reader.GetFrameOffset(m_file) <= m_decodedThrough[h.channel];
}

void playThread::keepOffPagePictures()
{
    const qint64 here = m_reader.GetFrameOffset(m_file);
    if (!m_screen || here < 0)
        return;
    const quint64 mask = m_channelMask.load();
    const int tiles = fileChannels();
    const qint64 instant = frameTime(m_reader.GetFrameHeader(m_file));
    const auto near = m_reader.GetKeyFramesNear(m_file, instant, kInstantSpanMs);
    std::array<bool, kChannels> wanted{};
    qint64 from = here;
    for (int ch = 0; ch < tiles; ++ch) {
        const BackupFileReader::NearKey &k = near[size_t(ch)];
        wanted[size_t(ch)] = !(((mask >> ch) & 1) && !m_screen->GetTileRect(ch).isEmpty()) && k.offset >= 0
            && k.offset <= here;
        if (wanted[size_t(ch)]) {
            from = qMin(from, k.offset);
            m_sequence[size_t(ch)] = 0;
        }
    }
    if (from > here || !m_reader.LoadDataAt(m_file, from)) {
        m_reader.LoadDataAt(m_file, here);
        return;
    }
    std::array<std::optional<BACKUP_FRAME_HEADER>, kChannels> last{};
    bool interrupted = false;
    for (int i = 0; i < kInstantPasses; ++i) {
        const qint64 at = m_reader.GetFrameOffset(m_file);
        if (at < 0 || at > here)
            break;
        const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
        if (h.isVideo() && h.channel < kChannels && wanted[h.channel] && at >= near[h.channel].offset) {
            const Shown shown = showVideo(h, false, false, true);
            if (shown == Shown::Done)
                last[h.channel] = (h.flags & kHiddenFrameFlag) ? std::nullopt : std::optional(h);
            else if (shown == Shown::Refused)
                last[h.channel].reset();
        }
        // Play goes on, or another place is shown: these channels would start again at their next key frames.
        if (m_exit.load() || moveQueued(true)) {
            interrupted = true;
            break;
        }
        if (!m_reader.ReadNextRecord(m_file))
            break;
    }
    m_reader.LoadDataAt(m_file, here);
    publishHeader();
    for (int ch = 0; ch < kChannels && !interrupted; ++ch) {
        if (!last[size_t(ch)])
            continue;
        keepOffPage(*last[size_t(ch)]);
    }
}

playThread::Shown playThread::showEveryChannel()
{
    m_decodedThrough.fill(-1);
    const BACKUP_FRAME_HEADER key = m_reader.GetFrameHeader(m_file);
    const qint64 keyOffset = m_reader.GetFrameOffset(m_file);
    if (!key.isVideo() || keyOffset < 0)
        return Shown::Hidden;
    const quint64 mask = m_channelMask.load();
    // A paused place is shown on every tile a layout change brings onto the page, as on those there now.
    const bool paused = m_current.command != PC_ForwardPlay && m_current.command != PC_BackwardPlay;
    const int tiles = fileChannels();
    std::array<bool, kChannels> wanted{}, onPage{};
    for (int ch = 0; ch < kChannels && m_screen; ++ch) {
        onPage[size_t(ch)] = ((mask >> ch) & 1) && !m_screen->GetTileRect(ch).isEmpty();
        wanted[size_t(ch)] = onPage[size_t(ch)] || (paused && ch < tiles);
    }
    // Each channel from its own key frame of the instant or the one before it; a channel that begins only after
    // the instant (at the start of a file) brings the instant on to its first key frame.
    qint64 from = keyOffset, until = frameTime(key);
    const auto near = m_reader.GetKeyFramesNear(m_file, until, kInstantSpanMs);
    for (int ch = 0; ch < kChannels; ++ch) {
        const BackupFileReader::NearKey &k = near[size_t(ch)];
        if (!wanted[size_t(ch)] || k.offset < 0)
            continue;
        from = qMin(from, k.offset);
        until = qMax(until, k.ms);
    }
    if (from < keyOffset && !m_reader.LoadDataAt(m_file, from))
        m_reader.LoadDataAt(m_file, keyOffset);
    // The last picture each channel decoded that may be shown.
    std::array<std::optional<BACKUP_FRAME_HEADER>, kChannels> last{};
    Shown atKey = Shown::Hidden;
    // Play goes on after the last predicted frame decoded past the key frame (after the key frame itself when
    // there is none). What lies between is read again: sound, frames of channels not decoded here, and key frames
    // decoded here, which are passed over then.
    qint64 resumeAt = keyOffset;
    std::array<qint64, kChannels> decodedAt{};
    decodedAt.fill(-1);
    bool interrupted = false;
    for (int i = 0; i < kInstantPasses; ++i) {
        const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
        const qint64 at = m_reader.GetFrameOffset(m_file);
        if (at > keyOffset && frameTime(h) > until)
            break;
        if (h.isVideo() && h.channel < kChannels && wanted[h.channel]) {
            const Shown shown = showVideo(h, false, false, !onPage[h.channel]);
            if (at == keyOffset)
                atKey = shown;
            if (shown == Shown::Done) {
                last[h.channel] = (h.flags & kHiddenFrameFlag) ? std::nullopt : std::optional(h);
                decodedAt[h.channel] = at;
                if (h.gopPosition != 0 && at > resumeAt)
                    resumeAt = at;
            } else if (shown == Shown::Refused) {
                last[h.channel].reset();
            }
        }
        if (m_exit.load() || moveQueued()) {
            interrupted = true;
            break;
        }
        if (!m_reader.ReadNextRecord(m_file))
            break;
    }
    if (interrupted) {
        // The next command moves elsewhere (the slider is still being dragged): from here each channel would
        // start again at its next key frame.
        m_sequence.fill(0);
        m_reader.LoadDataAt(m_file, keyOffset);
        publishHeader();
        return atKey;
    }
    // Frames read again that were decoded here are passed over.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (decodedAt[size_t(ch)] > resumeAt)
            m_decodedThrough[size_t(ch)] = decodedAt[size_t(ch)];
    }
    m_reader.LoadDataAt(m_file, resumeAt);
    publishHeader();
    const bool better = m_screen && m_screen->GetZoomMode() >= 2;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!last[size_t(ch)])
            continue;
        const BACKUP_FRAME_HEADER &h = *last[size_t(ch)];
        if (!onPage[size_t(ch)]) {
            keepOffPage(h);
            continue;
        }
        const QRect tile = m_screen->GetTileRect(ch);
        m_codec.ShowLastPicture(ch, tile.width(), tile.height(), better, toTile(h), m_fileEpoch);
    }
    return atKey;
}

void playThread::moveFirst()
{
    forgetPlace();
    m_decodedThrough.fill(-1);
    if (!m_reader.LoadDataStart(m_file)) {
        publishHeader();
        return;
    }
    publishHeader();
    if (!m_reader.GetFrameHeader(m_file).isVideo())
        return;
    if (showEveryChannel() == Shown::Refused) {
        for (int i = 0; i < kFirstRetries && readNextFrame(); ++i) {
            if (decodeCurrentFrame(false, false) != -2)
                break;
        }
    }
}

void playThread::moveLast()
{
    forgetPlace();
    m_decodedThrough.fill(-1);
    const bool ok = m_reader.LoadDataLast(m_file);
    publishHeader();
    // Every channel starts again at the pictures of this place: none goes on from where it stood before.
    m_sequence.fill(0);
    if (ok && m_reader.GetFrameHeader(m_file).isVideo())
        showEveryChannel();
}

bool playThread::movePlayPosition(qint64 seconds, quint64 mask)
{
    const quint64 count = quint64(m_reader.GetIndexCount(m_file));
    if (count == 0)
        return false;
    // 64-bit arithmetic: seconds times entries overflows 32 bits on long files.
    const quint64 n = qMin(quint64(qMax<qint64>(0, seconds)) * count / quint64(getPlayDuration()), count - 1);
    forgetPlace();
    m_decodedThrough.fill(-1);
    // Every channel starts again at the pictures of this place: a predicted picture decoded onto the one a
    // channel showed before the move would show the old place under the new time.
    m_sequence.fill(0);
    const bool ok = m_reader.LoadDataPosition(m_file, quint32(n), mask);
    publishHeader();
    if (!ok)
        return false;
    if (m_reader.GetFrameHeader(m_file).isVideo())
        showEveryChannel();
    return true;
}

// Decodes the group of `target` from its key frame up to the target, showing only the target: the only
// way a predicted frame stepped to backwards comes out as forward play showed it.
bool playThread::stepBackForward(const BACKUP_FRAME_HEADER &target, const QRect &tile, bool handOver)
{
    const qint64 targetOffset = m_reader.GetFrameOffset(m_file);
    if (targetOffset < 0 || target.indexRef >= quint32(m_reader.GetIndexCount(m_file))
        || !m_reader.LoadDataIndex(m_file, target.indexRef))
        return false;
    BACKUP_FRAME_HEADER key = m_reader.GetVideoHeader(m_file);
    if (key.channel != target.channel || key.gopPosition != 0)
        return false;
    const uchar *buffer = reinterpret_cast<const uchar *>(m_reader.GetFrameBuffer(m_file));
    decodeVideo(key, buffer + BackupFileReader::kPayloadOffset, tile, false);
    for (int i = 0; i < kGroupWalk && m_reader.ReadNextRecord(m_file); ++i) {
        const qint64 at = m_reader.GetFrameOffset(m_file);
        const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
        if (h.isVideo() && h.channel == target.channel) {
            buffer = reinterpret_cast<const uchar *>(m_reader.GetFrameBuffer(m_file));
            const bool last = at >= targetOffset;
            const bool ok = decodeVideo(h, buffer + BackupFileReader::kPayloadOffset, tile, last && handOver);
            if (last)
                return ok;
        }
        if (at >= targetOffset)
            break;
    }
    return false;
}

bool playThread::LoadDataInfoPrev()
{
    forgetPlace();
    m_decodedThrough.fill(-1);
    const int step = m_reader.LoadDataPrev(m_file);
    publishHeader();
    if (step == BackupFileReader::PrevBeginning)
        return false;
    // The reader now stands before what the channels decoded last: play forward from here decodes none of them
    // onto the picture it showed, each starts again at its next key frame (the one stepped to below excepted).
    m_sequence.fill(0);
    const BACKUP_FRAME_HEADER h =
        step == BackupFileReader::PrevKeyFrame ? m_reader.GetVideoHeader(m_file) : m_reader.GetFrameHeader(m_file);
    if (!h.isVideo()) {
        qCDebug(lcPlayer) << "LoadDataInfoPrev Not Video";
        return true;
    }
    const int ch = h.channel;
    const QRect tile = ch < kChannels && m_screen ? m_screen->GetTileRect(ch) : QRect();
    if (tile.isEmpty())
        return true;
    m_width[ch] = h.width;
    m_height[ch] = h.height;
    const bool handOver = step != BackupFileReader::PrevKeyFrame && !(h.flags & kHiddenFrameFlag);
    bool ok = false;
    if (step == BackupFileReader::PrevRecord && h.gopPosition != 0 && stepBackForward(h, tile, handOver)) {
        ok = true;
        // Its group was decoded in order up to this record, where the reader stands.
        m_sequence[ch] = h.gopPosition + 1;
    } else {
        const char *buffer = m_reader.GetFrameBuffer(m_file);
        if (!buffer)
            return true;
        // Without the group's key frame at hand, feed the frame alone, renumbered so the decoder takes it.
        QByteArray payload(buffer + BackupFileReader::kPayloadOffset, qsizetype(h.length));
        uchar *p = reinterpret_cast<uchar *>(payload.data());
        if (h.coding() == 5) {
            if (h.flags & kSecondRewriteFlag)
                SliceNumberRewrite::SecondForm(p, int(payload.size()), m_rewriteB[ch]);
            else
                SliceNumberRewrite::FirstForm(p, int(payload.size()), m_rewriteA[ch]);
        }
        ok = decodeVideo(h, p, tile, handOver);
        if (ok && step == BackupFileReader::PrevRecord && h.gopPosition == 0)
            m_sequence[ch] = 1;
    }
    qCDebug(lcPlayer) << (ok ? (handOver ? "LoadDataInfoPrev decode success " : "LoadDataInfoPrev Not display")
                             : "LoadDataInfoPrev decode failed ");
    return true;
}

bool playThread::soundAtHand()
{
    SoundCursor &c = m_soundCursor;
    if (!c.pending && !c.ended) {
        const BackupFileReader::SoundRead r = m_reader.ReadSound(m_file, c.position, c.header, c.payload);
        c.ended = r == BackupFileReader::SoundRead::End;
        c.pending = r == BackupFileReader::SoundRead::Found;
    }
    return c.pending;
}

void playThread::feedSound(qint64 w0, qint64 f0, qint64 &lastW)
{
    SoundCursor &c = m_soundCursor;
    for (int i = 0; i < kSoundBurst && soundAtHand(); ++i) {
        const qint64 at = frameTime(c.header);
        if (at < m_soundFrom) {
            c.pending = false; // of a moment before play started here
            continue;
        }
        const qint64 w = ScaledWall(m_speed, m_clock->nowMs() - w0);
        const qint64 s = ScaledStream(m_speed, at - f0);
        if (w < s)
            return;
        c.pending = false;
        // Sound of a moment already passed (left behind a gap, or found too late) is not played late.
        if (w - s <= kSoundLateMs && c.header.channel < kChannels) {
            playAudio(c.header, c.payload.constData(), int(c.payload.size()) + BackupFileReader::kBufferSlack);
            lastW = w; // sound going on through a gap in the pictures keeps their pacing
            m_stoppedAt = qMax(m_stoppedAt, at);
        }
    }
}

void playThread::drainSound(bool started, qint64 w0, qint64 f0)
{
    SoundCursor &c = m_soundCursor;
    qint64 lastW = 0;
    while (!commandPending() && !c.ended) {
        if (!started && soundAtHand()) {
            if (frameTime(c.header) < m_soundFrom) {
                c.pending = false;
                continue;
            }
            // No picture set the pace: the first sound record does.
            started = true;
            w0 = m_clock->nowMs();
            f0 = frameTime(c.header);
            if (m_soundFrom < 0)
                m_soundFrom = f0;
        }
        if (started)
            feedSound(w0, f0, lastW);
        if (!c.pending)
            continue;
        if (ScaledStream(m_speed, frameTime(c.header) - f0) - ScaledWall(m_speed, m_clock->nowMs() - w0) > kGapMs)
            return;
        m_clock->sleepMs(1);
    }
}

void playThread::playForward()
{
    const bool audioAllowed = anyAudioFlag();
    // At normal speed, the only one with sound, sound is read apart from the pictures: a recorder may have sent
    // it seconds or a whole block after them, and it plays with them by its own time.
    const bool soundApart = audioAllowed && m_speed == kNormalSpeed;
    // Play that starts again where it stopped (after a pause, a change of speed or sound) goes on from that
    // moment: the sound before it was heard, or passed over silently at another speed, and is not played again.
    qint64 stoppedAt = m_stoppedAt;
    if (stoppedAt < 0 && soundApart) {
        // After a move, play starts at the picture moved to, and the sound of its moment is heard with it.
        const BACKUP_FRAME_HEADER here = m_reader.GetFrameHeader(m_file);
        const qint64 at = frameTime(here);
        if (here.isVideo() && at >= m_startMs.load() && at <= m_endMs.load())
            stoppedAt = at;
    }
    m_soundFrom = stoppedAt;
    SoundCursor &c = m_soundCursor;
    if (!soundApart) {
        c.ended = true;
        c.live = false;
    } else if (!c.live) {
        // From the first picture on, the sound written ahead of it (as it came) is read too; in the middle of the
        // file, from pictures some seconds back. A cursor still live goes on where it was: started again here it
        // would read again the sound lying after its pictures.
        const qint64 from = m_reader.GetFrameOffset(m_file);
        c.position = from > m_reader.GetFirstKeyOffset(m_file) ? from : 0;
        if (c.position > 0) {
            const qint64 back = frameTime(m_reader.GetFrameHeader(m_file)) - kSoundAheadMs;
            for (const BackupFileReader::NearKey &k : m_reader.GetKeyFramesNear(m_file, back, kSoundAheadMs)) {
                if (k.offset >= 0 && k.offset < c.position)
                    c.position = k.offset;
            }
        }
        c.pending = false;
        c.ended = false;
        c.live = true;
    }
    bool started = false, begun = false;
    qint64 w0 = 0, f0 = 0, lastW = 0;
    while (!commandPending()) {
        if (!readNextFrame()) {
            drainSound(started, w0, f0);
            result(PC_ForwardPlay, -1);
            return;
        }
        const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
        if (h.isVideo() && (h.flags & kHiddenFrameFlag) && decodeCurrentFrame(false, false) == 1)
            continue;
        // Sound read apart is the sound cursor's: the pictures do not wait for it.
        const bool passOver = soundApart && h.isAudio();
        // Nor does their pacing start at sound, which may lie seconds away from its moment.
        if (passOver && !started)
            continue;
        for (;;) {
            if (commandPending())
                return;
            const qint64 now = m_clock->nowMs();
            if (!started) {
                started = true;
                w0 = now;
                f0 = frameTime(h);
                if (!std::exchange(begun, true)) {
                    // With sound, the time left before the next picture when play stopped is kept: sound and
                    // pictures go on together from the moment they stopped at.
                    if (soundApart && stoppedAt >= 0)
                        f0 = qMin(f0, stoppedAt);
                    if (m_soundFrom < 0)
                        m_soundFrom = f0;
                }
                lastW = 0;
            }
            feedSound(w0, f0, lastW);
            if (passOver)
                break;
            const qint64 w = ScaledWall(m_speed, now - w0);
            const qint64 s = ScaledStream(m_speed, frameTime(h) - f0);
            if (w >= s) {
                decodeCurrentFrame(audioAllowed && !soundApart, qAbs(w - s) > kLateMs);
                m_stoppedAt = frameTime(h);
                const qint64 p = positionNow();
                if (p > m_position) {
                    m_position = p;
                    result(PC_ForwardPlay, m_position);
                }
                lastW = w;
                break;
            }
            if (h.isVideo()) {
                if (w - lastW > kGapMs)
                    started = false;
                else
                    m_clock->sleepMs(1);
            } else {
                m_clock->sleepMs(0);
            }
        }
    }
}

void playThread::playBackward()
{
    bool started = false;
    qint64 w0 = 0, f0 = 0, lastS = 0;
    while (!commandPending()) {
        const BACKUP_FRAME_HEADER h = m_reader.GetFrameHeader(m_file);
        const qint64 now = m_clock->nowMs();
        if (!started) {
            started = true;
            w0 = now;
            f0 = frameTime(h);
            lastS = 0;
        }
        const qint64 w = ScaledWall(m_speed, now - w0);
        const qint64 s = ScaledStream(m_speed, f0 - frameTime(h));
        if (w >= s) {
            if (!LoadDataInfoPrev()) {
                result(PC_BackwardPlay, -1);
                return;
            }
            const qint64 p = positionNow();
            if (p < m_position) {
                m_position = p;
                result(PC_BackwardPlay, m_position);
            }
            m_clock->sleepMs(0);
            lastS = s;
        } else if (s - lastS > kGapMs) {
            started = false;
        } else {
            m_clock->sleepMs(1);
        }
    }
    if (!m_exit.load())
        qCDebug(lcPlayer) << "PC_BackwardPlay";
}
