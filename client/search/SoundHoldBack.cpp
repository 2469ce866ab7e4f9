#include "client/search/SoundHoldBack.h"

#include "client/search/SearchLog.h"

#include <QDir>
#include <QtEndian>

namespace {
// A frame in the file: its header as on the wire, the length of its data, the data.
constexpr qint64 kHeadBytes = STREAM_FRAME_HEADER::kWireSize + 4;
} // namespace

SoundHoldBack::SoundHoldBack(qint64 memoryBytes)
    : m_budget(memoryBytes)
{
}

SoundHoldBack::~SoundHoldBack() = default;

bool SoundHoldBack::push(const STREAM_FRAME_HEADER &header, const char *data, qint64 length)
{
    // Frames go into the file once one waits there, so that they come out in the order they came.
    if (m_inFile == 0 && m_memoryBytes + length <= m_budget) {
        m_memory.push_back({header, QByteArray(data, qsizetype(length))});
        m_memoryBytes += length;
        return true;
    }
    return spill(header, data, length);
}

bool SoundHoldBack::spill(const STREAM_FRAME_HEADER &header, const char *data, qint64 length)
{
    if (!m_file) {
        // Its name does not carry the backup's: that text comes from device names.
        m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tessar_sound_XXXXXX.hold"));
        if (!m_file->open()) {
            qCWarning(lcSearch) << "No file to hold a backup's sound in:" << m_file->errorString();
            m_file.reset();
            return false;
        }
    }
    char head[kHeadBytes];
    WriteRecord(head, header);
    qToLittleEndian<quint32>(quint32(length), head + STREAM_FRAME_HEADER::kWireSize);
    if (!m_file->seek(m_writeAt) || m_file->write(head, kHeadBytes) != kHeadBytes
        || m_file->write(data, length) != length) {
        qCWarning(lcSearch) << "A backup's sound could not be held in" << m_file->fileName() << m_file->errorString();
        return false;
    }
    m_writeAt += kHeadBytes + length;
    ++m_inFile;
    return true;
}

void SoundHoldBack::refill()
{
    while (m_inFile > 0 && m_memoryBytes < m_budget) {
        char head[kHeadBytes];
        Frame f;
        bool read = m_file->seek(m_readAt) && m_file->read(head, kHeadBytes) == kHeadBytes;
        const qint64 length = read ? qFromLittleEndian<quint32>(head + STREAM_FRAME_HEADER::kWireSize) : 0;
        if (read) {
            ReadRecord(head, &f.header);
            f.data = m_file->read(length);
            read = f.data.size() == length;
        }
        if (!read) {
            // The file is ours and was whole when written: a failed read loses what it held, nothing more.
            qCWarning(lcSearch) << "Held sound lost: it could not be read back from" << m_file->fileName();
            m_inFile = 0;
            break;
        }
        m_readAt += kHeadBytes + length;
        --m_inFile;
        m_memoryBytes += length;
        m_memory.push_back(std::move(f));
    }
    if (m_inFile == 0 && m_file) {
        // Emptied: the next frames to wait there start it afresh.
        m_readAt = m_writeAt = 0;
        m_file->resize(0);
    }
}

bool SoundHoldBack::takeFront(qint64 untilMs, Frame &frame)
{
    if (m_memory.empty())
        refill();
    if (m_memory.empty() || timeOf(m_memory.front().header) > untilMs)
        return false;
    frame = std::move(m_memory.front());
    m_memory.pop_front();
    m_memoryBytes -= frame.data.size();
    refill();
    return true;
}

void SoundHoldBack::clear()
{
    m_memory.clear();
    m_memoryBytes = 0;
    m_inFile = 0;
    m_readAt = m_writeAt = 0;
    m_file.reset();
}
