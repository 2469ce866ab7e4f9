/*
 * Puts cameras on tiles when their devices report motion or a sensor, and takes them off when
 * their period ends. A status report goes through Place to FreeTile and Put, while CheckEvents
 * ends periods through Free. Put and Free change the mapping and the tile's times together and
 * publish the record before the matching signal is emitted. SetTileImage separately notes the time
 * of the first picture after a placement. Until a device list is set, status reports are ignored.
 */
#include "client/tabs/WidgetTabEventView.h"

#include "client/screen/QDrawScreen.h"

#include <QDateTime>

using settings::kMaxCameras;
using settings::kMaxTiles;
using settings::kNoTile;

WidgetTabEventView::WidgetTabEventView(QWidget *parent)
    : WidgetTabLive(Kind::Event, parent)
{
}

void WidgetTabEventView::InitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                                       const QList<DEVICEINFO> *devices, int width, int height)
{
    // Only the pointer is kept, so the list must outlive its use here or be replaced through
    // ReInitializeTab.
    m_devices = devices;
    WidgetTabLive::InitializeTab(name, live, width, height);
}

void WidgetTabEventView::ReInitializeTab(const QString &, const settings::VMTabInfoLive &,
                                         const QList<DEVICEINFO> *devices)
{
    m_devices = devices;
}

void WidgetTabEventView::ChangeLayout(int layout, bool keep, int page)
{
    m_screen->ChangeLayout(layout, keep, page);
}

qint64 WidgetTabEventView::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

bool WidgetTabEventView::LoggedIn(quint16 device) const
{
    // The device number is the index into the list; one past its end counts as not logged in, so
    // CheckEvents takes its cameras off.
    return m_devices && device < m_devices->size() && DeviceLiveState((*m_devices)[device]) == 2;
}

void WidgetTabEventView::SetMotionStatus(quint16 device, const MOTION_STATUS_HEADER &h)
{
    if (!m_devices || device >= DEVICEINFO::kMaxDevices || device >= m_devices->size()
        || !((*m_devices)[device].btModel & DeviceInfoBits::kEventView))
        return;
    // Kept even when no tile is free, because CheckEvents reads this mask at the end of a period
    // to decide whether the camera stays.
    m_motion[device] = h.dwChannelMask;
    Place(device, h.dwChannelMask);
}

void WidgetTabEventView::SetSensorStatus(quint16 device, const SENSOR_STATUS_HEADER &h)
{
    if (!m_devices || device >= DEVICEINFO::kMaxDevices || device >= m_devices->size()
        || !((*m_devices)[device].btModel & DeviceInfoBits::kEventView))
        return;
    m_sensor[device] = h.dwChannelMask;
    Place(device, h.dwChannelMask);
}

// Returns the lowest free tile or -1. With consultStart, a tile that still has a start time is
// passed over even if its cameo is empty.
int WidgetTabEventView::FreeTile(bool consultStart) const
{
    for (int t = 0; t < kMaxTiles; ++t) {
        const settings::VMCameoInfo &c = m_live.Cameo[t];
        const bool free = c.DeviceID == settings::kNoDevice || c.CameraID == settings::kNoCamera;
        if (free && (!consultStart || m_eventStart[t] == 0))
            return t;
    }
    return -1;
}

void WidgetTabEventView::Put(quint16 device, int camera, int tile)
{
    settings::VMCameoInfo &c = m_live.Cameo[tile];
    c.clear();
    c.DeviceID = device;
    c.CameraID = quint8(camera);
    // Cameo and TileIndex are the two directions of one mapping and must change together, since
    // Place and CheckEvents look cameras up through TileIndex.
    m_live.TileIndex[device][camera] = quint8(tile);
    m_eventStart[tile] = Now();
    m_firstFrame[tile].store(0);
    Publish();
    emit sig_RequestTabMappingCamera(this, device, camera, tile);
}

void WidgetTabEventView::Free(int tile, quint16 device, int camera)
{
    m_eventStart[tile] = 0;
    m_firstFrame[tile].store(0);
    m_live.Cameo[tile].clear();
    m_live.TileIndex[device][camera] = kNoTile;
    Publish();
}

void WidgetTabEventView::Place(quint16 device, quint32 mask)
{
    for (int camera = 0; camera < kMaxCameras; ++camera) {
        // A camera already on a tile is skipped, so a repeated report neither shows it twice nor
        // lengthens its period. Mask 5 asks for cameras 0 and 2.
        if (!(mask & (1u << camera)) || m_live.TileIndex[device][camera] != kNoTile)
            continue;
        const int tile = FreeTile(true);
        if (tile >= 0)
            Put(device, camera, tile);
    }
}

bool WidgetTabEventView::CheckEvents()
{
    bool any = false;
    const qint64 now = Now();
    for (int t = 0; t < kMaxTiles; ++t) {
        if (m_eventStart[t] == 0)
            continue;
        any = true;
        const quint16 device = m_live.Cameo[t].DeviceID;
        const int camera = m_live.Cameo[t].CameraID;
        if (device >= DEVICEINFO::kMaxDevices || camera >= kMaxCameras) {
            // Without a valid device and camera the tile cannot be looked up in TileIndex, so only
            // its start time is dropped.
            m_eventStart[t] = 0;
            continue;
        }
        const quint8 placed = m_live.TileIndex[device][camera];
        if (!LoggedIn(device)) {
            if (placed != kNoTile) {
                Free(t, device, camera);
                emit sig_RequestTabUnMappingCamera(this, device, camera, 255);
            }
        } else if (now - m_eventStart[t] > qint64(m_durationSeconds) * 1000) {
            // The tile is free before the window hears of it: the window routes pictures by what this page
            // publishes, and a routing built while the tile still named the camera would keep feeding it.
            if (placed != kNoTile) {
                Free(t, device, camera);
                emit sig_RequestTabUnMappingCamera(this, device, camera, placed);
            }
            // Motion that goes on keeps its camera for another period; a sensor holds it for one only.
            if (m_motion[device] & (1u << camera)) {
                // Free has already run, so the same tile may be chosen again. Put sets a new start
                // time, which keeps a later tile from being ended in this same pass.
                const int tile = FreeTile(false);
                if (tile >= 0)
                    Put(device, camera, tile);
            }
        }
    }
    return any;
}

qint64 WidgetTabEventView::GetTileEventTime(int tile) const
{
    return tile >= 0 && tile < kMaxTiles ? m_firstFrame[tile].load() : 0;
}

void WidgetTabEventView::SetTileImage(int layout, int tile, int width, int height, const uchar *rgb32, int srcWidth,
                                      int srcHeight, int sec, int msec, bool localTime)
{
    WidgetTabLive::SetTileImage(layout, tile, width, height, rgb32, srcWidth, srcHeight, sec, msec, localTime);
    if (tile < 0 || tile >= kMaxTiles)
        return;
    // The frame's wall-clock time counted as if it were UTC, to the second.
    qint64 seconds = quint32(sec);
    // At one hour ahead of UTC, 1000 s becomes 4600 s and is stored as 4600000 ms.
    if (localTime)
        seconds += QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
    qint64 expected = 0;
    // The exchange succeeds only while the value is 0, so later pictures leave the first time in
    // place until Put or Free resets it.
    m_firstFrame[tile].compare_exchange_strong(expected, seconds * 1000);
}
