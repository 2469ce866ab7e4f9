/*
 * Builds the table rows in two passes, first by group and then by id, through one shared filter
 * that admits each device once.
 */
#include "client/logs/upgrade/UpgradeDeviceRows.h"

#include "client/net/TextField.h"

#include <algorithm>

std::vector<UpgradeRow> UpgradeDeviceRows::Build(int family, const QList<GROUPINFO> &groups,
                                                 const QList<DEVICEINFO> &devices)
{
    std::vector<UpgradeRow> rows;
    if (family == 0)
        return rows;
    std::vector<bool> listed(size_t(devices.size()), false);
    const auto add = [&](int id) {
        // The id is also the index into devices, so its range is checked before use.
        if (id < 0 || id >= devices.size() || listed[size_t(id)])
            return;
        const DEVICEINFO &d = devices[id];
        // An entry whose own id differs from its index is left out.
        if (d.wDeviceID != id || d.szDeviceName[0] == '\0' || DeviceModelType(d) != family)
            return;
        listed[size_t(id)] = true;
        UpgradeRow row;
        row.deviceId = d.wDeviceID;
        row.model = DeviceModelType(d);
        row.name = TextField::Get(d.szDeviceName, sizeof d.szDeviceName);
        row.address = TextField::Get(d.szAddress, sizeof d.szAddress);
        rows.push_back(row);
    };
    for (const GROUPINFO &g : groups) {
        // A larger stored count is cut to kMaxMembers.
        const int members = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
        for (int m = 0; m < members; ++m)
            add(g.awDeviceID[m]);
    }
    for (int id = 0; id < devices.size(); ++id)
        add(id);
    return rows;
}
