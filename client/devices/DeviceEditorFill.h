#pragma once

#include "client/devices/DeviceEditRules.h"

class DialogDeviceEdit;

namespace devices {

// Fills the device editor the way every caller does, and reads its values back.
namespace DeviceEditorFill {

// The groups in use in the editor's combo, in list order; the group `chosen` is made current.
void FillGroups(DialogDeviceEdit &dialog, const QList<GROUPINFO> &groups, int chosen);
// The edit-mode setters with the stored device, in the order the editor expects (after SetEditMode).
void LoadDevice(DialogDeviceEdit &dialog, const DEVICEINFO &device);
DeviceEditValues ValuesOf(const DialogDeviceEdit &dialog, int groupId, quint16 deviceId);

} // namespace DeviceEditorFill
} // namespace devices
