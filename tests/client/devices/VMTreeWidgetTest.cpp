/*
 * Tests the device tree, its rules and its search dialog the way a main window and a user would
 * drive them. Lists builds and owns the group and device records; SetDeviceList hands pointers to
 * the tree, and a changed record shows after UpdateDeviceItem has been called for its group. The
 * tests then compare texts, icons, item records and the signals that ask for an action. Menus and
 * drags go to callbacks set with SetMenuRunner and SetDragRunner, so that no modal loop holds up a
 * test. The rule tests work on bare records, without a widget.
 */
#include "client/devices/DeviceTreeRules.h"
#include "client/devices/DialogDeviceSearch.h"
#include "client/devices/Ui_DialogDeviceSearch.h"
#include "client/devices/VMTreeWidget.h"
#include "client/devices/VMTreeWidgetItem.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"
#include "client/screen/ScreenInput.h"
#include "client/screen/ScreenModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using DeviceTreeRules::Action;

// Device and group records as the main window keeps them, indexed by id.
struct Lists {
  std::vector<std::unique_ptr<GROUPINFO>> groups;
  // Ids that were skipped leave null entries: Device(5) alone gives a list of six with five nulls,
  // and the tree has to pass over them.
  std::vector<std::unique_ptr<DEVICEINFO>> devices;

  // Groups stand in the order of the calls, whatever their ids. The records are held by pointer,
  // so the returned address stays good while the vector grows.
  GROUPINFO *Group(int id, const char *name, std::initializer_list<int> members) {
    auto g = std::make_unique<GROUPINFO>();
    g->btGroupID = uint8_t(id);
    std::strncpy(g->szGroupName, name, sizeof g->szGroupName - 1);
    for (int m : members) {
      g->awDeviceID[g->wDeviceCount++] = uint16_t(m);
    }
    groups.push_back(std::move(g));
    return groups.back().get();
  }
  // Makes room up to the id and places the record there, so a second call with the same id
  // replaces the first record and ends its life.
  DEVICEINFO *Device(int id, const char *name, int modelType, const char *address = "10.0.0.1") {
    if (devices.size() <= size_t(id)) {
      devices.resize(id + 1);
    }
    auto d = std::make_unique<DEVICEINFO>();
    d->wDeviceID = uint16_t(id);
    d->btModel = uint8_t(modelType);
    std::strncpy(d->szDeviceName, name, sizeof d->szDeviceName - 1);
    std::strncpy(d->szAddress, address, sizeof d->szAddress - 1);
    devices[id] = std::move(d);
    return devices[id].get();
  }
  QList<GROUPINFO *> GroupList() const {
    QList<GROUPINFO *> l;
    for (auto &g : groups) l.append(g.get());
    return l;
  }
  QList<DEVICEINFO *> DeviceList() const {
    QList<DEVICEINFO *> l;
    for (auto &d : devices) l.append(d.get());
    return l;
  }
};

// Sets the record to the logged-in state 2 with all mask bits on, so that cameras are enabled both
// locally and by the recorder. The tree shows none of this until UpdateDeviceItem runs, and some
// tests change the masks in between.
void LogIn(DEVICEINFO *d, int cameras, int sensors, int alarms) {
  d->btState = uint8_t(2 << DeviceInfoBits::kLiveStateShift);
  d->stSystemInfo.btCameraCount = uint8_t(cameras);
  d->stSystemInfo.btSensorCount = uint8_t(sensors);
  d->stSystemInfo.btAlarmCount = uint8_t(alarms);
  d->stSystemInfo.dwCameraMask = 0xFFFFFFFF;
  d->dwEnableCameraMask = 0xFFFFFFFF;
}

class TreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    tree.SetLiveAuthority(true);
    tree.resize(150, 400);
  }
  VMTreeWidgetItem *DeviceItem(int group, int device) { return tree.DeviceItem(tree.GroupItem(group), device); }
  // Child(0) is the camera folder, which exists after a refresh of a logged-in device, so call
  // LogIn and UpdateDeviceItem first.
  VMTreeWidgetItem *Camera(int group, int device, int c) { return DeviceItem(group, device)->Child(0)->Child(c); }
  QStringList SelectedNames() const {
    QStringList names;
    for (auto *i : tree.selectedItems()) names << i->text(0);
    return names;
  }

  ScriptedMessages messages;
  // Declared before the tree, so the records are destroyed after the tree that was given pointers
  // to them.
  Lists lists;
  VMTreeWidget tree;
};

TEST_F(TreeTest, DeviceListHidesEmptyNamesAndDeleteRemovesEveryCopy) {
  lists.Device(0, "Front", 8);
  lists.Device(1, "", 8);  // unnamed: left out everywhere
  lists.Device(2, "Yard", 3);
  lists.Device(3, "Hall", 2)->btModel |= DeviceInfoBits::kEventView;
  lists.Group(0, "Site A", {0, 1, 2});
  lists.Group(1, "", {3});  // unnamed group hides its devices
  lists.Group(2, "Site B", {2, 3, 900});  // 900 names no record
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());

  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Site A");
  EXPECT_EQ(tree.topLevelItem(1)->text(0), "Site B");
  // Of the members 0, 1 and 2 the unnamed one is missing, and the group with id 2 moved up to
  // position 1 because the unnamed group is gone as well.
  ASSERT_EQ(tree.topLevelItem(0)->childCount(), 2);
  // The model type picks the picture: 3 shows the IPCamIcon, 2 and 8 show the DeviceIcon, and the
  // event-view bit adds the _E form.
  EXPECT_EQ(DeviceItem(0, 2)->IconFile(), "IPCamIcon_Disconnect.png");
  EXPECT_EQ(DeviceItem(2, 3)->IconFile(), "DeviceIcon_Disconnect_E.png");
  EXPECT_EQ(DeviceItem(0, 0)->IconFile(), "DeviceIcon_Disconnect.png");
  EXPECT_EQ(DeviceItem(2, 2)->GetItemInfo()->szGroupName, "Site B");

  QSignalSpy selects(&tree, &VMTreeWidget::sig_RequestDeviceSelect);
  tree.sl_RequestSelectDevice(2);
  EXPECT_EQ(selects.size(), 2);  // the device stands in two groups
  EXPECT_EQ(SelectedNames(), (QStringList{"Yard", "Yard"}));

  tree.DeleteDeviceItem(2);
  EXPECT_EQ(DeviceItem(0, 2), nullptr);
  EXPECT_EQ(DeviceItem(2, 2), nullptr);
  EXPECT_NE(DeviceItem(2, 3), nullptr);

  GROUPINFO renamed = *lists.groups[0];
  std::strcpy(renamed.szGroupName, "Site A2");
  // Renaming must also reach the records of the group's devices, since those carry the group name
  // with them.
  tree.EditGroupItem(0, &renamed);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Site A2");
  EXPECT_EQ(DeviceItem(0, 0)->GetItemInfo()->szGroupName, "Site A2");
}

