#pragma once

#include "client/tabs/VMTabPage.h"

#include <array>

// The E-map page as the container sees it: name, floating and edit state and the event state that makes
// its tab blink. The plan canvas comes with the E-map page.
class WidgetTabEmap : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabEmap(QWidget *parent = nullptr);
    virtual void CreateEmapCanvas(const QString &name, const settings::VMTabInfoEMap &emap);
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoEMap &emap);
    virtual void SetFloatMode(unsigned char floating) { m_floating = floating; }
    virtual void SetTabName(const QString &name) { m_name = name; }
    virtual void SetEditMode(unsigned char mode, const settings::VMTabInfoEMap &emap);
    virtual void SetEmapType(settings::TAB_EMAP_TYPE type) { m_type = type; }
    virtual void UpdateMotionStatus(quint16, const MOTION_STATUS_HEADER &) {}
    virtual void UpdateSensorStatus(quint16, const SENSOR_STATUS_HEADER &) {}
    virtual void UpdateVideolossStatus(quint16, const VIDEOLOSS_STATUS_HEADER &) {}
    virtual void UpdateAlarmStatus(quint16, const ALARM_STATUS_HEADER &) {}
    virtual bool HasActiveEvent() const { return m_eventActive; }
    bool IsEventIconShown() const { return m_iconShown; }
    void SetEventIconShown(bool on) { m_iconShown = on; }
    void SetEventActive(bool on) { m_eventActive = on; }
    // The connection state of a device's items (0 idle, 1 connecting, 2 logged in); the plan draws it.
    virtual void SetDeviceConnectState(quint16 device, int state)
    {
        if (device < m_connectState.size())
            m_connectState[device] = quint8(state);
    }
    int DeviceConnectState(quint16 device) const { return device < m_connectState.size() ? m_connectState[device] : 0; }
    unsigned char FloatMode() const { return m_floating; }
    QString TabName() const { return m_name; }

private:
    QString m_name;
    unsigned char m_floating = 0;
    unsigned char m_editMode = 0;
    settings::TAB_EMAP_TYPE m_type = settings::TAB_EMAP_TYPE_FIT;
    bool m_iconShown = false;
    bool m_eventActive = false;
    std::array<quint8, settings::kMaxDevices> m_connectState{};
};
