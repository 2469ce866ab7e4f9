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
// free entry; -1 when every id is taken. An id that a group still lists is never given out: the new device
// would show up in that group too.
int NewDeviceId(const QList<DEVICEINFO> &devices, const QList<GROUPINFO> &groups);
// The same for groups, with 128 entries.
int NewGroupId(const QList<GROUPINFO> &groups);

// A name that is empty once trimmed names nothing the operator could find or delete again: refused.
bool BlankName(const QString &name);

// Whether another entry in use carries the name, both trimmed; exceptId is skipped.
bool DeviceNameUsed(const QList<DEVICEINFO> &devices, const QString &name, int exceptId = -1);
bool GroupNameUsed(const QList<GROUPINFO> &groups, const QString &name, int exceptId = -1);

// The group with only the members whose device record is in use: a member id of a free record is a stale
// entry that would claim the next device given that id.
GROUPINFO WithoutFreeMembers(const GROUPINFO &group, const QList<DEVICEINFO> &devices);

// The stored record of the values: texts by the field rule, model byte from type, event view and dual stream.
DEVICEINFO BuildRecord(const DeviceEditValues &v);

// Whether the values and group describe the stored record exactly.
bool SameAsStored(const DEVICEINFO &stored, quint8 storedGroup, const DeviceEditValues &v);

} // namespace DeviceEditRules
} // namespace devices
