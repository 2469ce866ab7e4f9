#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

// One item of the device tree. The same 233 bytes are the drag payload of "application/DeviceListTree",
// so the layout is fixed: multi-byte fields little-endian, texts NUL-terminated UTF-8.
struct VMTreeItemInfo {
  static constexpr int kSize = 233;
  static constexpr int kGroupNameSize = 64;
  static constexpr int kDeviceNameSize = 64;
  static constexpr int kItemNameSize = 32;
  static constexpr int kAddressSize = 64;
  // Camera, sensor and alarm items carry no address: their name may run on to the end of the record.
  static constexpr int kLongItemNameSize = kItemNameSize + kAddressSize;

  enum ItemKind : uint8_t {
    KindGroup = 1,
    KindDevice = 2,
    KindCameraFolder = 3,
    KindCamera = 4,
    KindSensorFolder = 5,
    KindSensor = 6,
    KindAlarmFolder = 7,
    KindAlarm = 8,
  };

  uint8_t btGroupID = 0;
  uint16_t wDeviceID = 0;
  uint8_t btChannel = 0;
  uint8_t btItemType = 0;  // bits 0-3 kind, bits 4-7 model type on device items
  uint8_t btConnectState = 0;
  uint8_t btEventView = 0;
  uint8_t btEventStatus = 0;
  uint8_t btEnable = 0;
  QByteArray szGroupName;   // UTF-8, without the NUL
  QByteArray szDeviceName;
  QByteArray szItemName;
  QByteArray szAddress;

  int Kind() const { return btItemType & 0x0F; }
  bool HasLongItemName() const { return Kind() == KindCamera || Kind() == KindSensor || Kind() == KindAlarm; }

  // Texts longer than their field are cut (at a UTF-8 character boundary) so the NUL always fits.
  QByteArray ToBytes() const;
  // Only a buffer of exactly kSize bytes is a record; anything else gives nothing.
  static std::optional<VMTreeItemInfo> FromBytes(QByteArrayView bytes);
};
