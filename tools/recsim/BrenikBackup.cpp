/*
 * Answers requests about recorded seconds with data generated when asked. A client goes through
 * three steps: timeQuery() gives the place of a second's header list, ssfData() with that place
 * returns the list, and ssfData() with a place from one of its records returns that frame's data.
 * Places are tagged numbers that carry the channel, and for frames also an index. Lists and frame
 * data both come from secondOf(), whose cache keeps the sizes in a list in step with the data sent
 * later.
 */
#include "tools/recsim/BrenikBackup.h"

#include "tools/recsim/BrenikVideo.h"
#include "tools/recsim/BrenikWire.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/VideoEncoder.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <QDate>
#include <QDateTime>

namespace {

constexpr int kRecord = 336;
constexpr quint32 kListTag = 0x00A00000;
constexpr quint32 kFrameTag = 0x00B00000;
constexpr int kMaxCached = 256;

// These readers give 0 for a field beyond the end, so a short request is treated as having zeros
// there.
quint32 backupLe32(const QByteArray& f, int at)
{
    return at + 4 <= f.size() ? WireReader(f.constData(), Endian::Little).u32(at) : 0;
}

quint16 le16(const QByteArray& f, int at)
{
    return at + 2 <= f.size() ? WireReader(f.constData(), Endian::Little).u16(at) : 0;
}

quint8 backupByteOf(const QByteArray& f, int at)
{
    return at < f.size() ? quint8(f[at]) : 0;
}

// The second the request names: its day (yyyymmdd) and (seconds of the day + 32) x 16, in local time.
qint64 askedSecond(const QByteArray& request)
{
    const quint32 day = backupLe32(request, 20);
    const QDate date(int(day / 10000), int(day / 100 % 100), int(day % 100));
    // For 01:00:00 the field holds (3600 + 32) x 16 = 58112, which comes back as 3600. A field
    // below 512 turns negative and is refused.
    const qint64 ofDay = qint64(backupLe32(request, 28) / 16) - 32;
    // The -1 needs no check by the caller, because recorded() rejects it for every start time.
    if (!date.isValid() || ofDay < 0 || ofDay >= 86400)
        return -1;
    return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch() + ofDay;
}

}

BrenikBackup::BrenikBackup(const Options& options, Logger log)
    : m_options(options), m_log(std::move(log)), m_sound(options.modelCode)
{
}

bool BrenikBackup::recorded(qint64 second) const
{
    // The 999 ms allowance lets in the second that recording began in: with a start at 5400 ms,
    // second 5 counts and second 4 does not. The current second counts as soon as it begins.
    return m_options.recordedFromMs > 0 && second * 1000 >= m_options.recordedFromMs - 999
        && second * 1000 <= QDateTime::currentMSecsSinceEpoch();
}

bool BrenikBackup::isTimeQuery(const QByteArray& request)
{
    return backupByteOf(request, 16) == 18 && backupLe32(request, 32) == 16;
}

QList<BrenikBackup::Frame> BrenikBackup::soundOf(qint64 second) const
{
    QList<Frame> sound;
    const qint64 from = second * 1000;
    // A block belongs to the second in which it starts, even if it sounds on into the next, so no
    // block is listed twice.
    for (qint64 k = m_sound.blockAt(from); m_sound.timeOf(k) < from + 1000; ++k)
        sound.append(Frame {int(m_sound.timeOf(k) - from), false, m_sound.record(k)});
    return sound;
}

quint64 BrenikBackup::bytesUpTo(int channel, qint64 second) const
{
    // Both ends are counted: from 5400 ms up to second 7 makes 3 seconds. recorded() must hold for
    // the second, or the unsigned count could wrap.
    const quint64 seconds = quint64(second - m_options.recordedFromMs / 1000 + 1);
    if (channel == m_options.channels)
        return seconds * quint64(m_sound.recordBytes()) * BrenikSound::kSampleRate / quint64(m_sound.blockSamples());
    // This is the nominal rate, not the sum of encoded sizes: 400 kbit is 50000 bytes a second.
    // The sound formula multiplies before dividing to keep the fraction.
    return seconds * quint64(m_options.kbitPerSecond) * 125;
}

