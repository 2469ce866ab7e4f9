#pragma once

#include "client/settings/VMTabInfo.h"

#include <QList>

// Taking a device's cameras off the tab records when the operator unmaps, disables or deletes them.
namespace TabUnmapping {

// Empties every tile of a live block that shows one of the device's cameras; returns the tiles emptied.
QList<int> ClearDeviceTiles(settings::VMTabInfoLive &live, quint16 deviceId);

// Removes the device's camera items from an E-map: the items behind each move up, and the camera index
// table names the new place of every camera item left. Sensor and alarm items stay. Returns the number of items removed.
int RemoveDeviceCameraItems(settings::VMTabInfoEMap &emap, quint16 deviceId);

// The same for one camera: the tile emptied (-1 for none), and whether an item was removed.
int ClearCameraTile(settings::VMTabInfoLive &live, quint16 deviceId, int camera);
bool RemoveCameraItem(settings::VMTabInfoEMap &emap, quint16 deviceId, int camera);

} // namespace TabUnmapping
