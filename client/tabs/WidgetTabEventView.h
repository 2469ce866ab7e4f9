#pragma once

#include "client/net/DeviceInfo.h"
#include "client/tabs/WidgetTabLive.h"

#include <QList>

// The event view as the container sees it: its live block and the event state that makes its tab blink.
class WidgetTabEventView : public WidgetTabLive
{
    Q_OBJECT

public:
    using WidgetTabLive::WidgetTabLive;
    virtual void InitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                               const QList<DEVICEINFO> *devices, int width, int height);
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                                 const QList<DEVICEINFO> *devices);
    // The once-a-second event work; true while an event is active.
    virtual bool CheckEvents() { return m_eventActive; }
    bool IsEventIconOn() const { return m_iconOn; }
    void SetEventIconOn(bool on) { m_iconOn = on; }
    void SetEventActive(bool on) { m_eventActive = on; }

private:
    bool m_iconOn = false;
    bool m_eventActive = false;
};
