/*
 * Generates video and tone for a number of cameras and feeds them to a block writer in time order.
 * After the checks and set-up, one loop merges two clocks, one for video frames and one for audio
 * blocks, and at each step stores one item per camera for the earlier clock. The store lambda
 * passes each frame to the writer and collects the paths of blocks that fill up. The writer must
 * be started before the loop and closed after it, and the last block's path is added at the end.
 */
#include "tools/recsim/BackupDemo.h"

#include "client/media/record/BackupFileWriter.h"
#include "client/media/record/BackupFrameInfo.h"
#include "client/media/record/BackupTarget.h"
#include "tools/recsim/VideoEncoder.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/ToneSource.h"

#include <QDateTime>
#include <QDir>

#include <memory>
#include <vector>

namespace {

constexpr int kAudioBlockMs = 40;
constexpr int kAudioBlockSamples = ToneSource::kSampleRate * kAudioBlockMs / 1000;
constexpr int kVideoCodecH264 = 2;
constexpr int kAudioUlaw = 3;

// Each camera has its own encoder, because the frames between key frames depend on the pictures
// that same encoder saw before.
struct Camera
{
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<TestPicture> picture;
    std::unique_ptr<ToneSource> tone;
    int sinceKey = 0;
};

} // namespace

QStringList BackupDemo::write(const QString &folder, int seconds, const CameraBank::Options &o, QString *error)
{
    if (seconds < 1 || seconds > 3600) {
        *error = QStringLiteral("seconds must be 1 to 3600");
        return {};
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return {};
    }
    std::vector<Camera> cameras(size_t(o.channels));
    for (int ch = 0; ch < o.channels; ++ch) {
        Camera &c = cameras[size_t(ch)];
        c.encoder = std::make_unique<VideoEncoder>();
        if (!c.encoder->open(o.width, o.height, o.fps, o.kbitPerSecond, error))
            return {};
        c.picture = std::make_unique<TestPicture>(ch, o.noise);
        // The tone's argument rises with the channel, giving 400, 550, 700 and so on, so the
        // cameras can be told apart by ear.
        c.tone = std::make_unique<ToneSource>(400 + 150 * ch);
    }

    BACKUP_TARGET target;
    target.folder = QString();
    target.baseName = QStringLiteral("DEMO");
    // The current time in milliseconds gives runs started at different moments different source
    // ids.
    target.sourceId = "{recsim-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "}";
    target.mode = BACKUP_TARGET::SingleBackup;
    target.driveCount = 1;
    target.driveMask = 1;
    target.channelCount = quint32(o.channels);
    target.driveRoots[0] = QDir(folder).absolutePath();
    BackupFileWriter writer;
    if (writer.Start(target, true) != BackupFileWriter::Written) {
        *error = QStringLiteral("the block writer cannot start in %1").arg(folder);
        return {};
    }

    // The start is cut to a whole second: at 10500 ms with 3 seconds asked, the backup runs from
    // 7000 to 10000 ms.
    const qint64 startMs = (QDateTime::currentMSecsSinceEpoch() / 1000 - seconds) * 1000;
    const qint64 endMs = startMs + qint64(seconds) * 1000;
    qint64 frame = 0;
    qint64 nextAudio = startMs;
    QStringList written;
    auto store = [&](BACKUP_FRAME_INFO &f, const QByteArray &payload) {
        f.length = quint32(payload.size());
        f.payload = payload.constData();
        const int result = writer.WriteFrame(f);
        // A full block still counts as a stored frame. Its path is noted at once, while the writer
        // still reports it as current.
        if (result == BackupFileWriter::BlockFull)
            written << writer.currentBlockPath();
        return result == BackupFileWriter::Written || result == BackupFileWriter::BlockFull;
    };
    for (;;) {
        // The time is derived from the frame number instead of adding a rounded step, so rounding
        // does not build up: at 30 fps the offsets are 0, 33, 66, 100.
        const qint64 videoMs = startMs + frame * 1000 / o.fps;
        if (videoMs >= endMs && nextAudio >= endMs)
            break;
        // Audio goes first on a tie, and takes the remaining turns once video has reached the end.
        // At 10 fps the order from the start is audio 0, video 0, audio 40, audio 80, video 100,
        // audio 120.
        const bool audioFirst = nextAudio <= videoMs || videoMs >= endMs;
        const qint64 at = audioFirst ? nextAudio : videoMs;
        for (int ch = 0; ch < o.channels; ++ch) {
            Camera &c = cameras[size_t(ch)];
            BACKUP_FRAME_INFO f;
            f.channel = quint16(ch);
            f.seconds = quint32(at / 1000);
            f.milliseconds = quint16(at % 1000);
            if (audioFirst) {
                f.kind = BACKUP_FRAME_INFO::Audio;
                f.coding = kAudioUlaw;
                f.audioChannels = 1;
                f.audioSampleType = 1;
                f.bitsPerSample = 16;
                f.sampleRate = ToneSource::kSampleRate;
                f.audioBufferSize = 6400;
                if (!store(f, c.tone->next(kAudioBlockSamples)))
                    return {};
                continue;
            }
            c.picture->draw(c.encoder->picture(), at, quint32(frame));
            VideoEncoder::Packet packet;
            // A key frame every second gives the player an index entry to seek to each second.
            if (!c.encoder->encode(frame % o.fps == 0, &packet) || packet.data.isEmpty()) {
                *error = QStringLiteral("encoding failed");
                return {};
            }
            // This counts from the key flag the encoder returned, not from the request, so a key
            // frame has position 0 and the ones after it 1, 2 and so on.
            c.sinceKey = packet.key ? 0 : c.sinceKey + 1;
            f.kind = BACKUP_FRAME_INFO::Video;
            f.coding = kVideoCodecH264;
            f.gopPosition = quint16(c.sinceKey);
            f.width = quint16(o.width);
            f.height = quint16(o.height);
            if (!store(f, packet.data)) {
                *error = QStringLiteral("writing the backup failed");
                return {};
            }
        }
        // The clock moves on after the channel loop, so all cameras share the same timestamp in a
        // step.
        if (audioFirst)
            nextAudio += kAudioBlockMs;
        else
            ++frame;
    }
    // The path is read before closing, and added below unless the last frame filled that block and
    // already listed it.
    const QString last = writer.currentBlockPath();
    if (writer.Close() != BackupFileWriter::Written) {
        *error = QStringLiteral("closing the backup failed");
        return {};
    }
    if (!written.contains(last))
        written << last;
    return written;
}
