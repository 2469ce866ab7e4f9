#pragma once

#include "client/emap/PopupFrameStore.h"
#include "client/settings/VMEMapItemInfo.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>

// The small live picture of an E-map camera item. The canvas places, sizes, shows and hides it; frames
// arrive from the decoding thread into its picture store, and a 40 ms timer turns any change into one
// repaint. It draws "[device] camera" at the top, the fixed marker and the frame time at the bottom.
class DialogEmapPopup : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit DialogEmapPopup(QWidget *parent = nullptr);
    ~DialogEmapPopup() override;

    // Takes the item's device, channel, state and both names.
    void SetItemInfo(const settings::VMEMapItemInfo &item);
    void SetFixed(bool fixed);
    bool IsFixed() const { return m_fixed; }
    void SetStillImage(const QPixmap &still);
    bool IsShowingStill() const { return m_store->IsShowingStill(); }
    // Any thread: the frame is copied before the call returns. imageType 1 gives 32-bit RGB rows, any other
    // value RGB24 rows; the source size is not used.
    void SetFrameImage(int imageType, int width, int height, const uchar *data, int srcWidth, int srcHeight, int sec,
                       int msec, bool localTime);
    qint64 GetFrameTime() const { return m_store->FrameTime(); }
    QImage GetImage() const { return m_store->Image(); }
    void SetOSDFontSize(int size);
    void SetDateTimeFormat(const QString &format) { m_store->SetTimeFormat(format); }
    const std::shared_ptr<PopupFrameStore> &Store() const { return m_store; }

    // Draws the popup at `size` on any paint device.
    void Render(QPainter &painter, QSize size) const;
    QString TitleText() const { return m_overlay.title; }

    // "[device] camera" with the device name shortened to "[dev..]" until it fits in half of `width`.
    static QString BuildTitle(const std::function<int(const QString &)> &textWidth, int width, const QString &device,
                              const QString &camera);

signals:
    void sig_EmapSelectCamera(unsigned short wDeviceID, int iCh);

protected:
    void timerEvent(QTimerEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // One tick of the 40 ms repaint timer: a raised dirty count becomes one repaint request.
    void OnRepaintTimer();
    // What a raised dirty count leads to; a test sees the repaint requests here.
    virtual void RequestRepaint();

private:
    // The texts and places drawn over the picture, for one popup size.
    struct Overlay
    {
        QSize size;
        QString title;
        QRect titleRect{0, 0, -1, -1};
        QRect markerRect{0, 0, -1, -1};
        QRect timeRect{0, 0, -1, -1};
    };
    QFont OsdFont() const;
    Overlay OverlayFor(QSize size) const;
    void Layout();

    quint16 m_device = 0;
    quint8 m_channel = 0;
    quint8 m_state = 0;
    QString m_deviceName;
    QString m_itemName;
    QImage m_fixedMarker;
    bool m_fixed = false;
    Overlay m_overlay;
    int m_osdFontSize = 12;
    int m_timerId = 0;
    std::shared_ptr<PopupFrameStore> m_store = std::make_shared<PopupFrameStore>();
};
