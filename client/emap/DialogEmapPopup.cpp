/*
 * Paints a camera's still or live picture with its title, fixed marker and time. Setters either
 * pass data to the frame store or change what is drawn over the picture and mark the store dirty;
 * none of them paints. The repaint timer takes the dirty count and requests an update, which leads
 * through paintGL to Render. Texts and rectangles are cached in m_overlay for the widget's size,
 * so a change of names, font or size has to go through Layout.
 */
#include "client/emap/DialogEmapPopup.h"

#include "client/emap/EmapGeometry.h"
#include "client/emap/EmapPixels.h"
#include "client/screen/ScreenIcons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSurfaceFormat>

DialogEmapPopup::DialogEmapPopup(QWidget *parent)
    : QOpenGLWidget(parent)
{
    // Starting from the default format keeps application-wide settings. The format has to be set
    // before the widget's OpenGL context exists, hence in the constructor.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(4);
    setFormat(format);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setAutoFillBackground(false);
    m_timerId = startTimer(40);
    m_fixedMarker.load(ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Popup_Fix.png"));
}

DialogEmapPopup::~DialogEmapPopup()
{
    // startTimer returns 0 when no timer could be started.
    if (m_timerId)
        killTimer(m_timerId);
}

void DialogEmapPopup::SetItemInfo(const settings::VMEMapItemInfo &item)
{
    m_device = item.DeviceID;
    m_channel = item.Channel;
    m_state = item.State;
    m_deviceName = EmapGeometry::Utf8(item.DeviceName.data(), int(item.DeviceName.size()));
    m_itemName = EmapGeometry::ItemText(item);
    Layout();
}

void DialogEmapPopup::SetFixed(bool fixed)
{
    // The marker's place does not depend on this flag, so a repaint is enough and Layout is not
    // needed.
    m_fixed = fixed;
    m_store->MarkDirty();
}

void DialogEmapPopup::SetStillImage(const QPixmap &still)
{
    m_store->SetStill(still.toImage());
}

// Works only through the store and changes no member of the widget, because the call may come from
// the decoding thread.
void DialogEmapPopup::SetFrameImage(int imageType, int width, int height, const uchar *data, int, int, int sec,
                                    int msec, bool localTime)
{
    m_store->SetFrame(data, width, height,
                      imageType == 1 ? PopupFrameStore::PixelFormat::Rgb32 : PopupFrameStore::PixelFormat::Rgb24, sec,
                      msec, localTime);
}

void DialogEmapPopup::SetOSDFontSize(int size)
{
    m_osdFontSize = size;
    Layout();
}

QFont DialogEmapPopup::OsdFont() const
{
    QFont f(font().family());
    // The title and time are drawn 4 points below the set size: 12 gives 8. The lower limit of 1
    // is there because Qt refuses point sizes of 0 or less.
    f.setPointSize(std::max(1, m_osdFontSize - 4));
    f.setWeight(QFont::Normal);
    return f;
}

// With 10 pixels a character and a width of 160, "[Recorder]" takes 100 of the 80 allowed; letters
// go one by one until "[Reco..]" takes exactly 80. The camera name is added afterwards and is not
// measured. An emptied name ends the loop with "[..]".
QString DialogEmapPopup::BuildTitle(const std::function<int(const QString &)> &textWidth, int width,
                                    const QString &device, const QString &camera)
{
    QString name = device;
    QString title = QLatin1Char('[') + name + QLatin1Char(']');
    while (textWidth(title) > width / 2 && !name.isEmpty()) {
        name.chop(1);
        title = QLatin1Char('[') + name + QStringLiteral("..]");
    }
    return title + QLatin1Char(' ') + camera;
}

// Title at the top left, marker at the top right, time along the bottom. At 160 x 120 with a font
// height of 15, the time gets x 3, y 102, width 154 and height 14.
DialogEmapPopup::Overlay DialogEmapPopup::OverlayFor(QSize size) const
{
    const QFontMetrics fm(OsdFont());
    Overlay o;
    o.size = size;
    o.title = BuildTitle([&fm](const QString &t) { return fm.horizontalAdvance(t); }, size.width(), m_deviceName,
                         m_itemName);
    o.titleRect = QRect(3, 3, fm.horizontalAdvance(o.title), fm.height() - 1);
    o.markerRect = QRect(QPoint(size.width() - 1 - m_fixedMarker.width(), 1), m_fixedMarker.size());
    o.timeRect = QRect(3, size.height() - 3 - fm.height(), size.width() - 6, fm.height() - 1);
    return o;
}

void DialogEmapPopup::Layout()
{
    m_overlay = OverlayFor(size());
    m_store->MarkDirty();
}

void DialogEmapPopup::Render(QPainter &p, QSize size) const
{
    // Another size than the widget's, as when drawing on some other device, gets its own overlay
    // for this call; the cache stays as it is.
    const Overlay o = size == m_overlay.size ? m_overlay : OverlayFor(size);
    // The frame leaves the store as a copy, so painting (and the OpenGL driver's own locks under it) never runs
    // while the decoding thread waits for the store.
    QImage picture;
    bool still = true;
    QString time;
    m_store->Read([&](const QImage &frame, bool isStill, const QString &timeText) {
        // A plain assignment would share the pixels with the store's image; copy() gives the
        // painter its own.
        picture = frame.copy();
        still = isStill;
        time = timeText;
    });
    // Without a picture the popup is plain black, with no title, marker or time.
    if (picture.isNull()) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
        return;
    }
    // Stretched to the full size without keeping the proportions.
    p.drawImage(QRect(QPoint(0, 0), size), picture);
    p.setFont(OsdFont());
    EmapPixels::DrawOutlined(p, o.titleRect, Qt::AlignLeft | Qt::AlignVCenter, o.title);
    if (m_fixed && !m_fixedMarker.isNull())
        p.drawImage(o.markerRect, m_fixedMarker);
    if (!still)
        EmapPixels::DrawOutlined(p, o.timeRect, Qt::AlignRight | Qt::AlignVCenter, time);
}

void DialogEmapPopup::RequestRepaint()
{
    update();
}

void DialogEmapPopup::OnRepaintTimer()
{
    if (m_store->TakeDirty() > 0)
        RequestRepaint();
}

void DialogEmapPopup::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        OnRepaintTimer();
    QOpenGLWidget::timerEvent(event);
}

void DialogEmapPopup::mouseReleaseEvent(QMouseEvent *event)
{
    emit sig_EmapSelectCamera(m_device, m_channel);
    QOpenGLWidget::mouseReleaseEvent(event);
}

void DialogEmapPopup::paintGL()
{
    // paintGL runs with the widget's context current, which a QPainter on a QOpenGLWidget needs.
    QPainter painter(this);
    Render(painter, size());
}

void DialogEmapPopup::resizeEvent(QResizeEvent *event)
{
    // size() already returns the new size here, so the cached overlay matches it from now on.
    Layout();
    QOpenGLWidget::resizeEvent(event);
}

void DialogEmapPopup::hideEvent(QHideEvent *event)
{
    QOpenGLWidget::hideEvent(event);
}
