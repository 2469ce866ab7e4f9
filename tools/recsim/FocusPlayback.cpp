#include "tools/recsim/FocusPlayback.h"

#include "tools/recsim/FrameGrid.h"
#include "tools/recsim/FocusWire.h"

struct FocusPlayback::Channel {
    bool open = false;
    bool running = true;
    bool paced = false;   // until a play request the channel sends at the disk's rate
    bool keyOnly = false;
    int direction = 1;
    int rate = 1;         // recorded milliseconds per wall-clock millisecond while paced
    bool atEnd = false;
    qint64 fileStart = 0;
    qint64 position = 0;  // time of the next frame
    qint64 nextAudio = 0;
    qint64 anchorPosition = 0;
    qint64 anchorClock = 0;
    bool keyNext = true;
    quint32 frames = 0;
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<TestPicture> picture;
    ToneSource tone {700};
    ImaAdpcm ima;
};

FocusPlayback::FocusPlayback(const FocusProfile& profile, const FocusRecording& recording, const Media& media,
                             Writer write, Logger log, QObject* parent)
    : QObject(parent), m_profile(profile), m_recording(recording), m_media(media), m_write(std::move(write)),
      m_log(std::move(log))
{
    m_clock.start();
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &FocusPlayback::tick);
}

FocusPlayback::~FocusPlayback() = default;

void FocusPlayback::anchor(Channel& c)
{
    c.anchorPosition = c.position;
    c.anchorClock = m_clock.elapsed();
}

void FocusPlayback::startFile(int index, Channel& c, qint64 fileStart, qint64 position)
{
    c.fileStart = fileStart;
    c.position = position;
    c.nextAudio = position;
    c.atEnd = false;
    c.keyNext = true;
    FocusWire::StreamProperties p;
    p.fileStart = FocusRecording::localOf(fileStart);
    p.fileLengthMs = quint32(m_recording.fileLengthMs());
    p.fileName = QStringLiteral("CH%1_%2.dat").arg(index + 1, 2, 10, QLatin1Char('0'))
                     .arg(p.fileStart.toString(QStringLiteral("yyyyMMdd_HHmm"))).toLatin1();
    p.width = quint16(m_media.width);
    p.height = quint16(m_media.height);
    if (index < m_profile.audioChannels)
        p.audioGuid = m_profile.audio == FocusProfile::Audio::ImaAdpcm ? FocusWire::imaAdpcmGuid() : FocusWire::muLawGuid();
    m_write(FocusWire::properties(quint8(index), p));
    anchor(c);
    m_log(QStringLiteral("playback channel %1: file %2").arg(index).arg(QString::fromLatin1(p.fileName)));
}

bool FocusPlayback::open(int channel, qint64 positionMs, int directionMode)
{
    if (channel < 0 || channel >= std::min(kChannels, m_profile.cameras) || positionMs >= m_recording.end())
        return false;
    auto& slot = m_channels[std::size_t(channel)];
    if (!slot)
        slot = std::make_unique<Channel>();
    Channel& c = *slot;
    const bool running = c.running;
    c = Channel {};
    c.running = running;
    c.open = true;
    c.direction = directionMode == 3 ? -1 : 1;
    c.keyOnly = directionMode == 1 || directionMode == 3;
    const qint64 at = std::max(positionMs, m_recording.start());
    startFile(channel, c, m_recording.fileStartOf(at), at);
    if (!m_timer.isActive())
        m_timer.start();
    return true;
}

bool FocusPlayback::close(int channel)
{
    if (channel < 0 || channel >= kChannels || !m_channels[std::size_t(channel)])
        return false;
    m_channels[std::size_t(channel)]->open = false;
    return true;
}

bool FocusPlayback::setRunning(int channel, bool running)
{
    if (channel < 0 || channel >= kChannels)
        return false;
    auto& slot = m_channels[std::size_t(channel)];
    if (!slot)
        slot = std::make_unique<Channel>(); // a resume may come before the open
    slot->running = running;
    anchor(*slot);
    return true;
}

bool FocusPlayback::play(int channel, quint32 offsetMs, bool forward, bool keyOnly, bool fast)
{
    if (channel < 0 || channel >= kChannels || !m_channels[std::size_t(channel)] || !m_channels[std::size_t(channel)]->open)
        return false;
    Channel& c = *m_channels[std::size_t(channel)];
    c.position = std::clamp<qint64>(c.fileStart + offsetMs, c.fileStart, c.fileStart + m_recording.fileLengthMs() - 1);
    // The recorded pictures lie on the grid: play goes on from the first one at or past the position.
    if (!keyOnly) {
        const qint64 grid = forward ? FrameGrid::atOrAfter(c.position, m_media.fps)
                                    : FrameGrid::timeOf(FrameGrid::indexAtOrBefore(c.position, m_media.fps), m_media.fps);
        if (grid >= c.fileStart && grid < c.fileStart + m_recording.fileLengthMs())
            c.position = grid;
    }
    c.nextAudio = c.position;
    c.direction = forward ? 1 : -1;
    c.keyOnly = keyOnly;
    c.rate = fast ? m_media.fps : 1;
    c.paced = true;
    c.keyNext = true;
    c.atEnd = false;
    anchor(c);
    return true;
}

bool FocusPlayback::goTo(int channel, qint64 positionMs)
{
    if (channel < 0 || channel >= kChannels || !m_channels[std::size_t(channel)] || !m_channels[std::size_t(channel)]->open
        || !m_recording.recorded(positionMs))
        return false;
    Channel& c = *m_channels[std::size_t(channel)];
    const qint64 file = m_recording.fileStartOf(positionMs);
    if (file != c.fileStart)
        startFile(channel, c, file, positionMs);
    c.position = c.nextAudio = positionMs;
    c.keyNext = true;
    c.atEnd = false;
    anchor(c);
    return true;
}

