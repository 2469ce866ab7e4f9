/*
 * Moves device data between stored records and the device editor dialog. FillGroups and LoadDevice
 * turn fixed-width fields into strings and hand them to the dialog's setters. ValuesOf collects
 * the getters into the plain values that DeviceEditRules::BuildRecord turns back into a record.
 */
#include "client/devices/DeviceEditorFill.h"

#include "client/devices/DialogDeviceEdit.h"
#include "client/net/TextField.h"

namespace devices::DeviceEditorFill {

void FillGroups(DialogDeviceEdit &dialog, const QList<GROUPINFO> &groups, int chosen)
{
    for (const GROUPINFO &g : groups) {
        if (g.szGroupName[0] == '\0')
            continue;
        const QString name = TextField::Get(g.szGroupName, sizeof g.szGroupName);
        dialog.AddComboGroupName(g.btGroupID, name);
        // If no group in use has the chosen ID, no current group is set here.
        if (g.btGroupID == chosen)
            dialog.SetCurrentGroup(g.btGroupID, name);
    }
}

void LoadDevice(DialogDeviceEdit &dialog, const DEVICEINFO &d)
{
    dialog.SetModelType(DeviceModelType(d));   // its field defaults first; the setters below overwrite them
    dialog.SetDeviceName(d.wDeviceID, TextField::Get(d.szDeviceName, sizeof d.szDeviceName));
    dialog.SetUserID(TextField::Get(d.szUser, sizeof d.szUser));
    dialog.SetPassword(TextField::Get(d.szPassword, sizeof d.szPassword));
    dialog.SetAddress(TextField::Get(d.szAddress, sizeof d.szAddress));
    dialog.SetLivePort(d.wLivePort);
    dialog.SetEventPort(d.wEventPort);
    dialog.SetDualStreamMode(DeviceDualStreamMode(d));
    // The editor gets 0 or 1 instead of the raw bit, matching BuildRecord, which keeps only the
    // lowest bit of eventView.
    dialog.SetEnableEventView((d.btModel & DeviceInfoBits::kEventView) ? 1 : 0);
    dialog.SetEnableCameraMask(d.dwEnableCameraMask);
}

DeviceEditValues ValuesOf(const DialogDeviceEdit &dialog, int groupId, quint16 deviceId)
{
    // The group and device IDs come from the caller, as they are not read back from the dialog.
    DeviceEditValues v;
    v.groupId = quint8(groupId);
    v.deviceId = deviceId;
    v.name = dialog.GetDeviceName();
    v.modelType = dialog.GetModelType();
    v.address = dialog.GetAddress();
    v.livePort = dialog.GetLivePort();
    v.eventPort = dialog.GetEventPort();
    v.user = dialog.GetUserID();
    v.password = dialog.GetPassword();
    v.dualStreamMode = quint8(dialog.GetDualStreamMode());
    v.cameraMask = dialog.GetEnableCameraMask();
    v.eventView = quint8(dialog.GetEnableEventView());
    return v;
}

} // namespace devices::DeviceEditorFill
