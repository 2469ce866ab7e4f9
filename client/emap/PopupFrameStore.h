#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <vector>

// The picture of one E-map live popup, written by the thread that decoded a frame and read by painting.
// The frame is copied under the write lock, so the decoder may reuse its buffer at once; painting and
// GetImage read under the read lock. Shared between the popup widget and the frame registry, so a frame
// on its way never writes into a popup that is gone.
class PopupFrameStore
{
public:
    enum class PixelFormat { Rgb24, Rgb32 };

    // Any thread. A still picture stays for one frame: that frame only updates the time.
    void SetFrame(const uchar *data, int width, int height, PixelFormat format, int sec, int msec, bool localTime);
    // GUI thread.
    void SetStill(const QImage &still);
    void SetTimeFormat(const QString &format);
    bool IsShowingStill() const;
    qint64 FrameTime() const;       // milliseconds, the clock reading of the last frame taken as UTC
    QString TimeText() const;
    QImage Image() const;           // a copy of what the popup shows
    // Raised by every frame and change; the painter's timer takes it.
    void MarkDirty() { m_dirty.fetch_add(1, std::memory_order_relaxed); }
    int TakeDirty() { return m_dirty.exchange(0, std::memory_order_acq_rel); }

    // Painting: the picture, whether it is a still picture, and the time text, all under the read lock.
    template <typename Painter>
    void Read(Painter &&paint) const
    {
        std::shared_lock lock(m_lock);
        paint(PictureLocked(), m_still, m_timeText);
    }

    // The frame's time as the popup keeps it: the date and time of day (seconds) of sec.msec, read in local
    // time when localTime is set, counted as if that reading were UTC.
    static qint64 FrameTimeOf(int sec, int msec, bool localTime);

private:
    // A view of the frame rows, made afresh for each reader: the writer's rows are never a QImage that a
    // painter could have cached, so writing them never reaches back into the painter's resources.
    QImage PictureLocked() const;

    // A standard lock rather than Qt's, so ThreadSanitizer sees the hand-over between decoder and painter.
    mutable std::shared_mutex m_lock;
    QImage m_stillPicture;         // GUI thread only
    std::vector<uchar> m_rows;     // the last live frame, written by the decoding thread
    QSize m_rowsSize;
    QImage::Format m_rowsFormat = QImage::Format_RGB888;
    bool m_live = false;           // the picture is m_rows, not the still picture
    bool m_still = true;
    QString m_timeFormat = QStringLiteral("hh:mm:ss:zzz");
    QString m_timeText;
    qint64 m_frameTime = 0;
    std::atomic<int> m_dirty{0};
};