bool FocusPlayback::nextFile(int channel)
{
    if (channel < 0 || channel >= kChannels || !m_channels[std::size_t(channel)] || !m_channels[std::size_t(channel)]->open)
        return false;
    Channel& c = *m_channels[std::size_t(channel)];
    const qint64 length = m_recording.fileLengthMs();
    const qint64 next = c.fileStart + c.direction * length;
    if (next < m_recording.start() || next >= m_recording.end()) {
        m_log(QStringLiteral("playback channel %1: no further file").arg(channel));
        return false;
    }
    startFile(channel, c, next, c.direction > 0 ? next : std::min(next + length, m_recording.end()) - 1);
    return true;
}

quint32 FocusPlayback::offsetOf(int channel) const
{
    if (channel < 0 || channel >= kChannels || !m_channels[std::size_t(channel)])
        return 0;
    const Channel& c = *m_channels[std::size_t(channel)];
    return quint32(std::max<qint64>(0, c.position - c.fileStart));
}

QByteArray FocusPlayback::encodeAudio(const FocusProfile& profile, ImaAdpcm& ima, const QByteArray& linear)
{
    if (profile.audio == FocusProfile::Audio::ImaAdpcm)
        return ima.encodeBlock(linear);
    QByteArray coded(linear.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < coded.size(); ++i)
        coded[i] = char(ToneSource::encodeMuLaw(qint16(quint16(quint8(linear[2 * i]) | quint8(linear[2 * i + 1]) << 8))));
    return coded;
}

void FocusPlayback::sendAudioUpTo(int index, Channel& c, qint64 upTo)
{
    if (index >= m_profile.audioChannels)
        return;
    const int samples = m_profile.audioSamplesPerUnit();
    const qint64 unitMs = qint64(samples) * 1000 / ToneSource::kSampleRate;
    for (; c.nextAudio <= upTo; c.nextAudio += unitMs) {
        const QByteArray coded = encodeAudio(m_profile, c.ima, c.tone.nextLinear(samples));
        m_write(FocusWire::mediaUnit(quint8(index), FocusWire::kAudioStream, false, quint32(c.nextAudio - c.fileStart), coded));
        if (dump)
            dump(index, true, coded);
    }
}

bool FocusPlayback::produce(int index, Channel& c)
{
    const qint64 fileEnd = std::min(c.fileStart + m_recording.fileLengthMs(), m_recording.end());
    if (c.position >= fileEnd || c.position < c.fileStart) {
        // A file's sound runs to its end, past its last picture.
        if (c.direction > 0 && !c.keyOnly)
            sendAudioUpTo(index, c, fileEnd - 1);
        c.atEnd = true;
        m_log(QStringLiteral("playback channel %1: end of file").arg(index));
        m_write(FocusWire::endOfFile(quint8(index)));
        return false;
    }
    if (!c.encoder) {
        QString error;
        c.encoder = std::make_unique<VideoEncoder>();
        c.picture = std::make_unique<TestPicture>(index, false);
        // Recorded files hold the recorder's bit rate. The client holds back only the pictures when it has too
        // many unread; with the few bytes of a bare test picture the recorder would run minutes ahead of it,
        // and the sound sent meanwhile would overrun the client's far smaller sound rings.
        c.encoder->holdBitRate();
        if (!c.encoder->open(m_media.width, m_media.height, m_media.fps, m_media.kbitPerSecond, &error)) {
            m_log(error);
            c.open = false;
            return false;
        }
    }
    c.picture->draw(c.encoder->picture(), c.position, c.frames++);
    VideoEncoder::Packet packet;
    // Backward, every picture stands alone: a key frame.
    if (!c.encoder->encode(c.keyNext || c.keyOnly || c.direction < 0, &packet)) {
        c.open = false;
        return false;
    }
    c.keyNext = false;
    m_write(FocusWire::mediaUnit(quint8(index), FocusWire::kVideoStream, packet.key, quint32(c.position - c.fileStart),
                                 packet.data));
    if (dump)
        dump(index, false, packet.data);
    if (c.keyOnly) {
        c.position += c.direction * 1000;
        return true;
    }
    if (c.direction < 0) {
        c.position = FrameGrid::previous(c.position, m_media.fps);
        return true;
    }
    sendAudioUpTo(index, c, c.position);
    c.position = FrameGrid::next(c.position, m_media.fps);
    return true;
}

void FocusPlayback::tick()
{
    // What the link may hold unsent. The client asks for a pause with a third of its picture ring still free;
    // whatever is queued here then still arrives, so the queue stays well below that.
    constexpr qint64 kFull = 256 * 1024;
    // Recorded milliseconds an unpaced channel sends per millisecond: faster than a client reads a backup, and
    // slow enough that what is on its way when the client asks for a pause still fits the client's ring.
    constexpr qint64 kDiskRate = 16;
    const qint64 now = m_clock.elapsed();
    bool any = false;
    for (int i = 0; i < kChannels; ++i) {
        Channel* c = m_channels[std::size_t(i)].get();
        if (!c || !c->open)
            continue;
        any = true;
        if (!c->running || c->atEnd)
            continue;
        for (int n = 0; n < 8; ++n) {
            if (m_write({}) > kFull)
                return;
            const qint64 rate = c->paced ? c->rate : kDiskRate;
            if (std::abs(c->position - c->anchorPosition) > rate * (now - c->anchorClock))
                break;
            if (!produce(i, *c))
                break;
        }
    }
    if (!any)
        m_timer.stop();
}
