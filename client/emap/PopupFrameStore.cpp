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
    return QDateTime(t.date(), QTime(day.hour(), day.minute(), day.second()), Qt::UTC).toSecsSinceEpoch() * 1000;
}

void PopupFrameStore::SetFrame(const uchar *data, int width, int height, PixelFormat format, int sec, int msec,
                               bool localTime)
{
    if (!data || width <= 0 || height <= 0)
        return;
    const QImage::Format qformat = format == PixelFormat::Rgb24 ? QImage::Format_RGB888 : QImage::Format_RGB32;
    const int rowBytes = width * (format == PixelFormat::Rgb24 ? 3 : 4);
    {
        QWriteLocker lock(&m_lock);
        const QDateTime t = clockOf(sec, msec, localTime);
        m_timeText = t.toString(m_timeFormat);
        m_frameTime = FrameTimeOf(sec, msec, localTime);
        if (!m_still) {
            // Rows are copied into the popup's own picture, reused while the size stays.
            if (m_picture.size() != QSize(width, height) || m_picture.format() != qformat)
                m_picture = QImage(width, height, qformat);
            for (int y = 0; y < height; ++y)
                std::memcpy(m_picture.scanLine(y), data + size_t(y) * size_t(rowBytes), size_t(rowBytes));
        }
        m_still = false;
    }
    MarkDirty();
}

void PopupFrameStore::SetStill(const QImage &still)
{
    {
        QWriteLocker lock(&m_lock);
        m_picture = still;
        m_still = true;
    }
    MarkDirty();
}

void PopupFrameStore::SetTimeFormat(const QString &format)
{
    QWriteLocker lock(&m_lock);
    m_timeFormat = format;
}

bool PopupFrameStore::IsShowingStill() const
{
    QReadLocker lock(&m_lock);
    return m_still;
}

qint64 PopupFrameStore::FrameTime() const
{
    QReadLocker lock(&m_lock);
    return m_frameTime;
}

QString PopupFrameStore::TimeText() const
{
    QReadLocker lock(&m_lock);
    return m_timeText;
}

QImage PopupFrameStore::Image() const
{
    QReadLocker lock(&m_lock);
    return m_picture.copy();
}
