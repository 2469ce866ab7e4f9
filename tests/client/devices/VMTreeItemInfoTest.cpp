/*
 * Pins the 233-byte form in which a tree item is handed over as a drop payload. ToBytes writes
 * numbers and texts at fixed offsets, cutting texts that are too long, and FromBytes reads them
 * back or returns nothing when the length is wrong. The tests write a record, read it again and
 * compare what survived.
 */
#include "client/devices/VMTreeItemInfo.h"

#include <QString>
#include <gtest/gtest.h>

TEST(VMTreeItemInfo, WritesFieldsAtTheirOffsets) {
  VMTreeItemInfo info;
  info.btGroupID = 7;
  info.wDeviceID = 0x0302;
  info.btChannel = 5;
  info.btItemType = 0x34;  // camera item; the high bits survive
  info.btConnectState = 2;
  info.btEventView = 1;
  info.btEventStatus = 0x12;
  info.btEnable = 1;
  info.szGroupName = "Lobby";
  info.szDeviceName = "NVR-1";
  info.szItemName = "Door";
  const QByteArray b = info.ToBytes();
  ASSERT_EQ(b.size(), 233);
  EXPECT_EQ(uint8_t(b[0]), 7);
  // The 16-bit id is stored low byte first.
  EXPECT_EQ(uint8_t(b[1]), 0x02);
  EXPECT_EQ(uint8_t(b[2]), 0x03);
  EXPECT_EQ(uint8_t(b[3]), 5);
  EXPECT_EQ(uint8_t(b[4]), 0x34);
  EXPECT_EQ(uint8_t(b[8]), 1);
  EXPECT_EQ(b.mid(9, 6), QByteArray("Lobby\0", 6));
  // A group name field of 64 bytes from offset 9 puts the device name at 73, and another 64 bytes
  // put the item name at 137.
  EXPECT_EQ(b.mid(73, 6), QByteArray("NVR-1\0", 6));
  EXPECT_EQ(b.mid(137, 5), QByteArray("Door\0", 5));

  const auto back = VMTreeItemInfo::FromBytes(b);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->wDeviceID, 0x0302);
  EXPECT_EQ(back->Kind(), VMTreeItemInfo::KindCamera);
  EXPECT_EQ(back->btEventStatus, 0x12);
  EXPECT_EQ(back->szGroupName, "Lobby");
  EXPECT_EQ(back->szItemName, "Door");
}

TEST(VMTreeItemInfo, CameraNameRunsOverTheAddressDeviceKeepsBoth) {
  VMTreeItemInfo cam;
  cam.btItemType = VMTreeItemInfo::KindCamera;
  cam.szItemName = QByteArray(40, 'c');
  auto back = VMTreeItemInfo::FromBytes(cam.ToBytes());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->szItemName, QByteArray(40, 'c'));

  cam.szItemName = QByteArray(200, 'x');  // cut to 95 bytes and the NUL at the record's end
  back = VMTreeItemInfo::FromBytes(cam.ToBytes());
  EXPECT_EQ(back->szItemName.size(), 95);

  VMTreeItemInfo dev;
  dev.btItemType = VMTreeItemInfo::KindDevice;
  dev.szItemName = QByteArray(40, 'n');
  dev.szAddress = "192.168.0.10";
  back = VMTreeItemInfo::FromBytes(dev.ToBytes());
  // A device's address starts at offset 169, which leaves 32 bytes for its name: 31 and the NUL.
  EXPECT_EQ(back->szItemName.size(), 31);
  EXPECT_EQ(back->szAddress, "192.168.0.10");
}

TEST(VMTreeItemInfo, CutsTextsAtCharacterBoundaries) {
  VMTreeItemInfo info;
  info.szGroupName = QString(40, QChar(0x00E9)).toUtf8();  // 80 bytes of two-byte characters
  const auto back = VMTreeItemInfo::FromBytes(info.ToBytes());
  // Of 64 bytes one goes to the NUL; the 63rd would hold half a character, so 31 whole ones
  // remain.
  EXPECT_EQ(back->szGroupName.size(), 62);
  EXPECT_EQ(QString::fromUtf8(back->szGroupName), QString(31, QChar(0x00E9)));
}

TEST(VMTreeItemInfo, OnlyTheExactLengthIsARecord) {
  for (int n : {0, 1, 232, 234, 236}) {
    EXPECT_FALSE(VMTreeItemInfo::FromBytes(QByteArray(n, '\0')).has_value()) << n;
  }
  // Texts without a NUL end at their field.
  const auto full = VMTreeItemInfo::FromBytes(QByteArray(233, 'A'));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->szGroupName.size(), 64);
  EXPECT_EQ(full->wDeviceID, 0x4141);
}
