#pragma once

#include "client/net/DeviceInfo.h"
#include "client/tabs/WidgetTabLive.h"

#include <QList>

#include <array>
#include <atomic>
#include <functional>

// The event view: a camera goes on the first free tile when its device (one with the event-view flag)
// reports motion or a sensor for it, stays for the event duration and leaves again, unless motion goes on.
// The page owns its placements and reports each one to the container. For every tile it remembers when the
// first picture after the placement was taken, which the main window's search actions use.
class WidgetTabEventView : public WidgetTabLive
{
    Q_OBJECT

public:
    explicit WidgetTabEventView(QWidget *parent = nullptr);

    virtual void InitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                               const QList<DEVICEINFO> *devices, int width, int height);
    // Only the device list is taken: the page's own copy of the live block is the one in force.
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                                 const QList<DEVICEINFO> *devices);
    void ChangeLayout(int layout, bool keep, int page) override;
    void SetMotionStatus(quint16 device, const MOTION_STATUS_HEADER &h) override;
    void SetSensorStatus(quint16 device, const SENSOR_STATUS_HEADER &h) override;
    void SetVideoLossStatus(quint16, const VIDEOLOSS_STATUS_HEADER &) override {}

    // The once-a-second work: ends periods, takes off cameras of devices no longer logged in; true while
    // any tile had an event when the check began.
    virtual bool CheckEvents();
    bool IsEventIconOn() const { return m_iconOn; }
    void SetEventIconOn(bool on) { m_iconOn = on; }

    void SetEventDuration(int seconds) { m_durationSeconds = seconds; }
    void SetEventAlarmOption(int option) { m_alarmOption = option; }
    // Any thread: the first-frame time of a tile in ms (wall clock read as UTC), 0 before the first picture.
    qint64 GetTileEventTime(int tile) const;
    void SetTileImage(int layout, int tile, int width, int height, const uchar *rgb32, int srcWidth, int srcHeight,
                      int sec, int msec, bool localTime) override;
    // Milliseconds since 1970; tests move it on.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

public slots:
    void sl_RequestTabMappingCamera(unsigned short, int, int) override {}

private:
    void Place(quint16 device, quint32 mask);
    int FreeTile(bool consultStart) const;
    void Put(quint16 device, int camera, int tile);
    void Free(int tile, quint16 device, int camera);
    bool LoggedIn(quint16 device) const;
    qint64 Now() const;

    const QList<DEVICEINFO> *m_devices = nullptr;
    int m_durationSeconds = 10;
    int m_alarmOption = 10;
    bool m_iconOn = false;
    std::array<qint64, 64> m_eventStart{};
    std::array<std::atomic<qint64>, 64> m_firstFrame{};
    std::array<quint32, DEVICEINFO::kMaxDevices> m_motion{};
    std::array<quint32, DEVICEINFO::kMaxDevices> m_sensor{};
    std::function<qint64()> m_clock;
};