// Encodes two seconds as one group with a fresh encoder and a key frame requested at the start, so
// the result does not depend on which seconds were asked for before. If the encoder fails midway,
// the group is just shorter.
QList<BrenikBackup::Frame> BrenikBackup::encodeGroup(int channel, qint64 firstSecond)
{
    QList<Frame> frames;
    VideoEncoder encoder;
    TestPicture picture(channel, m_options.noise);
    QString error;
    if (!encoder.open(m_options.width, m_options.height, m_options.fps, m_options.kbitPerSecond, &error)) {
        m_log(QStringLiteral("cannot encode: %1").arg(error));
        return frames;
    }
    for (int i = 0; i < 2 * m_options.fps; ++i) {
        // At 10 fps, frame 13 falls in the second after firstSecond, at 300 ms.
        const int ms = int(qint64(i % m_options.fps) * 1000 / m_options.fps);
        picture.draw(encoder.picture(), (firstSecond + i / m_options.fps) * 1000 + ms, quint32(i));
        VideoEncoder::Packet packet;
        if (!encoder.encode(i == 0, &packet))
            break;
        frames.append(Frame {ms, i == 0, BrenikVideo::withSei(packet.data)});
    }
    return frames;
}

// The reference points into the cache, so a later call that has to fill in a missing second can
// make it invalid.
const QList<BrenikBackup::Frame>& BrenikBackup::secondOf(int channel, qint64 second)
{
    const QPair<int, qint64> key(channel, second);
    auto it = m_seconds.find(key);
    if (it != m_seconds.end())
        return *it;
    // The whole cache is dropped at once. As a miss adds at most two entries after this check, it
    // holds no more than 258.
    if (m_seconds.size() > kMaxCached)
        m_seconds.clear();
    if (channel == m_options.channels)
        return *m_seconds.insert(key, soundOf(second));
    // Video is made in pairs starting at an even second: asking for 7 encodes 6 and 7 and stores
    // both, since the frames of 7 depend on the key frame in 6.
    const qint64 first = second - (second & 1);
    const QList<Frame> group = encodeGroup(channel, first);
    const int fps = m_options.fps;
    m_seconds.insert(QPair<int, qint64>(channel, first), group.mid(0, fps));
    m_seconds.insert(QPair<int, qint64>(channel, first + 1), group.mid(fps));
    // Looked up again after both inserts, because the second one may move what the first one
    // stored.
    return *m_seconds.find(key);
}

QByteArray BrenikBackup::timeQuery(const QByteArray& request)
{
    const int unit = backupByteOf(request, 17);
    const int channel = backupByteOf(request, 19);
    const qint64 second = askedSecond(request);
    QByteArray payload(16 + 16, '\0');
    WireWriter w(payload.data(), Endian::Little);
    w.u32(0, backupLe32(request, 12)); // unit and highest channel, as asked
    w.u8(4, 18);
    w.u8(5, quint8(channel));
    // Any other unit, channel or time leaves the last 16 bytes zero; the reply is still sent, with
    // an empty entry.
    if (unit == 0 && channel <= m_options.channels && recorded(second)) {
        const quint64 bytes = bytesUpTo(channel, second);
        w.u32(16, quint32(bytes));
        w.u32(20, quint32(bytes >> 32));
        w.u32(24, quint32(second));
        w.u32(28, kListTag | quint32(channel));
    }
    return BrenikWire::frame(BrenikWire::ResInfoFile, payload);
}

