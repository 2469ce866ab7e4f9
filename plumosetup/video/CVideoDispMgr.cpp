/*
 * Ties the window's geometry to the decoding thread through the slots and the target sizes.
 * OnLiveFrame queues a frame to the picture path, which asks TargetSize and Slot where to decode,
 * and the window paints from the same slots. The path sees just m_targets, so a change of layout
 * or size made here is followed by updateTargets. Until CreateVideoWindow has run, the targets are
 * invalid sizes and the path drops its frames.
 */
#include "plumosetup/video/CVideoDispMgr.h"

#include "plumosetup/ZoneGrid.h"
#include "plumosetup/video/CPlumoScreenWnd.h"
#include "plumosetup/video/LivePicturePath.h"

#include <QDeadlineTimer>

CVideoDispMgr::CVideoDispMgr(QObject* parent) : QObject(parent), m_path(new LivePicturePath(*this))
{
    // A queued call made by name copies its argument through the meta-type system, which has to
    // know the type.
    qRegisterMetaType<ClientEvent>();
    m_thread.setObjectName(QStringLiteral("PlumoPictures"));
    // The path was made without a parent, since Qt does not move an object that has one to another
    // thread.
    m_path->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_path, &QObject::deleteLater);
    m_thread.start();
}

CVideoDispMgr::~CVideoDispMgr()
{
    // Ends the event loop once the running handler returns; the wait gives a decode time to finish
    // before the slots go.
    m_thread.quit();
    m_thread.wait(QDeadlineTimer(10000));
}

QObject* CVideoDispMgr::PicturePath() const
{
    return m_path;
}

int CVideoDispMgr::DecodedCount() const
{
    return m_path->decodedCount();
}

bool CVideoDispMgr::CreateVideoWindow(const QRect& rect, QWidget* owner)
{
    m_window = new CPlumoScreenWnd(*this, owner);
    m_window->setGeometry(rect);
    m_window->SetLayout(3, 0);
    ResetPictures();
    updateTargets();
    return true;
}

PictureSlot* CVideoDispMgr::Slot(int channel)
{
    if (channel < 0 || channel >= kSlots)
        return nullptr;
    // Covers the creation alone. A slot is never replaced afterwards, so the pointer stays good
    // for the manager's lifetime, and the picture has a lock of its own.
    std::lock_guard lock(m_slotsLock);
    auto& slot = m_slots[std::size_t(channel)];
    if (!slot)
        slot = std::make_unique<PictureSlot>();
    return slot.get();
}

QSize CVideoDispMgr::TargetSize(int channel) const
{
    if (channel < 0 || channel >= kSlots)
        return QSize();
    std::lock_guard lock(m_slotsLock);
    return m_targets[std::size_t(channel)];
}

void CVideoDispMgr::updateTargets()
{
    if (!m_window)
        return;
    const int layout = m_window->Layout();
    const QSize client = m_window->size();
    std::lock_guard lock(m_slotsLock);
    // The same calculation as the window's TileRect, so pictures come out at the size they are
    // painted.
    for (int n = 0; n < kSlots; ++n)
        m_targets[std::size_t(n)] = TileLayout::tile(layout, n, client).size();
}

void CVideoDispMgr::ResetPictures()
{
    for (int n = 0; n < kSlots; ++n) {
        PictureSlot* slot = Slot(n);
        std::lock_guard lock(slot->lock);
        slot->picture = QImage(352, 240, QImage::Format_RGB32);
        slot->picture.fill(Qt::black);
        // The black image is a placeholder; while this is false the window writes its note over
        // it.
        slot->hasPicture = false;
        slot->seconds = 0;
        slot->milliseconds = 0;
    }
    if (m_window)
        m_window->update();
}

void CVideoDispMgr::ShowSingleChannel(int channel)
{
    if (!m_window)
        return;
    // The layout goes first, because updateTargets reads it back from the window.
    m_window->SetLayout(0, channel);
    updateTargets();
}

void CVideoDispMgr::EnterZoneEditing()
{
    if (m_window)
        m_window->SetZoneEditing(true);
}

void CVideoDispMgr::SetZoneMask(const QByteArray& zones)
{
    if (m_window)
        m_window->Zones().setMask(zones);
}

QByteArray CVideoDispMgr::GetZoneMask() const
{
    return m_window ? m_window->Zones().mask() : QByteArray(ZoneGrid::kBytes, '\0');
}

void CVideoDispMgr::SetAllZones(bool on)
{
    if (!m_window)
        return;
    m_window->Zones().setAll(on);
    m_window->update();
}

int CVideoDispMgr::GetShownChannel() const
{
    // Tiles and slots share their numbering, so the selected tile is the channel.
    return m_window ? m_window->SelectedTile() : 0;
}

void CVideoDispMgr::ShowVideo(bool show)
{
    if (m_window)
        m_window->setVisible(show);
}

void CVideoDispMgr::MoveVideo(const QRect& rect)
{
    if (!m_window)
        return;
    m_window->setGeometry(rect);
    updateTargets();
}

void CVideoDispMgr::OnLiveFrame(const ClientEvent& event)
{
    QMetaObject::invokeMethod(m_path, "onLiveFrame", Qt::QueuedConnection, Q_ARG(ClientEvent, event));
}
