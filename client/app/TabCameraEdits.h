#pragma once

#include "client/settings/VMTabInfo.h"

#include <QByteArray>

namespace app {

// What renaming a device does to the tab records, without any page: the main window re-initialises the pages
// from the changed records.
namespace TabCameraEdits {

// Writes the device's new name into every tile or item that shows one of its cameras; true when any changed.
bool RenameDevice(settings::VMTabInfoLive &live, quint16 deviceId, const QByteArray &utf8Name);
bool RenameDevice(settings::VMTabInfoEMap &emap, quint16 deviceId, const QByteArray &utf8Name);

} // namespace TabCameraEdits
} // namespace app