TEST_F(TreeTest, LoginBuildsFoldersAndRecordsMatchTheGoldenBytes) {
  DEVICEINFO *d = lists.Device(5, "Front", 8, "cam.example");
  lists.Group(3, "Site", {5});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  LogIn(d, 2, 0, 1);
  std::memset(d->stSystemInfo.astCamera[0].szTitle, 'T', 40);  // a 40-byte title is kept whole
  std::strcpy(d->stSystemInfo.astAlarm[0].szName, "Sir\xE8ne");  // alarm names are Latin-1
  tree.UpdateDeviceItem(3, d);

  VMTreeWidgetItem *device = DeviceItem(3, 5);
  // Logging in adds the camera, sensor and alarm folders in this order, which Camera() and the
  // other lookups by index rely on.
  ASSERT_EQ(device->childCount(), 3);
  EXPECT_EQ(device->child(0)->text(0), "Camera");
  EXPECT_EQ(device->child(1)->text(0), "Sensor");  // an empty folder still stands
  EXPECT_EQ(device->child(1)->childCount(), 0);
  EXPECT_EQ(device->child(2)->child(0)->text(0), QString::fromUtf8("Sir\u00E8ne"));
  EXPECT_EQ(Camera(3, 5, 0)->text(0), QString(40, 'T'));
  // Camera 1 has no title, so the name is made from its number counted from one, in two digits.
  EXPECT_EQ(Camera(3, 5, 1)->text(0), "Camera02");
  EXPECT_EQ(device->IconFile(), "DeviceIcon_Connect.png");

  // Spells out the record byte by byte: group id at 0, device id from 1, channel at 3, item type
  // at 4, connect state at 5, then the texts at 9, 73 and 137. Bytes not set here must be zero.
  QByteArray golden(233, '\0');
  golden[0] = 3;
  golden[1] = 5;
  golden[3] = 1;
  golden[4] = 4;
  golden[8] = 1;  // enabled by the refresh
  golden.replace(9, 4, "Site");
  golden.replace(73, 5, "Front");
  golden.replace(137, 8, "Camera02");
  EXPECT_EQ(Camera(3, 5, 1)->GetItemInfo()->ToBytes(), golden);

  QByteArray deviceGolden(233, '\0');
  deviceGolden[0] = 3;
  deviceGolden[1] = 5;
  deviceGolden[4] = char(0x82);  // kind 2, model type 8
  deviceGolden[5] = 2;
  deviceGolden.replace(9, 4, "Site");
  deviceGolden.replace(73, 5, "Front");
  // The address goes in at 169 for the device, while a camera's record has no address, because its
  // name may run over that place.
  deviceGolden.replace(169, 11, "cam.example");
  EXPECT_EQ(device->GetItemInfo()->ToBytes(), deviceGolden);

  // A refresh while logged in keeps the folders and their open state; leaving the state removes them.
  device->child(0)->setExpanded(true);
  QTreeWidgetItem *folder = device->child(0);
  tree.UpdateDeviceItem(3, d);
  // The same folder pointer proves that the refresh updated the children instead of building them
  // anew, which would have closed the folder.
  EXPECT_EQ(device->child(0), folder);
  EXPECT_TRUE(folder->isExpanded());
  d->btState = 0;
  tree.UpdateDeviceItem(3, d);
  EXPECT_EQ(device->childCount(), 0);
  EXPECT_EQ(device->IconFile(), "DeviceIcon_Disconnect.png");
}

TEST(DeviceTreeRules, CameraStatusTable) {
  // ApplyCamera returns the look and also updates the record's status. The checks rank in this
  // order: a camera missing from either enable mask is disabled, then video loss counts, then
  // motion. With loss and motion both set, the third row ends at 0x10 and not 0x02. The camera has
  // channel 0, so bit 0 of the masks speaks for it.
  const struct {
    uint32_t local, recorder, vloss, motion;
    uint8_t statusBefore;
    const char *icon;
    bool red;
    uint8_t status;
  } cases[] = {
      {1, 1, 0, 0, 0, "CameraIcon.png", false, 0},
      {1, 1, 0, 1, 0, "CameraIconEvent.png", false, 0x02},
      {1, 1, 1, 1, 0, "CameraIconVLoss.png", false, 0x10},
      {1, 1, 1, 0, 0x10, "", false, 0x10},  // already shown as video loss: nothing changes
      {1, 0, 0, 1, 0x02, "CameraIconDisable.png", true, 0},  // the recorder's mask wins
      {0, 1, 1, 0, 0x10, "CameraIconDisable.png", true, 0},
  };
  for (const auto &c : cases) {
    DEVICEINFO d;
    d.dwEnableCameraMask = c.local;
    d.stSystemInfo.dwCameraMask = c.recorder;
    d.dwVideoLossMask = c.vloss;
    d.dwMotionMask = c.motion;
    VMTreeItemInfo camera;
    camera.btItemType = VMTreeItemInfo::KindCamera;
    camera.btEventStatus = c.statusBefore;
    const auto look = DeviceTreeRules::ApplyCamera(camera, d);
    EXPECT_EQ(look.icon, c.icon);
    EXPECT_EQ(look.red, c.red);
    EXPECT_EQ(camera.btEventStatus, c.status);
    EXPECT_EQ(camera.btEnable, c.red ? 0 : 1);
  }
}

