// Drags out of the device tree on a real display: the platform's drag takes the button's release, so the tree
// has to be ready for the next drag without ever seeing it, and each drag carries the camera it started on.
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

TEST(TreeDrag, EachDragCarriesThePressedCameraAndAClickAfterwardsSelects) {
  constexpr int kCameras = 4;
  auto device = std::make_unique<DEVICEINFO>();
  device->wDeviceID = 0;
  device->btModel = 8;
  std::strcpy(device->szDeviceName, "Lobby");
  device->btState = uint8_t(2 << DeviceInfoBits::kLiveStateShift);
  device->stSystemInfo.btCameraCount = kCameras;
  device->stSystemInfo.dwCameraMask = 0xF;
  device->dwEnableCameraMask = 0xF;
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
  QTreeWidgetItem *folder = tree.topLevelItem(0)->child(0)->child(0);
  ASSERT_EQ(folder->childCount(), kCameras);
  const auto at = [&](int camera) {
    return tree.viewport()->mapTo(&tree, tree.visualItemRect(folder->child(camera)).center());
  };

  // The real drag, ended by the button's release as the operator's hand would end it.
  QWindow *window = tree.windowHandle();
  QList<QByteArray> payloads;
  tree.SetDragRunner([&](QDrag &drag) {
    payloads << drag.mimeData()->data("application/DeviceListTree");
    QTimer::singleShot(50, [&] {
      const QPoint end = at(0) + QPoint(30, 0);
      QTest::mouseMove(window, end);
      QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
    drag.exec(Qt::CopyAction);
  });
  // Three different cameras one after the other, then one of them again: every drag starts, with its own camera.
  const int order[] = {1, 0, 3, 1};
  for (int i = 0; i < int(std::size(order)); ++i) {
    SCOPED_TRACE(i);
    QTest::mousePress(window, Qt::LeftButton, {}, at(order[i]));
    QTest::mouseMove(window, at(order[i]) + QPoint(3, 0));
    ASSERT_EQ(payloads.size(), i + 1) << "drag " << i + 1 << " did not start";
    const auto dragged = VMTreeItemInfo::FromBytes(payloads.last());
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->Kind(), VMTreeItemInfo::KindCamera);
    EXPECT_EQ(dragged->btChannel, order[i]);
  }

  // A plain click after the drags selects what it lands on.
  QTest::mouseClick(window, Qt::LeftButton, {}, at(2));
  EXPECT_EQ(tree.currentItem(), folder->child(2));
  EXPECT_EQ(tree.GetSelectedItemInfo().btChannel, 2);
}
