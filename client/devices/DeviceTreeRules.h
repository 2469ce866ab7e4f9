#pragma once

#include "client/devices/VMTreeItemInfo.h"

#include <QString>
#include <cstdint>
#include <vector>

struct DEVICEINFO;
struct GROUPINFO;

// The device tree's decisions that need no widget: records of each item kind, icons by state, the camera,
// sensor and alarm states a device record gives, the context menu by kind and rights, and the find test.
namespace DeviceTreeRules {

// Bits of btEventStatus.
constexpr uint8_t kMotion = 0x02;
constexpr uint8_t kSensorActive = 0x04;
constexpr uint8_t kAlarmActive = 0x08;
constexpr uint8_t kVideoLoss = 0x10;

// Channels past the login record's tables get no item.
constexpr int kMaxChildChannels = 16;

enum class DeviceIcon { Disconnect, Connecting, Connect };
QString DeviceIconFile(int modelType, bool eventView, DeviceIcon state);

VMTreeItemInfo GroupRecord(const GROUPINFO &group);
VMTreeItemInfo DeviceRecord(const VMTreeItemInfo &groupRecord, const DEVICEINFO &device);
// A folder (kind 3, 5, 7) or channel item (kind 4, 6, 8) below a device item.
VMTreeItemInfo ChildRecord(const VMTreeItemInfo &deviceRecord, int kind, int channel, const QByteArray &name);
// The name of channel i of a kind: the login record's name, else "Camera%02d" and so on.
QByteArray ChannelName(const DEVICEINFO &device, int kind, int channel);
QString ChannelText(int kind, const QByteArray &name);

struct Look {
  QString icon;     // empty: keep the icon the item has
  bool red = false; // text colour red, else white (cameras only)
};
// Applies the device's masks to a camera record; returns its look.
Look ApplyCamera(VMTreeItemInfo &camera, const DEVICEINFO &device);
// Applies a sensor or alarm mask bit; the icon is empty when nothing changed.
Look ApplySwitch(VMTreeItemInfo &item, bool active);
// One blink step of a camera.
Look BlinkCamera(VMTreeItemInfo &camera, bool phase);

struct Rights {
  bool setup = false;
  bool live = false;
  bool remoteSearch = false;
  bool remoteSetup = false;
  bool backup = false;
};
enum class Action {
  Connect,
  Disconnect,
  UnMapping,
  GroupEdit,
  GroupDelete,
  DeviceEdit,
  DeviceDelete,
  ItemOn,
  ItemOff,
  RemoteSetup,
  RemoteSearch,
  RemoteLogView,
  Separator,
};
struct MenuEntry {
  Action action;
  bool enabled = true;
  bool checked = false;
};
// The menu of an item; empty for folders and sensors.
std::vector<MenuEntry> Menu(const VMTreeItemInfo &item, const Rights &rights);

// Option bits of the find request.
enum SearchOption { SearchName = 1, SearchAddress = 2, SearchType = 4 };
bool Matches(const VMTreeItemInfo &device, int options, const QString &text, int deviceType);

}  // namespace DeviceTreeRules
