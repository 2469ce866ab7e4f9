/*
 * Tallies one channel's frames by the second of their time stamps and turns its sound into a WAVE
 * file. Pictures only touch counters, while each sound frame is decoded or copied to PCM, added to
 * the byte counts and appended to the file. The first sound frame fixes the rate, channel count
 * and sample width on which the header and all durations rest. The header goes out first with a
 * length of zero and is rewritten by close() once the size is known. One mutex guards this state
 * in picture(), sound(), close() and json().
 */
#include "tools/probe/ProbeChannelTrack.h"

#include <QJsonArray>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

// What waveHeader() builds: 12 bytes of RIFF head, 24 of format chunk and 8 of data chunk head.
// Both header writes are checked against it.
constexpr int kWaveHeaderBytes = 44;

bool codedAudio(int type)
{
    return type >= 2 && type <= 7;
}

// Least significant byte first: 8000 (0x1F40) in four bytes becomes 40 1F 00 00.
void putLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray waveHeader(int rate, int channels, int bits, qint64 dataBytes)
{
    // The size fields have 32 bits; a longer recording is announced with this maximum instead of a
    // wrapped number.
    const quint32 data = quint32(std::min<qint64>(dataBytes, 0x7FFFFFFF - kWaveHeaderBytes));
    const int frameBytes = channels * bits / 8;
    QByteArray h("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the data plus 36.
    putLe(h, data + kWaveHeaderBytes - 8, 4);
    h.append("WAVEfmt ");
    putLe(h, 16, 4);
    putLe(h, 1, 2); // linear PCM
    putLe(h, quint32(channels), 2);
    putLe(h, quint32(rate), 4);
    putLe(h, quint32(rate * frameBytes), 4);
    putLe(h, quint32(frameBytes), 2);
    putLe(h, quint32(bits), 2);
    h.append("data");
    putLe(h, data, 4);
    return h;
}

}

ProbeChannelTrack::~ProbeChannelTrack()
{
    close();
}

qint64 ProbeChannelTrack::timeOf(const STREAM_FRAME_HEADER& header)
{
    // Widened before the multiplication, since seconds times 1000 would overflow 32 bits.
    return qint64(header.dwSeconds) * 1000 + header.wMilliseconds;
}

void ProbeChannelTrack::picture(const STREAM_FRAME_HEADER& header)
{
    const qint64 t = timeOf(header);
    const QMutexLocker lock(&m_lock);
    ++m_perSecond[t / 1000];
    if (m_firstPictureMs < 0)
        m_firstPictureMs = t;
    m_lastPictureMs = t;
}