TEST_F(TreeTest, ConnectingAndMotionBlinkOnlyWhereVisible) {
  DEVICEINFO *a = lists.Device(0, "A", 2);
  DEVICEINFO *b = lists.Device(1, "B", 3);
  lists.Group(0, "G", {0, 1});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  a->btState = uint8_t(1 << DeviceInfoBits::kLiveStateShift);
  tree.UpdateDeviceItem(0, a);
  LogIn(b, 2, 0, 0);
  b->dwMotionMask = 0x1;
  tree.UpdateDeviceItem(0, b);
  EXPECT_EQ(Camera(0, 1, 0)->IconFile(), "CameraIconEvent.png");

  tree.UpdateDeviceConnectingIcon(false);  // group closed: nothing blinks
  EXPECT_EQ(DeviceItem(0, 0)->IconFile(), "DeviceIcon_Disconnect.png");
  tree.GroupItem(0)->setExpanded(true);
  tree.UpdateCameraEventIcon(false);  // camera folder still closed
  EXPECT_EQ(Camera(0, 1, 0)->IconFile(), "CameraIconEvent.png");
  // Blinking needs the whole path open, so the device and its camera folder are expanded on top of
  // the group.
  DeviceItem(0, 1)->setExpanded(true);
  DeviceItem(0, 1)->child(0)->setExpanded(true);

  // Phase false shows the connecting and the plain camera icon, phase true the connected and the
  // event icon, and the loop runs false, true, false.
  const char *expectedDevice[] = {"DeviceIcon_Connecting.png", "DeviceIcon_Connect.png", "DeviceIcon_Connecting.png"};
  const char *expectedCamera[] = {"CameraIcon.png", "CameraIconEvent.png", "CameraIcon.png"};
  bool phase = false;
  for (int step = 0; step < 3; ++step) {
    tree.UpdateDeviceConnectingIcon(phase);
    tree.UpdateCameraEventIcon(phase);
    EXPECT_EQ(DeviceItem(0, 0)->IconFile(), expectedDevice[step]) << step;
    EXPECT_EQ(Camera(0, 1, 0)->IconFile(), expectedCamera[step]) << step;
    EXPECT_EQ(Camera(0, 1, 1)->IconFile(), "CameraIcon.png") << step;
    phase = !phase;
  }
}

TEST(DeviceTreeRules, MenuByKindAndRights) {
  using E = std::vector<std::pair<Action, bool>>;  // entry, enabled
  auto entries = [](int itemType, DeviceTreeRules::Rights r) {
    VMTreeItemInfo info;
    info.btItemType = uint8_t(itemType);
    E out;
    for (const auto &e : DeviceTreeRules::Menu(info, r)) {
      if (e.action != Action::Separator) out.emplace_back(e.action, e.enabled);
    }
    return out;
  };
  const DeviceTreeRules::Rights none;
  const DeviceTreeRules::Rights all{true, true, true, true, true};
  // Without rights the entries are still present but disabled, except for connecting and
  // disconnecting.
  EXPECT_EQ(entries(1, none), (E{{Action::Connect, true},
                                 {Action::Disconnect, true},
                                 {Action::GroupEdit, false},
                                 {Action::GroupDelete, false},
                                 {Action::UnMapping, false}}));
  EXPECT_EQ(entries(0x22, none), (E{{Action::Connect, true},
                                    {Action::Disconnect, true},
                                    {Action::DeviceEdit, false},
                                    {Action::DeviceDelete, false},
                                    {Action::UnMapping, false},
                                    {Action::RemoteSearch, false},
                                    {Action::RemoteSetup, false}}));
  // The model type sits in the upper four bits of the item type, so type 5 gives 0x52. The log
  // view closes the menu from type 5 on.
  for (int modelType = 2; modelType <= 8; ++modelType) {
    const E menu = entries(2 | (modelType << 4), all);
    EXPECT_EQ(menu.back().first == Action::RemoteLogView, modelType >= 5) << modelType;
    for (const auto &e : menu) EXPECT_TRUE(e.second);
  }
  EXPECT_TRUE(entries(3, all).empty());
  EXPECT_TRUE(entries(6, all).empty());
  EXPECT_EQ(entries(4, none).size(), 2u);
}

