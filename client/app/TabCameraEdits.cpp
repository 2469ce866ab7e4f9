/*
 * Writes a device's new name into the copies that tab records keep of it, for live tiles and for
 * map items. Both overloads report whether a stored byte changed.
 */
#include "client/app/TabCameraEdits.h"

#include "client/settings/FixedText.h"

using namespace settings;

namespace app::TabCameraEdits {

namespace {

// The name is first put into a zeroed array of the field's size, so the comparison sees it as it
// would be stored.
template <size_t N> bool setName(std::array<char, N> &field, const QByteArray &utf8Name)
{
    std::array<char, N> wanted{};
    setFixedText(wanted, utf8Name);
    if (wanted == field)
        return false;
    field = wanted;
    return true;
}

} // namespace

bool RenameDevice(VMTabInfoLive &live, quint16 deviceId, const QByteArray &utf8Name)
{
    if (deviceId >= kMaxDevices)
        return false;
    bool changed = false;
    for (int camera = 0; camera < kMaxCameras; ++camera) {
        const int tile = live.TileIndex[deviceId][camera];
        // Also skips cameras that have no tile.
        if (tile < kMaxTiles)
            changed |= setName(live.Cameo[tile].DeviceName, utf8Name);
    }
    return changed;
}

bool RenameDevice(VMTabInfoEMap &emap, quint16 deviceId, const QByteArray &utf8Name)
{
    bool changed = false;
    // The stored count is capped so that the loop stays inside Items.
    const int count = std::min<int>(emap.ItemCount, kMaxEMapItems);
    for (int i = 0; i < count; ++i)
        if (emap.Items[i].DeviceID == deviceId)
            changed |= setName(emap.Items[i].DeviceName, utf8Name);
    return changed;
}

} // namespace app::TabCameraEdits
