#pragma once

#include "client/logs/upgrade/UpgradeRow.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QList>

#include <vector>

// The rows of the upgrade dialog's device table for a firmware family: every named device of that ModelType,
// grey and not selectable, in the order of the groups and their members. A device listed in two groups gets one
// row; a device of the family that no group lists follows the grouped ones, in id order.
class UpgradeDeviceRows
{
public:
    static std::vector<UpgradeRow> Build(int family, const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
};
