/*
 * Turns elapsed time into numbered pictures and sound blocks and emits them for the watched
 * channels. watchVideo() and watchAudio() only change counts, and tick() does the work: it finds
 * how many units are due, stamps each from its number and calls produceVideo() or the channel's
 * tone. Encoders are opened at the first picture a channel has to deliver. The two tick counters
 * advance without watchers too, so a late watcher joins the running time line.
 */
#include "tools/recsim/CameraBank.h"

#include "tools/recsim/FrameGrid.h"

#include <QDateTime>

#include <algorithm>

CameraBank::CameraBank(const Options& options, QObject* parent)
    : QObject(parent), m_options(options), m_channels(std::size_t(options.channels))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // Shorter than a picture's interval at 30 fps (33 ms). The rate itself comes from the clock in
    // tick(), not from this interval.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &CameraBank::tick);
    m_startMs = QDateTime::currentMSecsSinceEpoch();
    m_clock.start();
    m_timer.start();
}

CameraBank::~CameraBank() = default;

// A positive delta adds watchers and asks for a key frame, a negative one takes them away. The
// count stops at zero, and a channel number outside the bank is ignored.
void CameraBank::watchVideo(int channel, int delta)
{
    if (channel < 0 || channel >= int(m_channels.size()))
        return;
    Channel& c = m_channels[std::size_t(channel)];
    c.videoWatchers = std::max(0, c.videoWatchers + delta);
    if (delta > 0)
        c.keyWanted = true;
}

void CameraBank::watchAudio(int channel, int delta)
{
    if (channel < 0 || channel >= int(m_channels.size()))
        return;
    Channel& c = m_channels[std::size_t(channel)];
    c.audioWatchers = std::max(0, c.audioWatchers + delta);
}

qint64 CameraBank::nextUnitMs() const
{
    // Both counters hold the number of the next unit to send, so the earlier of their two times is
    // the bound.
    return m_startMs + std::min(FrameGrid::timeOf(m_videoTicks, m_options.fps),
                                m_audioTicks * m_options.audioBlockSamples * 1000 / ToneSource::kSampleRate);
}

bool CameraBank::openEncoder(int index, Channel& channel)
{
    QString error;
    channel.encoder = std::make_unique<VideoEncoder>();
    channel.picture = std::make_unique<TestPicture>(index, m_options.noise);
    if (!channel.encoder->open(m_options.width, m_options.height, m_options.fps, m_options.kbitPerSecond, &error, m_options.codec)) {
        emit failed(error);
        return false;
    }
    if (!m_options.loop)
        return true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // One second of pictures, with a key frame forced on the first only, so that the group can
    // repeat from its start.
    for (int i = 0; i < m_options.fps; ++i) {
        VideoEncoder::Packet packet;
        channel.picture->draw(channel.encoder->picture(), now + i * 1000 / m_options.fps, quint32(i));
        if (!channel.encoder->encode(i == 0, &packet))
            return false;
        channel.loopPackets.push_back(std::move(packet));
    }
    return true;
}

bool CameraBank::produceVideo(int index, Channel& channel, qint64 now)
{
    if (!channel.encoder && !openEncoder(index, channel))
        return false;
    const quint32 number = channel.frameNumber++;
    if (m_options.loop) {
        const std::size_t n = channel.loopPackets.size();
        std::size_t at = number % n;
        if (channel.keyWanted) { // start the newcomer at the group's key frame
            at = 0;
            // Packet 0 goes out now, so the next call continues with packet 1. The other watchers
            // of the channel see the group start over as well.
            channel.frameNumber = 1;
        }
        // Cleared before the signal, so a request made by a slot during the emit is kept for the
        // next picture.
        channel.keyWanted = false;
        emit videoFrame(index, channel.loopPackets[at].data, at == 0, now);
        return true;
    }
    VideoEncoder::Packet packet;
    channel.picture->draw(channel.encoder->picture(), now, number);
    if (!channel.encoder->encode(channel.keyWanted, &packet))
        return false;
    channel.keyWanted = false;
    emit videoFrame(index, packet.data, packet.key, now);
    return true;
}

void CameraBank::tick()
{
    // Picture 0 is due at time zero, hence the added one below: at 30 fps, 100 ms gives 4, which
    // means pictures 0 to 3.
    const qint64 elapsed = m_clock.elapsed();
    // Catch up by whole ticks so the rate holds even when a timer event comes late.
    const qint64 videoDue = elapsed * m_options.fps / 1000 + 1;
    if (videoDue - m_videoTicks > m_options.fps)
        m_videoTicks = videoDue - 1; // far behind: drop what is late rather than burst
    for (; m_videoTicks < videoDue; ++m_videoTicks) {
        const qint64 at = m_startMs + FrameGrid::timeOf(m_videoTicks, m_options.fps);
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            Channel& c = m_channels[i];
            if (c.videoWatchers > 0 && !produceVideo(int(i), c, at)) {
                // Stops further attempts on this channel until watchVideo() adds a watcher again.
                c.videoWatchers = 0;
                emit failed(QStringLiteral("Channel %1: the encoder stopped").arg(i + 1));
            }
        }
    }
    // A block goes out once its last sample is due.
    const qint64 audioDue = elapsed * ToneSource::kSampleRate / m_options.audioBlockSamples / 1000;
    // More than 25 blocks behind, the late ones are skipped and only the newest due block goes
    // out. Its number still counts the skipped ones, so its time stamp stays right.
    if (audioDue - m_audioTicks > 25)
        m_audioTicks = audioDue - 1;
    for (; m_audioTicks < audioDue; ++m_audioTicks) {
        const qint64 at = m_startMs + m_audioTicks * m_options.audioBlockSamples * 1000 / ToneSource::kSampleRate;
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            Channel& c = m_channels[i];
            if (c.audioWatchers > 0)
                emit audioBlock(int(i), m_options.linearAudio ? c.tone.nextLinear(m_options.audioBlockSamples)
                                                              : c.tone.next(m_options.audioBlockSamples), at);
        }
    }
}
