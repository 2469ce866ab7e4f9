/*
 * Holds the last picture and time of a popup, with m_live choosing between copied frame rows and a
 * still picture. SetFrame and SetStill write under the exclusive lock and raise the dirty count
 * after releasing it. Readers share the lock and get the picture through PictureLocked.
 */
#include "client/emap/PopupFrameStore.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstring>

namespace {

QDateTime clockOf(int sec, int msec, bool localTime)
{
    const qint64 ms = qint64(sec) * 1000 + msec;
    return localTime ? QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime) : QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

qint64 PopupFrameStore::FrameTimeOf(int sec, int msec, bool localTime)
{
    const QDateTime t = clockOf(sec, msec, localTime);
    const QTime day = t.time();
    // With localTime in a zone two hours ahead of UTC, second 0 reads as 02:00:00 and gives
    // 7200000; milliseconds are dropped.
    return QDateTime(t.date(), QTime(day.hour(), day.minute(), day.second()), Qt::UTC).toSecsSinceEpoch() * 1000;
}

void PopupFrameStore::SetFrame(const uchar *data, int width, int height, PixelFormat format, int sec, int msec,
                               bool localTime)
{
    if (!data || width <= 0 || height <= 0)
        return;
    const QImage::Format qformat = format == PixelFormat::Rgb24 ? QImage::Format_RGB888 : QImage::Format_RGB32;
    // Rows are expected without padding: 321 pixels of Rgb24 take 963 bytes.
    const int rowBytes = width * (format == PixelFormat::Rgb24 ? 3 : 4);
    {
        std::unique_lock lock(m_lock);
        const QDateTime t = clockOf(sec, msec, localTime);
        m_timeText = t.toString(m_timeFormat);
        m_frameTime = FrameTimeOf(sec, msec, localTime);
        // After a still, or in a new store, the first frame only clears m_still; m_live stays
        // false until the second, so the still remains visible.
        if (!m_still) {
            // Rows are copied into the popup's own buffer, reused while the size stays.
            m_rows.resize(size_t(rowBytes) * size_t(height));
            std::memcpy(m_rows.data(), data, m_rows.size());
            m_rowsSize = QSize(width, height);
            m_rowsFormat = qformat;
            m_live = true;
        }
        m_still = false;
    }
    MarkDirty();
}

void PopupFrameStore::SetStill(const QImage &still)
{
    {
        std::unique_lock lock(m_lock);
        m_stillPicture = still;
        m_live = false;
        m_still = true;
    }
    MarkDirty();
}

void PopupFrameStore::SetTimeFormat(const QString &format)
{
    std::unique_lock lock(m_lock);
    m_timeFormat = format;
}

bool PopupFrameStore::IsShowingStill() const
{
    std::shared_lock lock(m_lock);
    return m_still;
}

qint64 PopupFrameStore::FrameTime() const
{
    std::shared_lock lock(m_lock);
    return m_frameTime;
}

QString PopupFrameStore::TimeText() const
{
    std::shared_lock lock(m_lock);
    return m_timeText;
}

QImage PopupFrameStore::PictureLocked() const
{
    if (!m_live)
        return m_stillPicture;
    const int bytesPerLine = m_rowsSize.width() * (m_rowsFormat == QImage::Format_RGB888 ? 3 : 4);
    // The line length is passed because QImage otherwise assumes rows aligned to 4 bytes.
    return QImage(m_rows.data(), m_rowsSize.width(), m_rowsSize.height(), bytesPerLine, m_rowsFormat);
}

QImage PopupFrameStore::Image() const
{
    std::shared_lock lock(m_lock);
    // The view borrows m_rows, so a deep copy is made before the lock goes.
    return PictureLocked().copy();
}
