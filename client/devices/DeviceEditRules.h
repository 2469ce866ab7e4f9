#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QList>
#include <QString>

namespace devices {

// The values the device editor hands back, as the main window stores them.
struct DeviceEditValues
{
    quint8 groupId = 0;
    quint16 deviceId = 0;
    QString name;
    int modelType = 0;
    QString address;
    int livePort = 0;
    int eventPort = 0;
    QString user;
    QString password;
    quint8 dualStreamMode = 0;
    quint32 cameraMask = 0;
    quint8 eventView = 0;
};

// The rules of adding and editing devices and groups that need no window.
namespace DeviceEditRules {

// The id of a new device: the end of the list while it holds fewer than 1024 entries, otherwise the first
// free entry; -1 when every id is taken.
int NewDeviceId(const QList<DEVICEINFO> &devices);
// The same for groups, with 128 entries.
int NewGroupId(const QList<GROUPINFO> &groups);

// Whether another entry (free entries too: their name is empty) carries the name; exceptId is skipped.
bool DeviceNameUsed(const QList<DEVICEINFO> &devices, const QString &name, int exceptId = -1);
bool GroupNameUsed(const QList<GROUPINFO> &groups, const QString &name, int exceptId = -1);

// The stored record of the values: texts by the field rule, model byte from type, event view and dual stream.
DEVICEINFO BuildRecord(const DeviceEditValues &v);

// Whether the values and group describe the stored record exactly.
bool SameAsStored(const DEVICEINFO &stored, quint8 storedGroup, const DeviceEditValues &v);

} // namespace DeviceEditRules
} // namespace devices
