/*
 * Writes an E-map record out as XML elements and rebuilds it from them. The two directions are not
 * mirror images: writing puts down what the record holds, while reading drops items whose device
 * is out of range or unknown to the caller's lookup, and replaces icon paths that do not contain
 * the program folder. Reading also rebuilds the table that leads from a device and channel to an
 * item's index, which is not stored. Since the lookup decides which items survive, it must already
 * know the devices when a tab is read.
 */
#include "client/settings/EMapSection.h"

#include "client/net/TextField.h"
#include "client/settings/XmlByteReader.h"

namespace settings {

namespace {

using R = XmlByteReader;
using W = XmlByteWriter;

} // namespace

// The path is relative and ends in a slash, so a file name can be appended and the program folder
// put in front. An unknown kind gives an empty text.
QByteArray EMapSection::IconFolder(qint32 kind)
{
    switch (kind) {
    case VMEMapItemInfo::Camera: return "rc/images/ScreenWindow/Emap/Camera/";
    case VMEMapItemInfo::Sensor: return "rc/images/ScreenWindow/Emap/Sensor/";
    case VMEMapItemInfo::Alarm: return "rc/images/ScreenWindow/Emap/Alarm/";
    default: return {};
    }
}

// Builds on IconFolder(): a camera gives "rc/images/ScreenWindow/Emap/Camera/Camera_default.png".
QByteArray EMapSection::DefaultIcon(qint32 kind)
{
    switch (kind) {
    case VMEMapItemInfo::Camera: return IconFolder(kind) + "Camera_default.png";
    case VMEMapItemInfo::Sensor: return IconFolder(kind) + "Sensor_default.png";
    case VMEMapItemInfo::Alarm: return IconFolder(kind) + "Alarm_default.png";
    default: return {};
    }
}

void EMapSection::write(XmlByteWriter &w, const VMTabInfoEMap &map)
{
    w.empty("Basic", {{"Floating", W::number(map.Floating)},
                      {"EditMode", W::number(map.EditMode)},
                      {"EmapType", W::number(map.EmapType)},
                      {"BaseImage", fixedText(map.BaseImage)}});
    // Holds the loop to the limit that read() applies too, even if the record's own count is
    // larger.
    const int count = std::min<int>(map.ItemCount, kMaxEMapItems);
    if (count == 0) {
        w.empty("Items");
        return;
    }
    w.open("Items");
    for (int n = 0; n < count; ++n) {
        const VMEMapItemInfo &it = map.Items[n];
        w.open("Item");
        // The attribute "Item" carries the channel, not the item's index. The device name is left
        // out because read() asks the lookup for it, so a renamed device shows its current name.
        w.empty("Device", {{"Type", W::number(it.Kind)},
                           {"Device", W::number(it.DeviceID)},
                           {"Item", W::number(it.Channel)},
                           {"ItemName", fixedText(it.ItemName)}});
        w.empty("Icon", {{"ImagePath", fixedText(it.IconPath)},
                         {"PosX", W::number(it.PosX)},
                         {"PosY", W::number(it.PosY)},
                         {"FontFamily", fixedText(it.FontFamily)},
                         {"FontType", W::number(it.FontStyle)},
                         {"FontColor", W::number(it.FontColor)},
                         {"FontSize", W::number(it.FontSize)},
                         {"Direction", W::number(it.IconDirection)},
                         {"Size", W::number(it.IconSize)}});
        // XML names are case-sensitive: "type" here and "Type" in the Device element must stay
        // spelled as read() expects them.
        w.empty("Popup", {{"type", W::number(it.PopupType)},
                          {"WindowSize", W::number(it.PopupWindowSize)},
                          {"wImageWidth", W::number(it.PopupImageWidth)},
                          {"wImageHeight", W::number(it.PopupImageHeight)},
                          {"PosX", W::number(it.PopupPosX)},
                          {"PosY", W::number(it.PopupPosY)}});
        w.close("Item");
    }
    w.close("Items");
}

void EMapSection::read(const QDomElement &tab, VMTabInfoEMap &map, const DeviceNameLookup &devices,
                       const QByteArray &programFolder)
{
    // The record may still hold another map. An index entry left over from it would lead a camera
    // to an item that is no longer there.
    for (auto &row : map.CameraIndex)
        row.fill(kNoTile);
    // Covers the whole table, not just the first ItemCount entries, so that unused slots name no
    // device either.
    for (VMEMapItemInfo &it : map.Items) {
        it.DeviceID = kNoDevice;
        it.Channel = kNoCamera;
    }
    map.ItemCount = 0;

    const QDomElement basic = tab.firstChildElement(QStringLiteral("Basic"));
    if (!basic.isNull()) {
        map.EditMode = static_cast<quint8>(R::number(basic, "EditMode"));
        map.EmapType = static_cast<quint8>(R::number(basic, "EmapType"));
        // A path cut to fit would name another file: one that does not fit is left out.
        if (const QByteArray plan = R::attribute(basic, "BaseImage"); plan.size() < qsizetype(map.BaseImage.size()))
            setFixedText(map.BaseImage, plan);
    }
    map.Floating = 0; // an E-map always starts docked

    const QDomElement items = tab.firstChildElement(QStringLiteral("Items"));
    // Without an Items element this is a null element with no children, so the loop does not run
    // and the map stays empty. Each child element counts as an item, whatever its tag.
    for (QDomElement item = items.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        if (map.ItemCount >= kMaxEMapItems)
            break; // the record has no room; our writer never writes more
        const QDomElement device = item.firstChildElement(QStringLiteral("Device"));
        if (device.isNull())
            continue;
        // Kept in 64 bits until the range is checked: narrowed first, 65536 would turn into 0 and
        // pass as another device.
        const qint64 deviceId = R::number(device, "Device");
        if (deviceId < 0 || deviceId >= kMaxDevices)
            continue;
        const std::optional<QByteArray> deviceName = devices(static_cast<quint16>(deviceId));
        if (!deviceName)
            continue;
        const qint32 kind = static_cast<qint32>(R::number(device, "Type"));
        const qint64 channel = R::number(device, "Item");
        if (kind == VMEMapItemInfo::Camera && (channel < 0 || channel >= kMaxCameras))
            continue; // a camera item must have its place in the index table

        // The count is raised only at the end of the loop, so a skipped item leaves no gap: if the
        // second of three is dropped, the third goes into slot 1.
        const int n = map.ItemCount;
        VMEMapItemInfo &it = map.Items[n];
        // Starts from a blank record, so that whatever a missing Icon or Popup element does not
        // supply keeps its initial value.
        it = {};
        it.Kind = kind;
        it.DeviceID = static_cast<quint16>(deviceId);
        it.Channel = static_cast<quint8>(channel);
        setFixedText(it.DeviceName, *deviceName);
        setFixedText(it.ItemName, TextField::CutUtf8(R::attribute(device, "ItemName"), qsizetype(it.ItemName.size()) - 1));
        it.State = 4;
        // Leads from device and channel back to the slot. If two camera items name the same
        // channel, both stay in the table and the entry points to the later one.
        if (kind == VMEMapItemInfo::Camera)
            map.CameraIndex[deviceId][channel] = static_cast<quint8>(n);

        const QDomElement icon = item.firstChildElement(QStringLiteral("Icon"));
        if (!icon.isNull()) {
            QByteArray path = R::attribute(icon, "ImagePath");
            // The path must contain the program folder and leave room for the terminating zero;
            // otherwise the default icon of the item's kind takes its place. A shortened path
            // would name a different file.
            if (!path.contains(programFolder) || path.size() >= qsizetype(it.IconPath.size()))
                path = programFolder + DefaultIcon(kind);
            setFixedText(it.IconPath, path);
            it.PosX = static_cast<quint16>(R::number(icon, "PosX"));
            it.PosY = static_cast<quint16>(R::number(icon, "PosY"));
            setFixedText(it.FontFamily,
                         TextField::CutUtf8(R::attribute(icon, "FontFamily"), qsizetype(it.FontFamily.size()) - 1));
            it.FontStyle = static_cast<quint8>(R::number(icon, "FontType"));
            it.FontColor = static_cast<quint8>(R::number(icon, "FontColor"));
            it.FontSize = static_cast<quint8>(R::number(icon, "FontSize"));
            it.IconDirection = static_cast<quint16>(R::number(icon, "Direction"));
            it.IconSize = static_cast<quint16>(R::number(icon, "Size"));
        }
        const QDomElement popup = item.firstChildElement(QStringLiteral("Popup"));
        if (!popup.isNull()) {
            const qint32 type = static_cast<qint32>(R::number(popup, "type"));
            // 2 is the "no popup" an operator chose in the camera editor; only unknown codes fall back to 0.
            it.PopupType = (type >= 0 && type <= 2) ? type : 0;
            it.PopupWindowSize = static_cast<qint32>(R::number(popup, "WindowSize"));
            it.PopupImageWidth = static_cast<quint16>(R::number(popup, "wImageWidth"));
            it.PopupImageHeight = static_cast<quint16>(R::number(popup, "wImageHeight"));
            it.PopupPosX = static_cast<quint16>(R::number(popup, "PosX"));
            it.PopupPosY = static_cast<quint16>(R::number(popup, "PosY"));
        }
        // Only now does the item count, with its slot filled.
        ++map.ItemCount;
    }
}

} // namespace settings
