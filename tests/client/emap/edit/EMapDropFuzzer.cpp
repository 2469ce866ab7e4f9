// Any bytes offered to the canvas as one of its drop payloads: the drop rules must refuse or place the item
// inside the canvas and inside the record, and never read past the payload. The first byte chooses the kind.
#include "client/devices/VMTreeItemInfo.h"
#include "client/emap/EMapEditRules.h"
#include "client/emap/VMEMapItemSpot.h"

#include <cstdint>
#include <cstdlib>

using namespace settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static VMTabInfoEMap map = [] {
        VMTabInfoEMap m;
        for (auto &row : m.CameraIndex)
            row.fill(kNoTile);
        VMEMapItemInfo camera;
        camera.Kind = VMEMapItemInfo::Camera;
        camera.DeviceID = 3;
        camera.Channel = 1;
        EMapEditRules::AppendItem(m, camera);
        return m;
    }();
    const QByteArrayView payload(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QSize canvas(1 + data[0] * 4, 600);
    if (data[0] % 2) {
        const auto spot = VMEMapItemSpot::FromBytes(payload);
        if (!EMapEditRules::AcceptsSpot(map, spot))
            return 0;
        if (spot->ItemIndex != 0)
            std::abort();
        const QPoint to = EMapEditRules::MovedTo({data[0], 300}, spot->OffsetX, spot->OffsetY, canvas);
        if (to.x() < 0 || to.x() > 1000 || to.y() < 0 || to.y() > 1000)
            std::abort();
        return 0;
    }
    const auto tree = VMTreeItemInfo::FromBytes(payload);
    if (!EMapEditRules::AcceptsTreeItem(map, tree))
        return 0;
    VMTabInfoEMap copy = map;
    const VMEMapItemInfo item = EMapEditRules::NewCameraItem(*tree, {data[0], 10}, canvas, data[0] * 3, "/p/c.png");
    if (item.ItemName.back() != '\0' || item.DeviceName.back() != '\0' || item.PopupPosX > 1000)
        std::abort();
    if (EMapEditRules::AppendItem(copy, item) != 1 || copy.CameraIndex[item.DeviceID][item.Channel] != 1)
        std::abort();
    return 0;
}
