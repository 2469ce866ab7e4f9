#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QList>
#include <QTreeWidget>

// The device tree of the control panel. This first version lists the groups with their devices and keeps the
// rights it is given; its context actions, status icons and requests come with the device tree work.
class VMTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit VMTreeWidget(QWidget *parent = nullptr);

    void SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);

    void SetSetupAuthority(bool on) { m_rights.setup = on; }
    // Dragging devices and cameras out of the tree onto screens needs the live right.
    void SetLiveAuthority(bool on);
    void SetRemoteSearchAuthority(bool on) { m_rights.remoteSearch = on; }
    void SetRemoteSetupAuthority(bool on) { m_rights.remoteSetup = on; }
    void SetBackupAuthority(bool on) { m_rights.backup = on; }

    struct Rights
    {
        bool setup = false, live = false, remoteSearch = false, remoteSetup = false, backup = false;
    };
    Rights GetRights() const { return m_rights; }

public slots:
    void sl_RequestSelectDevice(unsigned short wDeviceID);

private:
    Rights m_rights;
};
