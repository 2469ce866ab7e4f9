#include "tools/recsim/PellamSession.h"

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/FrameGrid.h"
#include "tools/recsim/G726Encoder.h"
#include "tools/recsim/RecorderState.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/ToneSource.h"
#include "tools/recsim/VideoEncoder.h"

#include <QDateTime>
#include <QTcpSocket>

#include <limits>

namespace {

const QByteArray kStreamHead = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";

QByteArray reply(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

// STARTTIME and ENDTIME: yymmddhhmmss of the recorder's clock, taken as UTC.
qint64 timeOf(const QString& text)
{
    if (text.size() != 12)
        return -1;
    const QDateTime t(QDate(2000 + text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt()),
                      QTime(text.mid(6, 2).toInt(), text.mid(8, 2).toInt(), text.mid(10, 2).toInt()), Qt::UTC);
    return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

// Play-state indexes the device reports in byte 13 of each frame: 0 paused, 1 to 8 forward and 17 to 24 backward
// (normal speed first, doubling per index), 9 a step forward and 25, its backward twin, a step backward.
constexpr int kPaused = 0;
constexpr int kForward = 1;
constexpr int kStepForward = 9;
constexpr int kBackward = 17;

// Speed factor of a play-state index: 1 to 8 forward, 17 to 24 backward, doubling per step.
int factorOf(int state)
{
    if (state >= 1 && state <= 8)
        return 1 << (state - 1);
    if (state >= 17 && state <= 24)
        return 1 << (state - 17);
    return 0;
}

}

struct PellamSession::PlaybackChannel {
    VideoEncoder encoder;
    std::unique_ptr<TestPicture> picture;
    quint32 frames = 0;
    bool open = false;
    // A range sent at once replays one recorded second (a key picture and the rest of its group), so that the
    // pictures go out as fast as a recorder reads them from its disk, not as fast as they can be encoded.
    std::vector<VideoEncoder::Packet> stored;
};

PellamSession::PellamSession(QTcpSocket* socket, int id, const PellamProfile& profile, PellamStreams& streams,
                             CameraBank& bank, RecorderState& state, QObject* parent)
    : SimSession(socket, id, profile, bank, state, parent), m_profile(profile), m_streams(streams)
{
    m_clock.start();
    m_playTimer.setInterval(10);
    connect(&m_playTimer, &QTimer::timeout, this, &PellamSession::playbackTick);
}

PellamSession::~PellamSession()
{
    if (m_streamId >= 0)
        m_streams.remove(m_streamId);
}

QByteArray PellamSession::oversizeHead() const
{
    QByteArray head = PellamWire::record(0, PellamWire::LiveVideo, {}).left(10);
    head[6] = char(0x7F);
    return head;
}

void PellamSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    for (;;) {
        HttpRequest request;
        const HttpRequest::Parse parsed = HttpRequest::take(m_inbox, &request);
        if (parsed == HttpRequest::Parse::Incomplete)
            return;
        if (parsed == HttpRequest::Parse::Bad) {
            write(reply("400 Bad Request", "bad request"));
            return close(QStringLiteral("not an HTTP request"));
        }
        handle(request);
        if (stalled() || !connected())
            return;
    }
}

void PellamSession::handle(const HttpRequest& r)
{
    if (r.path != "/cgi-bin/webapp.cgi") {
        write(reply("404 Not Found", "no such page"));
        return close(QStringLiteral("request for another page"));
    }
    bool ok = false;
    const int mode = r.intParam(QStringLiteral("MODE"), 10, &ok);
    // Credentials travel in the query: only the mode and the channels are logged.
    log(QStringLiteral("%1 MODE=%2 CH=%3").arg(QString::fromLatin1(r.method)).arg(mode).arg(r.params.value("CH")));
    if (!ok)
        return write(reply("400 Bad Request", "no mode"));
    if (m_role != Role::None && m_role != Role::Commands)
        return log(QStringLiteral("request on a stream connection ignored"));
    switch (mode) {
    case 0: case 9: return startStream(Role::LiveVideo, r);
    case 1: case 10: return startStream(Role::LiveAudio, r);
    case 2: return startStream(Role::PlaybackVideo, r);
    case 3: return startStream(Role::PlaybackAudio, r);
    case 5:
        m_role = Role::Commands;
        return handleCommand(r);
    case 7: {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        write(kStreamHead + PellamWire::recordList(m_profile.recordedFromSec, now, m_profile.cameras));
        socket()->disconnectFromHost(); // the list ends with the connection
        return;
    }
    default:
        write(reply("400 Bad Request", "unknown mode"));
    }
}

bool PellamSession::login(const HttpRequest& r)
{
    const QString user = r.params.value(QStringLiteral("ID"));
    const quint8 reason = user != m_profile.user ? 1 : r.params.value(QStringLiteral("PW")) != m_profile.password ? 2 : 0;
    log(QStringLiteral("login of \"%1\": %2").arg(user).arg(reason ? "refused" : "accepted"));
    if (reason) {
        write(kStreamHead + PellamWire::record(0, PellamWire::Refused, QByteArray(1, char(reason))));
        return false;
    }
    return true;
}

void PellamSession::startStream(Role role, const HttpRequest& r)
{
    if (!login(r))
        return;
    m_role = role;
    bool ok = false;
    m_channels = quint32(r.params.value(QStringLiteral("CH")).toUInt(&ok, 16)) & state().videoPresentMask();
    QStringList titles;
    for (int c = 0; c < m_profile.cameras; ++c)
        titles << QStringLiteral("CAMERA %1").arg(c + 1);
    const bool audio = role == Role::LiveAudio || role == Role::PlaybackAudio;
    // Audio streams carry the id of their video stream plus 100.
    if (audio) {
        m_streamId = r.intParam(QStringLiteral("CID"));
        m_streams.addAt(m_streamId, this);
    } else {
        m_streamId = m_streams.add(this);
    }
    write(kStreamHead + PellamWire::loginRecord(quint8(m_streamId), titles) + PellamWire::fillerRecord(quint8(m_streamId)));
    startFaults();
    switch (role) {
    case Role::LiveVideo:
        connect(&bank(), &CameraBank::videoFrame, this, &PellamSession::onVideo);
        return watch(m_channels, 0);
    case Role::LiveAudio:
        connect(&bank(), &CameraBank::audioBlock, this, &PellamSession::onAudio);
        return watch(0, m_channels);
    case Role::PlaybackVideo: {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        m_position = std::clamp(timeOf(r.params.value(QStringLiteral("STARTTIME"))), m_profile.recordedFromSec * 1000, now);
        const qint64 end = timeOf(r.params.value(QStringLiteral("ENDTIME")));
        m_end = end > 0 ? std::min(end, now) : 0;
        if (m_end && m_profile.backupCutSeconds > 0)
            m_cutAt = m_position + qint64(m_profile.backupCutSeconds) * 1000;
        if (m_end)
            m_streams.setRange(m_streamId, {m_position, m_cutAt ? std::min(m_cutAt, m_end) : m_end});
        m_playState = 1;
        m_anchorPosition = m_position;
        m_anchorClock = m_clock.elapsed();
        m_shownMs = 0;
        m_playTimer.start();
        return;
    }
    case Role::PlaybackAudio:
        return startPlaybackAudio();
    default:
        return;
    }
}

void PellamSession::startPlaybackAudio()
{
    const int videoId = m_streamId - 100;
    const PellamStreams::Range range = m_streams.range(videoId);
    if (range.endMs > 0 && m_profile.rangeAtOnce) {
        m_soundFromMs = range.fromMs;
        m_soundSamples = (range.endMs - range.fromMs) * ToneSource::kSampleRate / 1000;
        m_soundSent = 0;
        m_soundClock.start();
        m_playTimer.start();
        return;
    }
    PellamSession* video = m_streams.find(videoId);
    if (!video) {
        // The backup's pictures are sent and their stream is gone: no sound goes with them any more.
        if (range.endMs > 0)
            socket()->disconnectFromHost();
        return;
    }
    connect(video, &PellamSession::playedForward, this, &PellamSession::sendPlayedSound);
    // The audio stream comes up after its video stream, which may have sent seconds of a backup by then: their
    // sound comes first, so that the sound of the range starts with its first picture.
    for (const auto& [from, to] : video->joinSound())
        sendPlayedSound(from, to);
    // The backup's sound ends with its pictures: what was written goes out before the close.
    connect(video, &PellamSession::rangeSent, this, [this] { socket()->disconnectFromHost(); });
}

void PellamSession::rangeSoundTick()
{
    if (!connected() || stalled())
        return;
    // 40 ms records, each stamped with the time of its first sample; whole records within the range. G.726 at
    // 24 kbit/s codes 8 samples in 3 bytes, so a record of whole groups decodes on from the one before.
    const int samples = bank().options().audioBlockSamples;
    const qint64 due = m_profile.soundPace > 0
        ? m_soundClock.elapsed() * m_profile.soundPace * ToneSource::kSampleRate / 1000
        : std::numeric_limits<qint64>::max();
    QElapsedTimer busy;
    busy.start();
    while (backlog() < 2 * 1024 * 1024 && busy.elapsed() < 20 && m_soundSent < due) {
        if (m_soundSent + samples > m_soundSamples) {
            m_playTimer.stop();
            log(QStringLiteral("backup sound sent"));
            socket()->disconnectFromHost();
            return;
        }
        const qint64 at = m_soundFromMs + m_soundSent * 1000 / ToneSource::kSampleRate;
        for (int c = 0; c < std::min(16, m_profile.cameras); ++c) {
            if (!(m_channels & (1u << c)) || c >= m_profile.audioChannels)
                continue;
            const QByteArray block = codedSound(c, samples);
            if (block.isEmpty())
                return close(QStringLiteral("no G.726 encoder"));
            sendBlock(c, block, at, PellamWire::PlaybackAudio);
        }
        m_soundSent += samples;
    }
}

void PellamSession::handleCommand(const HttpRequest& r)
{
    const int op = r.intParam(QStringLiteral("OP"));
    const int cid = r.intParam(QStringLiteral("CID"));
    PellamSession* stream = m_streams.find(cid);
    switch (op) {
    case 3: {
        bool ok = false;
        const quint32 mask = r.params.value(QStringLiteral("CH")).toUInt(&ok, 16);
        log(QStringLiteral("stream %1 channels %2").arg(cid).arg(mask, 0, 16));
        if (stream && ok)
            stream->selectChannels(mask);
        break;
    }
    case 5:
        log(QStringLiteral("stop stream %1").arg(cid));
        if (stream)
            stream->close(QStringLiteral("stream stopped by command"));
        break;
    case 7:
        log(QStringLiteral("PTZ camera %1: %2").arg(r.params.value("CH"), r.params.value("REQ")));
        break;
    case 8:
        log(QStringLiteral("stream %1 transport %2").arg(cid).arg(r.params.value("REQ")));
        if (stream)
            stream->transport(r.intParam(QStringLiteral("REQ")));
        break;
    default:
        log(QStringLiteral("command OP=%1 not known").arg(op));
    }
    write(reply("200 OK", "OK\n"));
}

void PellamSession::selectChannels(quint32 mask)
{
    m_channels = mask & state().videoPresentMask();
    if (m_role == Role::LiveVideo)
        watch(m_channels, 0);
    else if (m_role == Role::LiveAudio)
        watch(0, m_channels);
}

void PellamSession::transport(int req)
{
    if (m_role != Role::PlaybackVideo)
        return;
    switch (req) {
    case 3: // next speed in the current direction
        if ((m_playState >= 1 && m_playState < 8) || (m_playState >= 17 && m_playState < 24))
            ++m_playState;
        break;
    case 4: m_playState = kForward; break;
    case 5: m_playState = kPaused; break;
    case 6: m_playState = kBackward; break;
    case 7: m_playState = kStepForward; m_stepPending = true; m_stepBackward = false; break;
    // A step backward is reported as a step, not as backward play: the device stays still after it. Some
    // recorders report it as backward play at normal speed instead (the profile's state).
    case 8: m_playState = m_profile.stepBackwardState; m_stepPending = true; m_stepBackward = true; break;
    default: return;
    }
    m_anchorPosition = m_position;
    m_anchorClock = m_clock.elapsed();
    // Tells the client it is paused, with the picture it shows: the one sent last.
    if (m_playState == kPaused)
        sendPlaybackFrame(m_shownMs > 0 ? m_shownMs : m_position, true);
}

PellamWire::Frame PellamSession::frameOf(int channel, qint64 ms, bool key) const
{
    PellamWire::Frame f;
    f.sizeCode = PellamWire::sizeCodeOf(bank().options().width, bank().options().height);
    f.motion = state().motionMask() & (1u << channel);
    f.sensor = state().sensorMask() & (1u << channel);
    f.deviceType = m_profile.deviceType;
    f.videoLoss = m_profile.videoLossMask;
    f.type = key ? PellamWire::KeyFrame : PellamWire::InterFrame;
    f.timeMs = ms;
    f.channel = channel;
    f.playState = quint8(m_playState);
    return f;
}

void PellamSession::onVideo(int channel, const QByteArray& data, bool key, qint64 ms)
{
    if (!takeVideo(channel, key))
        return;
    write(PellamWire::record(quint8(m_streamId), PellamWire::LiveVideo, PellamWire::mediaPayload(frameOf(channel, ms, key), data)));
    if (QFile* file = dumpFile(channel, m_profile.deviceType >= 12 ? "h264" : "m4v"))
        file->write(data);
}

void PellamSession::onAudio(int channel, const QByteArray& data, qint64 ms)
{
    if (stalled() || !(audioMask() & (1u << channel)) || channel >= m_profile.audioChannels)
        return;
    // The cameras' tone, the same as the bank's, from the session's own source, coded ahead (see m_soundCode).
    sendAudio(channel, int(data.size() / 2), ms, PellamWire::LiveAudio);
}

G726Encoder& PellamSession::encoderOf(int channel)
{
    auto& encoder = m_g726[std::size_t(channel)];
    if (!encoder) {
        encoder = std::make_unique<G726Encoder>();
        if (!encoder->open())
            log(QStringLiteral("no G.726 encoder in this libavcodec"));
    }
    return *encoder;
}

QByteArray PellamSession::codedSound(int channel, int samples)
{
    // At 24 kbit/s and 8000 Hz each sample takes three bits, 8 samples 3 bytes: any whole number of 8 samples can
    // be cut from what the encoder gave, and the next cut decodes on from it.
    const qsizetype bytes = qsizetype(samples) / 8 * 3;
    QByteArray& code = m_soundCode[std::size_t(channel)];
    G726Encoder& encoder = encoderOf(channel);
    while (code.size() < bytes) {
        const QByteArray more = encoder.encode(m_tones[std::size_t(channel)].nextLinear(std::max(samples, encoder.frameSamples())));
        if (more.isEmpty())
            return {};
        code += more;
    }
    const QByteArray block = code.left(bytes);
    code.remove(0, bytes);
    return block;
}

void PellamSession::sendAudio(int channel, int samples, qint64 ms, quint8 type)
{
    const QByteArray block = codedSound(channel, samples);
    if (!block.isEmpty())
        sendBlock(channel, block, ms, type);
}

void PellamSession::sendPlayedSound(qint64 fromMs, qint64 toMs)
{
    for (int c = 0; c < std::min(16, m_profile.audioChannels); ++c)
        if (m_channels & (1u << c))
            sendAudio(c, int((toMs - fromMs) * ToneSource::kSampleRate / 1000), fromMs, PellamWire::PlaybackAudio);
}

QList<QPair<qint64, qint64>> PellamSession::joinSound()
{
    m_soundJoined = true;
    return std::exchange(m_unheard, {});
}

void PellamSession::played(qint64 fromMs, qint64 toMs)
{
    // What waits for an audio stream is bounded (ten minutes of pictures at 30 a second).
    constexpr qsizetype kMaxUnheard = 18000;
    if (!m_soundJoined && m_unheard.size() < kMaxUnheard)
        m_unheard.append({fromMs, toMs});
    emit playedForward(fromMs, toMs);
}

void PellamSession::sendBlock(int channel, const QByteArray& block, qint64 ms, quint8 type)
{
    PellamWire::Frame f = frameOf(channel, ms, false);
    f.type = PellamWire::AudioFrame;
    write(PellamWire::record(quint8(m_streamId), type, PellamWire::mediaPayload(f, block)));
    if (QFile* file = dumpFile(channel, "g726"))
        file->write(block);
}

void PellamSession::sendPlaybackFrame(qint64 at, bool keyOnly)
{
    const CameraBank::Options& o = bank().options();
    for (int c = 0; c < std::min(16, m_profile.cameras); ++c) {
        if (!(m_channels & (1u << c)))
            continue;
        auto& slot = m_playback[std::size_t(c)];
        if (!slot) {
            slot = std::make_unique<PlaybackChannel>();
            slot->picture = std::make_unique<TestPicture>(c, false);
            QString error;
            const auto codec = m_profile.deviceType >= 12 ? VideoEncoder::Codec::H264 : VideoEncoder::Codec::Mpeg4;
            slot->open = slot->encoder.open(o.width, o.height, o.fps, o.kbitPerSecond, &error, codec);
            if (!slot->open)
                log(error);
        }
        if (!slot->open)
            continue;
        if (m_end && m_profile.rangeAtOnce) {
            if (slot->stored.empty()) {
                for (int n = 0; n < o.fps; ++n) {
                    slot->picture->draw(slot->encoder.picture(), at + qint64(n) * 1000 / o.fps, quint32(n));
                    VideoEncoder::Packet packet;
                    if (!slot->encoder.encode(n == 0, &packet))
                        break;
                    slot->stored.push_back(std::move(packet));
                }
                if (slot->stored.empty())
                    continue;
            }
            const VideoEncoder::Packet& packet = slot->stored[slot->frames++ % slot->stored.size()];
            write(PellamWire::record(quint8(m_streamId), PellamWire::PlaybackVideo,
                                     PellamWire::mediaPayload(frameOf(c, at, packet.key), packet.data)));
            continue;
        }
        slot->picture->draw(slot->encoder.picture(), at, slot->frames++);
        VideoEncoder::Packet packet;
        if (!slot->encoder.encode(keyOnly || slot->frames == 1, &packet))
            continue;
        write(PellamWire::record(quint8(m_streamId), PellamWire::PlaybackVideo,
                                 PellamWire::mediaPayload(frameOf(c, at, packet.key), packet.data)));
    }
}

void PellamSession::playbackTick()
{
    if (m_role == Role::PlaybackAudio)
        return rangeSoundTick();
    if (!connected() || stalled())
        return;
    const int fps = bank().options().fps;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_end) { // a backup: as fast as the link takes it, then the connection closes
        QElapsedTimer busy;
        busy.start();
        for (int n = 0; (m_profile.rangeAtOnce ? busy.elapsed() < 20 : n < 8) && backlog() < 2 * 1024 * 1024; ++n) {
            if (m_position >= m_end || (m_cutAt && m_position >= m_cutAt)) {
                m_playTimer.stop();
                log(QStringLiteral("backup %1").arg(m_position >= m_end ? "complete" : "cut short"));
                socket()->disconnectFromHost();
                emit rangeSent();
                return;
            }
            if (m_profile.rangeAtOnce && m_profile.picturePace > 0
                && m_position - m_anchorPosition > (m_clock.elapsed() - m_anchorClock) * m_profile.picturePace)
                return;
            const qint64 next = FrameGrid::next(m_position, fps);
            sendPlaybackFrame(m_position, false);
            played(m_position, next);
            m_position = next;
        }
        return;
    }
    const int factor = factorOf(m_playState);
    if (m_stepPending) {
        m_stepPending = false;
        // A step goes from the picture sent last (the one the client shows), not from where play would go on.
        const bool back = m_stepBackward;
        const qint64 from = m_shownMs > 0 ? m_shownMs : m_position;
        const qint64 at = back ? FrameGrid::previous(from, fps) : FrameGrid::next(from, fps);
        if (at >= m_profile.recordedFromSec * 1000 && at < now) {
            sendPlaybackFrame(at, true);
            m_shownMs = at;
            m_position = back ? at : FrameGrid::next(at, fps);
        }
        m_playState = kPaused; // a step ends paused
        return;
    }
    if (!factor || backlog() > 2 * 1024 * 1024)
        return;
    const bool backward = m_playState >= 17;
    const bool keyOnly = backward || factor > 2;
    for (int n = 0; n < 8; ++n) {
        const qint64 due = qint64(factor) * (m_clock.elapsed() - m_anchorClock);
        if (std::abs(m_position - m_anchorPosition) > due)
            return;
        if (m_position >= now || m_position < m_profile.recordedFromSec * 1000)
            return m_playTimer.stop();
        sendPlaybackFrame(m_position, keyOnly);
        m_shownMs = m_position;
        const qint64 next = keyOnly ? m_position + (backward ? -1000 : 1000) : FrameGrid::next(m_position, fps);
        if (!keyOnly)
            played(m_position, next);
        m_position = next;
    }
}