QByteArray BrenikBackup::headerList(int channel, qint64 second)
{
    const QList<Frame>& frames = secondOf(channel, second);
    // This second call cannot disturb the frames reference: both seconds of a pair are cached and
    // cleared together, so it is a plain hit.
    const QList<Frame>& group = channel == m_options.channels ? frames : secondOf(channel, second - (second & 1));
    const QByteArray key = group.isEmpty() ? QByteArray() : group.first().data;
    QByteArray list;
    for (int i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        QByteArray r(kRecord, '\0');
        WireWriter w(r.data(), Endian::Little);
        w.u32(0, 0x1FF);
        w.u8(4, quint8(channel));
        const quint32 size = quint32(f.data.size());
        // The size is stored shifted left by one bit over three bytes: 300 becomes 600, written as
        // 88, 2, 0. It has to stay below 2^23 to fit.
        w.u8(5, quint8(size << 1));
        w.u8(6, quint8(size >> 7));
        w.u8(7, quint8(size >> 15));
        w.u32(12, quint32(second));
        w.u8(16, quint8((channel == m_options.channels ? 3 : f.key ? 1 : 0) << 1));
        w.u16(18, quint16(f.ms));
        w.u32(20, quint32(second));
        // ssfData() takes this place apart again: channel 2, frame 5 gives 0x00B00205. The index
        // has one byte, which limits a second to 256 frames.
        w.u32(24, kFrameTag | quint32(channel) << 8 | quint32(i));
        // Video records also name the key frame they depend on, by second, place and size. For
        // second 7 that is frame 0 of second 6, so the index bits stay zero. Sound records leave
        // these fields zero.
        if (channel < m_options.channels) {
            const qint64 keySecond = second - (second & 1);
            w.u32(28, quint32(keySecond));
            w.u32(32, kFrameTag | quint32(channel) << 8);
            w.u8(36, quint8(key.size()));
            w.u8(37, quint8(key.size() >> 8));
            w.u8(38, quint8(key.size() >> 16));
        }
        list += r;
    }
    return list;
}

QByteArray BrenikBackup::ssfData(const QByteArray& request, bool* isData)
{
    *isData = false;
    const int channel = int(backupLe32(request, 12));
    const qint64 second = backupLe32(request, 20);
    const quint32 place = backupLe32(request, 24);
    if (channel < 0 || channel > m_options.channels || !recorded(second))
        return {};
    QByteArray payload = request.mid(12, 24); // the reply repeats what was asked
    if (place == (kListTag | quint32(channel))) {
        // The request names how many bytes of the list to read (bytes 17-19); the records past them stay unread.
        const int asked =
            int(backupByteOf(request, 17) | backupByteOf(request, 18) << 8 | backupByteOf(request, 19) << 16);
        const QByteArray list = headerList(channel, second);
        if (list.size() > asked)
            m_log(QStringLiteral("header list of channel %1 at %2: %3 records, %4 asked for")
                      .arg(channel).arg(second).arg(list.size() / kRecord).arg(asked / kRecord));
        // Cut to whole records: 1000 bytes asked for gives 672, or two records.
        return BrenikWire::frame(BrenikWire::ResSsfData2, payload + list.left(asked - asked % kRecord));
    }
    const int index = int(place & 0xFF);
    // The channel inside the place must match the one in the request, so a place taken from
    // another channel's list is refused.
    if ((place & 0xFFFF0000) != kFrameTag || int((place >> 8) & 0xFF) != channel)
        return {};
    const QList<Frame>& frames = secondOf(channel, second);
    if (index >= frames.size())
        return {};
    *isData = true;
    // Header lists return earlier, so this counts frame data replies alone.
    ++m_dataReplies;
    m_log(QStringLiteral("backup frame %1 of channel %2 at %3 (%4 of %5)")
              .arg(index).arg(channel).arg(second).arg(le16(request, 32)).arg(le16(request, 28)));
    return BrenikWire::frame(BrenikWire::ResSsfData2, payload + frames[index].data);
}