TEST_F(TreeTest, MenuChoicesEmitTheirRequests) {
  DEVICEINFO *d = lists.Device(4, "Gate", 8);
  lists.Group(1, "G", {4});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  LogIn(d, 1, 0, 1);
  d->stSystemInfo.dwCameraMask = 0;  // enabled locally, not by the recorder: shown disabled
  tree.UpdateDeviceItem(1, d);

  // BuildContextMenu also sets the shared on and off actions to the item's state, so the actions
  // triggered next refer to the item given here.
  QMenu cameraMenu;
  tree.BuildContextMenu(*Camera(1, 4, 0)->GetItemInfo(), cameraMenu);
  EXPECT_EQ(Camera(1, 4, 0)->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_FALSE(tree.ActionOf(Action::ItemOn)->isChecked());
  EXPECT_TRUE(tree.ActionOf(Action::ItemOff)->isChecked());
  QSignalSpy cameraOnOff(&tree, &VMTreeWidget::sig_RequestDeviceCameraOnOff);
  tree.ActionOf(Action::ItemOn)->trigger();
  ASSERT_EQ(cameraOnOff.size(), 1);
  EXPECT_EQ(cameraOnOff[0], (QList<QVariant>{4, 0, true}));

  QMenu alarmMenu;
  tree.BuildContextMenu(*DeviceItem(1, 4)->Child(2)->Child(0)->GetItemInfo(), alarmMenu);
  QSignalSpy alarmOnOff(&tree, &VMTreeWidget::sig_RequestDeviceAlarmOnOff);
  tree.ActionOf(Action::ItemOff)->trigger();  // already off: asked again
  ASSERT_EQ(alarmOnOff.size(), 1);
  EXPECT_EQ(alarmOnOff[0], (QList<QVariant>{4, 0, false}));

  // Double clicks switch over.
  tree.sl_DoubleClickItem(Camera(1, 4, 0), 0);
  // The camera is shown as disabled, so switching over asks for on.
  EXPECT_EQ(cameraOnOff.last(), (QList<QVariant>{4, 0, true}));
  QSignalSpy connects(&tree, &VMTreeWidget::sig_RequestDeviceConnect);
  tree.sl_DoubleClickItem(DeviceItem(1, 4), 0);
  EXPECT_EQ(connects.size(), 1);

  // Retranslation renews the entries; folder texts stay.
  tree.ActionOf(Action::Connect)->setText("x");
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&tree, &change);
  EXPECT_EQ(tree.ActionOf(Action::Connect)->text(), "Connect");
  EXPECT_EQ(DeviceItem(1, 4)->child(0)->text(0), "Camera");
}

