// Drags out of the device tree on a real display: the platform's drag takes the button's release, so the tree
// has to be ready for the next drag without ever seeing it.
#include "client/devices/VMTreeWidget.h"
#include "client/devices/VMTreeWidgetItem.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QDrag>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(TreeDrag, EveryDragStartsNotEverySecondOne) {
  auto device = std::make_unique<DEVICEINFO>();
  device->wDeviceID = 0;
  device->btModel = 8;
  std::strcpy(device->szDeviceName, "Lobby");
  device->btState = uint8_t(2 << DeviceInfoBits::kLiveStateShift);
  device->stSystemInfo.btCameraCount = 2;
  device->stSystemInfo.dwCameraMask = 0x3;
  device->dwEnableCameraMask = 0x3;
  auto group = std::make_unique<GROUPINFO>();
  std::strcpy(group->szGroupName, "G");
  group->awDeviceID[group->wDeviceCount++] = 0;

  VMTreeWidget tree;
  tree.SetLiveAuthority(true);
  tree.SetDeviceList({group.get()}, {device.get()});
  tree.UpdateDeviceItem(0, device.get());
  tree.resize(150, 300);
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  tree.expandAll();
  auto *camera = static_cast<VMTreeWidgetItem *>(tree.topLevelItem(0)->child(0)->child(0)->child(1));
  ASSERT_NE(camera, nullptr);

  // The real drag, ended by the button's release as the operator's hand would end it.
  QWindow *window = tree.windowHandle();
  QList<QByteArray> payloads;
  tree.SetDragRunner([&](QDrag &drag) {
    payloads << drag.mimeData()->data("application/DeviceListTree");
    QTimer::singleShot(50, [&] {
      const QPoint at = tree.viewport()->mapTo(&tree, tree.visualItemRect(camera).center()) + QPoint(30, 0);
      QTest::mouseMove(window, at);
      QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    });
    drag.exec(Qt::CopyAction);
  });
  for (int attempt = 0; attempt < 3; ++attempt) {
    const QPoint at = tree.viewport()->mapTo(&tree, tree.visualItemRect(camera).center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(3, 0));
    EXPECT_EQ(payloads.size(), attempt + 1) << "drag " << attempt + 1;
  }
  ASSERT_FALSE(payloads.isEmpty());
  const auto dragged = VMTreeItemInfo::FromBytes(payloads.last());
  ASSERT_TRUE(dragged);
  EXPECT_EQ(dragged->Kind(), VMTreeItemInfo::KindCamera);
  EXPECT_EQ(dragged->btChannel, 1);
}