bool ProbeChannelTrack::sound(const STREAM_FRAME_HEADER& header, const char* data, const QString& wavePath)
{
    // An empty frame counts as success, because false is kept for file errors.
    if (!data)
        return true;
    // As the main window takes a frame: the blocks of a coded type one by one, or one block of PCM. (A group of
    // blocks that a client gathered keeps the entry size of its first block.)
    const bool coded = codedAudio(header.btAudioType);
    const qint64 length = coded ? qint64(header.wBlockCount) * header.wBlockSize : qint64(header.wBlockSize);
    if (length <= 0)
        return true;
    const auto* payload = reinterpret_cast<const uint8_t*>(data) + header.wDataOffset;

    const QMutexLocker lock(&m_lock);
    QByteArray pcm;
    if (coded) {
        // No codec gives more than four bytes of PCM per byte of a block.
        QByteArray out(8 * header.wBlockSize + 64, '\0');
        for (int b = 0; b < header.wBlockCount; ++b) {
            const int n = m_converter.DecodeAudio(0, reinterpret_cast<int16_t*>(out.data()), int(out.size()),
                                                  payload + qint64(b) * header.wBlockSize, header.wBlockSize,
                                                  header.btAudioType, int(header.dwSeconds), header.wMilliseconds);
            // Clearing the lowest bit keeps whole 16-bit samples: 321 bytes would become 320.
            pcm.append(out.constData(), n & ~1);
        }
    } else {
        pcm = QByteArray(reinterpret_cast<const char*>(payload), length);
    }
    // A rate of zero means no sound yet. The format must be settled before openWave(), which puts
    // it into the header; coded sound is always 16 bits wide, as the converter fills int16_t
    // samples.
    if (m_rate == 0) {
        m_rate = header.wSamplesPerSec > 0 ? header.wSamplesPerSec : 8000;
        m_channels = std::max<int>(1, header.btAudioChannels);
        m_bits = !coded && header.btBitsPerSample == 8 ? 8 : 16;
        if (!wavePath.isEmpty() && !openWave(wavePath))
            m_waveFailed = true;
    }
    const qint64 t = timeOf(header);
    if (m_soundFirstMs < 0)
        m_soundFirstMs = t;
    // The stamp marks the start of the frame: 320 bytes at 8000 Hz, mono, 16 bits last 320 * 1000
    // / 16000 = 20 ms.
    m_soundEndMs = t + qint64(pcm.size()) * 1000 / (qint64(m_rate) * m_channels * (m_bits / 8));
    m_soundBytes += pcm.size();
    m_soundBytesPerSecond[t / 1000] += pcm.size();
    if (m_wave && m_wave->isOpen() && m_wave->write(pcm) != pcm.size())
        m_waveFailed = true;
    return !m_waveFailed;
}

bool ProbeChannelTrack::openWave(const QString& path)
{
    m_wave = std::make_unique<QFile>(path);
    return m_wave->open(QIODevice::WriteOnly | QIODevice::Truncate)
        && m_wave->write(waveHeader(m_rate, m_channels, m_bits, 0)) == kWaveHeaderBytes;
}

// Can be called again: a closed file is left alone and the first result is returned, so the
// destructor may follow an explicit close().
bool ProbeChannelTrack::close()
{
    const QMutexLocker lock(&m_lock);
    if (!m_wave || !m_wave->isOpen())
        return !m_waveFailed;
    const bool ok = m_wave->seek(0) && m_wave->write(waveHeader(m_rate, m_channels, m_bits, m_soundBytes)) == kWaveHeaderBytes;
    m_wave->close();
    m_waveFailed = m_waveFailed || !ok;
    return !m_waveFailed;
}

QJsonObject ProbeChannelTrack::json() const
{
    const QMutexLocker lock(&m_lock);
    QJsonObject o;
    if (!m_perSecond.isEmpty()) {
        QJsonArray perSecond;
        // Walks every second, not just the stored keys, so a gap shows as 0: pictures in seconds
        // 100 and 102 give three entries.
        for (qint64 s = m_perSecond.firstKey(); s <= m_perSecond.lastKey(); ++s)
            perSecond.append(m_perSecond.value(s));
        o.insert("picturesPerSecond", perSecond);
        o.insert("firstPictureMs", m_firstPictureMs);
        o.insert("lastPictureMs", m_lastPictureMs);
    }
    // sound() sets the rate and fills the per-second map under the same lock, so firstKey() has an
    // entry here.
    if (m_rate > 0) {
        const double bytesPerMs = double(m_rate) * m_channels * (m_bits / 8) / 1000;
        o.insert("soundSeconds", double(m_soundBytes) / bytesPerMs / 1000);
        QJsonArray perSecond;
        for (qint64 s = m_soundBytesPerSecond.firstKey(); s <= m_soundBytesPerSecond.lastKey(); ++s)
            perSecond.append(qint64(std::lround(double(m_soundBytesPerSecond.value(s)) / bytesPerMs)));
        o.insert("soundMsPerSecond", perSecond);
        o.insert("soundFirstMs", m_soundFirstMs);
        o.insert("soundEndMs", m_soundEndMs);
        if (m_wave)
            o.insert("soundFile", m_wave->fileName());
    }
    return o;
}