TEST_F(TreeTest, DeletingFromTheMenuThroughAQueuedRequestIsSafe) {
  DEVICEINFO *d = lists.Device(7, "Dock", 2);
  lists.Group(0, "G", {7});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  tree.SetSetupAuthority(true);
  LogIn(d, 1, 0, 0);
  tree.UpdateDeviceItem(0, d);
  tree.GroupItem(0)->setExpanded(true);
  QObject::connect(&tree, &VMTreeWidget::sig_RequestDeviceDelete, &tree,
          [this](unsigned short id) { tree.DeleteDeviceItem(id); }, Qt::QueuedConnection);
  // The menu is chosen while the right press is handled; the request is queued past it.
  tree.SetMenuRunner([this](QMenu &, QPoint) { tree.ActionOf(Action::DeviceDelete)->trigger(); });
  // The group was opened first, as an item in a closed group has no rectangle to click on.
  const QRect rect = tree.visualItemRect(DeviceItem(0, 7));
  QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
  QTest::mouseRelease(tree.viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
  // The queued request is delivered here at the latest, after the tree has finished with the
  // press, so the item is not destroyed while the press is still using it.
  QCoreApplication::processEvents();
  EXPECT_EQ(DeviceItem(0, 7), nullptr);
  EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

TEST_F(TreeTest, LeftPressWithoutLiveRightChangesNothing) {
  lists.Device(0, "A", 2);
  lists.Group(0, "G", {0});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  tree.show();
  tree.SetLiveAuthority(false);
  QSignalSpy selects(&tree, &VMTreeWidget::sig_RequestDeviceSelect);
  bool menuShown = false;
  tree.SetMenuRunner([&](QMenu &, QPoint) { menuShown = true; });
  const QPoint group = tree.visualItemRect(tree.GroupItem(0)).center();
  // A double click would open the group and a right click would show the menu if the live right
  // were there.
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, group);
  QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, group);
  EXPECT_TRUE(tree.selectedItems().isEmpty());
  EXPECT_FALSE(tree.GroupItem(0)->isExpanded());
  EXPECT_FALSE(menuShown);

  tree.SetLiveAuthority(true);
  tree.GroupItem(0)->setExpanded(true);
  const QPoint device = tree.visualItemRect(DeviceItem(0, 0)).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, device);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, device);
  ASSERT_EQ(selects.size(), 1);  // the same device again reports nothing
  EXPECT_EQ(selects[0], (QList<QVariant>{0, 0xFFFF}));
}

TEST_F(TreeTest, FindScript) {
  lists.Device(0, "ABC", 2, "10.0.0.1");
  lists.Device(1, "xyz", 8, "HOST.ABC.NET");
  lists.Device(2, "Abc", 8, "10.0.0.3");
  lists.Device(3, "other", 3, "10.0.0.4");
  lists.Group(0, "One", {0, 1});
  lists.Group(1, "Two", {2, 3});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());

  const int nameOrAddress = DeviceTreeRules::SearchName | DeviceTreeRules::SearchAddress;
  QStringList found;
  // The tree remembers the last hit and goes on from there. Letter case is ignored, and the second
  // hit comes from the address of xyz, not its name. The fourth call runs out and reports the end.
  for (int i = 0; i < 4; ++i) {
    found << (tree.SearchDevice(nameOrAddress, "abc", 0) ? SelectedNames().join(",") : QStringLiteral("-"));
  }
  EXPECT_EQ(found, (QStringList{"ABC", "xyz", "Abc", "-"}));
  EXPECT_EQ(messages.messages(), QStringList{"Search Complete"});
  EXPECT_TRUE(tree.GroupItem(1)->isExpanded() == false);
  // After "Search Complete" the search restarts at the top.
  EXPECT_TRUE(tree.SearchDevice(nameOrAddress, "abc", 0));
  EXPECT_EQ(SelectedNames(), QStringList{"ABC"});
  EXPECT_TRUE(tree.GroupItem(0)->isExpanded());

  // By type only, with no text: the devices of that type one after the other.
  tree.SearchDevice(0, "", 0);  // nothing can match: completes and resets
  found.clear();
  for (int i = 0; i < 3; ++i) {
    found << (tree.SearchDevice(DeviceTreeRules::SearchType, "", 8) ? SelectedNames().join(",") : QStringLiteral("-"));
  }
  EXPECT_EQ(found, (QStringList{"xyz", "Abc", "-"}));
  // Name or address with an empty text finds nothing.
  EXPECT_FALSE(tree.SearchDevice(nameOrAddress, "", 0));
}

