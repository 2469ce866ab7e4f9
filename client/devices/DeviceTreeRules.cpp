/*
 * Supplies the device tree with its item records, icons, menus and search results, without
 * touching a widget. Records are built from the top down: the device record takes over the group's
 * ID and name, and a child record takes over those of its device. ApplyCamera and ApplySwitch then
 * write the live state into a child record and return the look that goes with it. BlinkCamera and
 * Menu later read that stored state, so they depend on the records having been updated first.
 */
#include "client/devices/DeviceTreeRules.h"

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <cstring>

namespace DeviceTreeRules {

namespace {

// The scan stops at the field size, so a text without a terminating zero is still read within its
// field.
QByteArray CText(const char *text, size_t size) { return QByteArray(text, int(strnlen(text, size))); }

// Records hold what their 233-byte form can carry, so a drag never differs from the item.
VMTreeItemInfo Fitted(const VMTreeItemInfo &info) { return *VMTreeItemInfo::FromBytes(info.ToBytes()); }

}  // namespace

QString DeviceIconFile(int modelType, bool eventView, DeviceIcon state) {
  // The order must follow the values of DeviceIcon, which index this table directly.
  static const char *const kStates[] = {"Disconnect", "Connecting", "Connect"};
  const char *stateName = kStates[int(state)];
  if (modelType == 3) {
    return QStringLiteral("IPCamIcon_%1.png").arg(QLatin1String(stateName));
  }
  // A connected device with event view gives "DeviceIcon_Connect_E.png". Model type 3 has returned
  // above, so its icons do not depend on event view.
  return QStringLiteral("DeviceIcon_%1%2.png").arg(QLatin1String(stateName), eventView ? "_E" : "");
}

VMTreeItemInfo GroupRecord(const GROUPINFO &group) {
  VMTreeItemInfo r;
  r.btGroupID = group.btGroupID;
  r.btItemType = VMTreeItemInfo::KindGroup;
  r.szGroupName = CText(group.szGroupName, sizeof group.szGroupName);
  return Fitted(r);
}

VMTreeItemInfo DeviceRecord(const VMTreeItemInfo &groupRecord, const DEVICEINFO &device) {
  VMTreeItemInfo r;
  r.btGroupID = groupRecord.btGroupID;
  r.szGroupName = groupRecord.szGroupName;
  r.wDeviceID = device.wDeviceID;
  // One byte holds two values: the kind below and the model type in the upper four bits. Model
  // type 5 adds 0x50, and Menu and Matches get the 5 back by shifting right by 4.
  r.btItemType = uint8_t(VMTreeItemInfo::KindDevice | ((DeviceModelType(device) & 0x0F) << 4));
  r.btEventView = (device.btModel & DeviceInfoBits::kEventView) ? 1 : 0;
  r.szDeviceName = CText(device.szDeviceName, sizeof device.szDeviceName);
  r.szAddress = CText(device.szAddress, sizeof device.szAddress);
  return Fitted(r);
}

VMTreeItemInfo ChildRecord(const VMTreeItemInfo &deviceRecord, int kind, int channel, const QByteArray &name) {
  VMTreeItemInfo r;
  r.btGroupID = deviceRecord.btGroupID;
  r.szGroupName = deviceRecord.szGroupName;
  r.wDeviceID = deviceRecord.wDeviceID;
  r.szDeviceName = deviceRecord.szDeviceName;
  // Only the kind is stored, so the upper four bits carry no model type as they do in a device
  // record.
  r.btItemType = uint8_t(kind);
  r.btChannel = uint8_t(channel);
  r.szItemName = name;
  return Fitted(r);
}

QByteArray ChannelName(const DEVICEINFO &device, int kind, int channel) {
  // The channel counts from 0 and must lie within the arrays of the system info, as it is not
  // checked here. Any kind other than camera or sensor is read as an alarm.
  const SYSTEMINFO_HEADER &s = device.stSystemInfo;
  QByteArray name;
  const char *pattern = "Camera%02d";
  if (kind == VMTreeItemInfo::KindCamera) {
    name = CText(s.astCamera[channel].szTitle, sizeof s.astCamera[channel].szTitle);
  } else if (kind == VMTreeItemInfo::KindSensor) {
    name = CText(s.astSensor[channel].szName, sizeof s.astSensor[channel].szName);
    pattern = "Sensor%02d";
  } else {
    name = CText(s.astAlarm[channel].szName, sizeof s.astAlarm[channel].szName);
    pattern = "Alarm%02d";
  }
  if (name.isEmpty()) {
    // The placeholder is replaced by the number counted from 1 with at least two digits: channel 0
    // becomes "Camera01" and channel 11 "Camera12".
    name = QByteArray(pattern).replace("%02d", QByteArray::number(channel + 1).rightJustified(2, '0'));
  }
  return name;
}

QString ChannelText(int kind, const QByteArray &name) {
  // Alarm names come from recorders that write them in Latin-1.
  return kind == VMTreeItemInfo::KindAlarm ? QString::fromLatin1(name) : QString::fromUtf8(name);
}

Look ApplyCamera(VMTreeItemInfo &camera, const DEVICEINFO &device) {
  // One bit stands for one channel in all the masks, so btChannel must be below 32 for the shift
  // to be defined.
  const uint32_t b = 1u << camera.btChannel;
  // A camera is shown as enabled only when both the device's own settings and the system info
  // reported for it include the channel.
  if ((device.dwEnableCameraMask & b) && (device.stSystemInfo.dwCameraMask & b)) {
    camera.btEnable = 1;
    if (device.dwVideoLossMask & b) {
      // A loss that is already recorded yields an empty look; the icon is returned only when the
      // loss begins. Motion is not evaluated during a loss, so its bit keeps the last value.
      if (camera.btEventStatus & kVideoLoss) {
        return {QString(), false};
      }
      camera.btEventStatus |= kVideoLoss;
      return {QStringLiteral("CameraIconVLoss.png"), false};
    }
    camera.btEventStatus &= uint8_t(~kVideoLoss);
    if (device.dwMotionMask & b) {
      camera.btEventStatus |= kMotion;
    } else {
      camera.btEventStatus &= uint8_t(~kMotion);
    }
    return {(camera.btEventStatus & kMotion) ? QStringLiteral("CameraIconEvent.png") : QStringLiteral("CameraIcon.png"),
            false};
  }
  // Old event bits are wiped along with the enable flag, so no earlier motion or loss reappears
  // when the camera is enabled again.
  camera.btEnable = 0;
  camera.btEventStatus = 0;
  return {QStringLiteral("CameraIconDisable.png"), true};
}

Look ApplySwitch(VMTreeItemInfo &item, bool active) {
  const bool sensor = item.Kind() == VMTreeItemInfo::KindSensor;
  const uint8_t bit = sensor ? kSensorActive : kAlarmActive;
  item.btEnable = 1;
  // Only a change of state returns an icon. A repeated report with the same state falls through to
  // the empty look at the end.
  if (active && !(item.btEventStatus & bit)) {
    item.btEventStatus |= bit;
    return {sensor ? QStringLiteral("SensorIconEvent.png") : QStringLiteral("AlarmIconEvent.png"), false};
  }
  if (!active && (item.btEventStatus & bit)) {
    item.btEventStatus &= uint8_t(~bit);
    return {sensor ? QStringLiteral("SensorIcon.png") : QStringLiteral("AlarmIcon.png"), false};
  }
  return {};
}

Look BlinkCamera(VMTreeItemInfo &camera, bool phase) {
  if (camera.btEnable == 0) {
    camera.btEventStatus = 0;
    return {QStringLiteral("CameraIconDisable.png"), true};
  }
  if (camera.btEventStatus & kVideoLoss) {
    return {QStringLiteral("CameraIconVLoss.png"), false};
  }
  // Motion alternates between the event icon and the normal one with the phase, while video loss
  // above stays steady and takes precedence.
  const bool motionShown = (camera.btEventStatus & kMotion) && phase;
  return {motionShown ? QStringLiteral("CameraIconEvent.png") : QStringLiteral("CameraIcon.png"), false};
}

std::vector<MenuEntry> Menu(const VMTreeItemInfo &item, const Rights &rights) {
  switch (item.Kind()) {
  // The second value of an entry comes from the user's rights; the entries stay in the list either
  // way, so the menu keeps its layout.
  case VMTreeItemInfo::KindGroup:
    return {{Action::Connect},
            {Action::Disconnect},
            {Action::Separator},
            {Action::GroupEdit, rights.setup},
            {Action::GroupDelete, rights.setup},
            {Action::UnMapping, rights.setup}};
  case VMTreeItemInfo::KindDevice: {
    std::vector<MenuEntry> m{{Action::Connect},
                             {Action::Disconnect},
                             {Action::Separator},
                             {Action::DeviceEdit, rights.setup},
                             {Action::DeviceDelete, rights.setup},
                             {Action::UnMapping, rights.setup},
                             {Action::Separator},
                             {Action::RemoteSearch, rights.remoteSearch},
                             {Action::RemoteSetup, rights.remoteSetup}};
    const int modelType = item.btItemType >> 4;
    // Model types 5 to 8 get one further entry at the end, which depends on no right.
    if (modelType >= 5 && modelType <= 8) {
      m.push_back({Action::RemoteLogView});
    }
    return m;
  }
  case VMTreeItemInfo::KindCamera:
    // The third value is set on exactly one of the two entries, the one that matches the current
    // state.
    return {{Action::ItemOn, true, item.btEnable != 0}, {Action::ItemOff, true, item.btEnable == 0}};
  case VMTreeItemInfo::KindAlarm: {
    const bool active = item.btEventStatus & kAlarmActive;
    return {{Action::ItemOn, true, active}, {Action::ItemOff, true, !active}};
  }
  default:
    return {};
  }
}

bool Matches(const VMTreeItemInfo &device, int options, const QString &text, int deviceType) {
  const QString needle = text.toUpper();
  // An empty text matches no name or address here, since contains would otherwise accept every
  // device.
  if ((options & SearchName) && !needle.isEmpty() && QString::fromUtf8(device.szDeviceName).toUpper().contains(needle)) {
    return true;
  }
  if ((options & SearchAddress) && !needle.isEmpty() && QString::fromUtf8(device.szAddress).toUpper().contains(needle)) {
    return true;
  }
  // The criteria are alternatives: with name and type both chosen, a device of the wanted type
  // matches even if its name does not. The kind is checked because only device records carry a
  // model type in the upper bits.
  return (options & SearchType) && device.Kind() == VMTreeItemInfo::KindDevice &&
         (device.btItemType >> 4) == deviceType;
}

}  // namespace DeviceTreeRules
