#include "client/search/SoundHoldBack.h"

#include "client/media/record/AviRecordingFormat.h"
#include "client/search/SearchLog.h"
#include "platform/DiskSpace.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>

#include <algorithm>

namespace {
// A frame in the file: its header as on the wire, the length of its data, the data.
constexpr qint64 kHeadBytes = STREAM_FRAME_HEADER::kWireSize + 4;
// The file grows by up to this much between two looks at the folder's free space.
constexpr qint64 kRoomStep = qint64(1) << 20;

QString text(const char *source)
{
    return QCoreApplication::translate("WidgetTabBackup", source);
}
} // namespace

SoundHoldBack::SoundHoldBack(qint64 memoryBytes, Holds holds)
    : m_budget(memoryBytes)
    , m_holds(holds)
{
}

SoundHoldBack::~SoundHoldBack() = default;

bool SoundHoldBack::fail(const QString &error)
{
    if (m_error.isEmpty()) {
        m_error = error;
        qCWarning(lcSearch) << "A backup's hold failed:" << error;
    }
    return false;
}

bool SoundHoldBack::push(const STREAM_FRAME_HEADER &header, const char *data, qint64 length)
{
    if (!m_error.isEmpty())
        return false;
    // Frames go into the file once one waits there, so that they come out in the order they came.
    if (m_inFile == 0 && m_memoryBytes + length <= m_budget) {
        m_memory.push_back({header, QByteArray(data, qsizetype(length))});
        m_memoryBytes += length;
        return true;
    }
    return spill(header, data, length);
}

bool SoundHoldBack::roomFor(qint64 length)
{
    if (m_writeAt + length <= m_roomUntil)
        return true;
    // The hold leaves the disk the room a recording keeps free while it writes; past that it fails rather than
    // take the disk a backup or the system may need.
    const platform::DiskSpace &space = m_space ? *m_space : platform::DiskSpace::system();
    const qint64 spare = space.freeBytes(m_folder) - record::AviLimits().minFreeWhileRecording;
    const qint64 grant = std::min(spare, std::max(kRoomStep, length));
    if (grant < length)
        return fail(text(m_holds == Holds::Pictures
                             ? QT_TRANSLATE_NOOP("WidgetTabBackup",
                                                 "The temporary folder %1 has no room left to hold the backup's pictures.")
                             : QT_TRANSLATE_NOOP("WidgetTabBackup",
                                                 "The temporary folder %1 has no room left to hold the backup's sound."))
                        .arg(QDir::toNativeSeparators(m_folder)));
    m_roomUntil = m_writeAt + grant;
    return true;
}

QString SoundHoldBack::readBackFailure(const QString &why) const
{
    return text(m_holds == Holds::Pictures
                    ? QT_TRANSLATE_NOOP("WidgetTabBackup",
                                        "The backup's pictures held in the temporary folder %1 cannot be read back: %2")
                    : QT_TRANSLATE_NOOP("WidgetTabBackup",
                                        "The backup's sound held in the temporary folder %1 cannot be read back: %2"))
        .arg(QDir::toNativeSeparators(m_folder), why);
}

bool SoundHoldBack::spill(const STREAM_FRAME_HEADER &header, const char *data, qint64 length)
{
    const char *cannotWrite = m_holds == Holds::Pictures
        ? QT_TRANSLATE_NOOP("WidgetTabBackup", "The backup's pictures cannot be held in the temporary folder %1: %2")
        : QT_TRANSLATE_NOOP("WidgetTabBackup", "The backup's sound cannot be held in the temporary folder %1: %2");
    if (!m_file) {
        m_folder = QDir::tempPath();
        m_roomUntil = 0;
        // Its name does not carry the backup's: that text comes from device names.
        const QString name = m_holds == Holds::Pictures ? QStringLiteral("/tessar_pictures_XXXXXX.hold")
                                                        : QStringLiteral("/tessar_sound_XXXXXX.hold");
        auto file = std::make_unique<QTemporaryFile>(m_folder + name);
        if (!file->open())
            return fail(text(cannotWrite).arg(QDir::toNativeSeparators(m_folder), file->errorString()));
        m_file = std::move(file);
    }
    // Each frame is flushed, so the file is exactly what was written into it; shorter, it was cut behind the hold's
    // back, and a frame written past its end would leave a hole that reads back as frames of nothing.
    if (m_file->size() != m_writeAt)
        return fail(readBackFailure(text(QT_TRANSLATE_NOOP("WidgetTabBackup",
                                                           "its file is shorter than what was written into it"))));
    if (!roomFor(kHeadBytes + length))
        return false;
    char head[kHeadBytes];
    WriteRecord(head, header);
    qToLittleEndian<quint32>(quint32(length), head + STREAM_FRAME_HEADER::kWireSize);
    // Flushed at once: a full disk shows with this frame, not at some later one.
    if (!m_file->seek(m_writeAt) || m_file->write(head, kHeadBytes) != kHeadBytes
        || m_file->write(data, length) != length || !m_file->flush())
        return fail(text(cannotWrite).arg(QDir::toNativeSeparators(m_folder), m_file->errorString()));
    m_writeAt += kHeadBytes + length;
    ++m_inFile;
    return true;
}

void SoundHoldBack::refill()
{
    while (m_error.isEmpty() && m_inFile > 0 && m_memoryBytes < m_budget) {
        char head[kHeadBytes];
        Frame f;
        bool read = m_file->seek(m_readAt) && m_file->read(head, kHeadBytes) == kHeadBytes;
        const qint64 length = read ? qFromLittleEndian<quint32>(head + STREAM_FRAME_HEADER::kWireSize) : 0;
        // The length comes from the file, which another program may have changed: one longer than what is held
        // there behind it would have the read reserve up to 4 GB, and take the frames after it for its data.
        if (read && length > m_writeAt - m_readAt - kHeadBytes) {
            fail(readBackFailure(text(QT_TRANSLATE_NOOP("WidgetTabBackup",
                                                        "its file holds a frame longer than what was written into it"))));
            return;
        }
        if (read) {
            ReadRecord(head, &f.header);
            f.data = m_file->read(length);
            read = f.data.size() == length;
        }
        if (!read) {
            // The sound behind this frame cannot come out in its order: the hold stops here.
            const QString why = m_file->error() != QFileDevice::NoError
                ? m_file->errorString()
                : text(QT_TRANSLATE_NOOP("WidgetTabBackup", "its file is shorter than what was written into it"));
            fail(readBackFailure(why));
            return;
        }
        m_readAt += kHeadBytes + length;
        --m_inFile;
        m_memoryBytes += length;
        m_memory.push_back(std::move(f));
    }
    if (m_inFile == 0 && m_file) {
        // Emptied: the next frames to wait there start it afresh.
        m_readAt = m_writeAt = 0;
        m_roomUntil = 0;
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

void SoundHoldBack::clear(const platform::DiskSpace *space)
{
    m_memory.clear();
    m_memoryBytes = 0;
    m_inFile = 0;
    m_readAt = m_writeAt = 0;
    m_roomUntil = 0;
    m_file.reset();
    m_space = space;
    m_error.clear();
}