TEST_F(TreeTest, DraggedCameraDroppedOnALiveTileMapsIt) {
  DEVICEINFO *d = lists.Device(9, "Lobby", 8);
  lists.Group(0, "G", {9});
  tree.SetDeviceList(lists.GroupList(), lists.DeviceList());
  LogIn(d, 4, 0, 0);
  d->dwEnableCameraMask = 0x7;  // camera 3 disabled
  tree.UpdateDeviceItem(0, d);
  tree.show();
  tree.expandAll();

  QByteArray payload;
  int drags = 0;
  // Takes the place of the blocking drag and keeps the payload for the drop further down.
  tree.SetDragRunner([&](QDrag &drag) {
    ++drags;
    payload = drag.mimeData()->data("application/DeviceListTree");
  });
  auto dragFrom = [&](QTreeWidgetItem *item) {
    const QPoint p = tree.visualItemRect(item).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    // The move is built by hand so that it carries the held left button; two pixels are enough to
    // start the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(2, 0)), tree.viewport()->mapToGlobal(QPointF(p)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &move);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, p);
  };
  dragFrom(Camera(0, 9, 3));
  EXPECT_EQ(drags, 0);  // a disabled camera is not dragged
  dragFrom(Camera(0, 9, 2));
  ASSERT_EQ(drags, 1);

  // A live tab's screen, 2x2, painted once so its tiles have their places.
  ScreenModel model;
  ScreenInput input{model};
  ScreenTabDescription tab;
  tab.layout = 1;
  model.InitializeScreen("Live", tab, 1920, 1080);
  model.BeginPaint(QSize(400, 300));
  QSignalSpy mapped(&model, &ScreenModel::sig_RequestTabMappingCamera);
  QMimeData mime;
  mime.setData("application/DeviceListTree", payload);
  // The payload alone carries the camera over to the screen: tile 3 receives device 9, channel 2.
  EXPECT_TRUE(input.Drop(&mime, model.PageGeometry(3).tile.center()));
  ASSERT_EQ(mapped.size(), 1);
  EXPECT_EQ(mapped[0], (QList<QVariant>{9, 2, 3}));
}

TEST(DialogDeviceSearch, EmitsOnlyWhatTheTreeCanUse) {
  DialogDeviceSearch dialog;
  Ui_DialogDeviceSearch &ui = *dialog.Form();
  // Without a translation the form's own texts show.
  EXPECT_EQ(ui.label->text(), QString::fromUtf8("찾을 내용 :"));
  EXPECT_EQ(ui.pushButton_Cancel->text(), QString::fromUtf8("취소"));
  EXPECT_EQ(dialog.windowTitle(), "Search");
  EXPECT_EQ(ui.comboBox_DeviceType->count(), 7);
  // The list position is not the model type, so the type is read from the entry's data: entry 6
  // stands for 3.
  EXPECT_EQ(ui.comboBox_DeviceType->itemData(6).toInt(), 3);
  EXPECT_FALSE(ui.comboBox_DeviceType->isEnabled());

  QSignalSpy searches(&dialog, &DialogDeviceSearch::sig_searchDevice);
  ui.pushButton_FindNext->click();  // empty text, name and address only
  // With no text and no type there is nothing to look for, so no signal goes out.
  EXPECT_EQ(searches.size(), 0);
  ui.checkBox_devicetype->click();
  EXPECT_TRUE(ui.comboBox_DeviceType->isEnabled());
  ui.comboBox_DeviceType->setCurrentIndex(5);
  ui.pushButton_FindNext->click();
  ASSERT_EQ(searches.size(), 1);
  // The three checked boxes add up to flags 7, and since the type is checked an empty text is
  // allowed. Entry 5 carries type 8.
  EXPECT_EQ(searches[0], (QList<QVariant>{7, QString(), 8}));

  ui.checkBox_deviceName->click();
  ui.checkBox_DeviceAddress->click();
  ui.checkBox_devicetype->click();
  EXPECT_FALSE(ui.comboBox_DeviceType->isEnabled());
  ui.lineEdit_SearchText->setText(" abc");
  ui.pushButton_FindNext->click();
  ASSERT_EQ(searches.size(), 2);
  // With no box checked the flags are 0. The text goes out with its leading blank, and the type is
  // sent although its list is disabled.
  EXPECT_EQ(searches[1], (QList<QVariant>{0, QString(" abc"), 8}));

  ui.retranslateUi(&dialog);
  // Translating again must refill the list and not add to it.
  EXPECT_EQ(ui.comboBox_DeviceType->count(), 7);
}

}  // namespace
