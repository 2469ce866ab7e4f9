/*
 * Shows groups, their devices and the camera, sensor and alarm folders of connected devices as a
 * tree, and turns clicks, menu choices and drags into request signals or a drag payload. The items
 * carry a VMTreeItemInfo record, which lookups, menus, blinking and drags read. SetDeviceList or
 * the Add methods create groups and devices; UpdateDeviceItem then follows a device's state,
 * building its children at state 2 and removing them otherwise. The menu actions are shared by all
 * items, so BuildContextMenu stores the record's bytes in them and the slots decode it through
 * SenderRecord.
 */
#include "client/devices/VMTreeWidget.h"

#include "client/devices/DevicesLog.h"
#include "client/devices/VMTreeWidgetItem.h"
#include "client/logs/DialogMessageBox.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"
#include "client/screen/ScreenIcons.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

using DeviceTreeRules::Action;

namespace {

// A drop target has to ask for exactly this type; the data under it is the record written by
// ToBytes.
constexpr char kMimeType[] = "application/DeviceListTree";

// One row per menu action. The text is the untranslated source string, which Retranslate passes to
// tr.
struct ActionSpec {
  const char *objectName;
  const char *text;
  void (VMTreeWidget::*slot)();
};

// The row order must equal the numeric values of DeviceTreeRules::Action: row i becomes
// m_actions[i], and the menu code picks actions with int(action). A row in the wrong place would
// give a menu entry another entry's text and slot.
const ActionSpec kActions[] = {
    {"m_pActionConnectItem", QT_TRANSLATE_NOOP("VMTreeWidget", "Connect"), &VMTreeWidget::sl_ConnectItem},
    {"m_pActionDisconnectItem", QT_TRANSLATE_NOOP("VMTreeWidget", "Disconnect"), &VMTreeWidget::sl_DisconnectItem},
    {"m_pActionUnMappingItem", QT_TRANSLATE_NOOP("VMTreeWidget", "UnMapping"), &VMTreeWidget::sl_UnMappingItem},
    {"m_pActionGroupEdit", QT_TRANSLATE_NOOP("VMTreeWidget", "Edit"), &VMTreeWidget::sl_EditGroup},
    {"m_pActionGroupDelete", QT_TRANSLATE_NOOP("VMTreeWidget", "Delete"), &VMTreeWidget::sl_DeleteGroup},
    {"m_pActionDeviceEdit", QT_TRANSLATE_NOOP("VMTreeWidget", "Edit"), &VMTreeWidget::sl_EditDevice},
    {"m_pActionDeviceDelete", QT_TRANSLATE_NOOP("VMTreeWidget", "Delete"), &VMTreeWidget::sl_DeleteDevice},
    {"m_pActionItemOn", QT_TRANSLATE_NOOP("VMTreeWidget", "On"), &VMTreeWidget::sl_ItemOnOff},
    {"m_pActionItemOff", QT_TRANSLATE_NOOP("VMTreeWidget", "Off"), &VMTreeWidget::sl_ItemOnOff},
    {"m_pActionRemoteSetup", QT_TRANSLATE_NOOP("VMTreeWidget", "RemoteSetup"), &VMTreeWidget::sl_RemoteSetup},
    {"m_pActionRemoteSearch", QT_TRANSLATE_NOOP("VMTreeWidget", "RemoteSearch"), &VMTreeWidget::sl_RemoteSearch},
    {"m_pActionRemoteLogView", QT_TRANSLATE_NOOP("VMTreeWidget", "LogView"), &VMTreeWidget::sl_RemoteLogView},
};

// This code gives three values a meaning: 2 is connected with children, 1 makes the device icon
// blink, and 0 keeps the device from being dragged.
int LiveState(const DEVICEINFO &d) { return DeviceLiveState(d); }
bool EventView(const DEVICEINFO &d) { return d.btModel & DeviceInfoBits::kEventView; }

}  // namespace

// The two runners wrap exec calls that block, so code after a runner call sees a menu that has
// closed or a drag that has ended.
VMTreeWidget::VMTreeWidget(QWidget *parent)
    : QTreeWidget(parent),
      m_folder(ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/Control/VMTree/")),
      m_menuRunner([](QMenu &menu, QPoint pos) { menu.exec(pos); }),
      m_dragRunner([](QDrag &drag) { drag.exec(Qt::CopyAction); }) {
  setColumnCount(1);
  setHeaderHidden(true);
  // Camera texts are white or red; a dark ground keeps them readable before the style sheet applies.
  QPalette p = palette();
  p.setColor(QPalette::Base, QColor(45, 45, 45));
  p.setColor(QPalette::Text, QColor(230, 230, 230));
  setPalette(p);
  setFixedWidth(150);
  // With tracking on, move events also arrive while no button is held, which is why mouseMoveEvent
  // tests the buttons.
  setMouseTracking(true);
  connect(this, &QTreeWidget::itemDoubleClicked, this, &VMTreeWidget::sl_DoubleClickItem);
  // The actions are children of the tree and live as long as it does, although the menus that show
  // them are temporary.
  for (size_t i = 0; i < m_actions.size(); ++i) {
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(kActions[i].objectName));
    action->setFont(font());
    connect(action, &QAction::triggered, this, kActions[i].slot);
    m_actions[i] = action;
  }
  // BuildContextMenu sets a check mark only on checkable actions, so these two show the current
  // state.
  m_actions[int(Action::ItemOn)]->setCheckable(true);
  m_actions[int(Action::ItemOff)]->setCheckable(true);
  Retranslate();
}

// Refreshes the action texts; the captions of the tree items are not touched.
void VMTreeWidget::Retranslate() {
  for (size_t i = 0; i < m_actions.size(); ++i) {
    m_actions[i]->setText(tr(kActions[i].text));
  }
}

void VMTreeWidget::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  }
  // Enabled, font and style changes still reach the view, or a disabled tree would not repaint.
  QTreeWidget::changeEvent(event);
}

void VMTreeWidget::mouseDoubleClickEvent(QMouseEvent *event) {
  // The base class emits itemDoubleClicked, so returning early also keeps sl_DoubleClickItem from
  // running.
  if (!m_rights.live) {
    return;  // without the live right a click does nothing, and neither does a double click
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

void VMTreeWidget::SetIcon(VMTreeWidgetItem *item, const QString &file) {
  // Icons are read once per tree: the blink steps set them every second.
  auto it = m_iconCache.find(file);
  // A file that cannot be loaded is cached too, as an empty icon, so it is not read again on later
  // calls.
  if (it == m_iconCache.end()) {
    it = m_iconCache.insert(file, QIcon(QPixmap(m_folder + file)));
  }
  item->setIcon(0, *it);
  // A QIcon does not tell which file it came from, so the name is kept on the item beside it.
  item->setData(0, VMTreeWidgetItem::kIconFileRole, file);
}

void VMTreeWidget::ApplyLook(VMTreeWidgetItem *item, const DeviceTreeRules::Look &look) {
  // An empty icon name means that the present icon stays.
  if (!look.icon.isEmpty()) {
    SetIcon(item, look.icon);
  }
}

// The new item belongs to nobody until the caller adds it to the tree or to a parent item.
VMTreeWidgetItem *VMTreeWidget::MakeItem(const VMTreeItemInfo &info, const QString &text, const QString &icon) {
  auto *item = new VMTreeWidgetItem(&info);
  item->setText(0, text);
  SetIcon(item, icon);
  return item;
}

// The cast relies on the tree holding nothing but VMTreeWidgetItem objects. An index out of range
// gives nullptr.
VMTreeWidgetItem *VMTreeWidget::Group(int index) const { return static_cast<VMTreeWidgetItem *>(topLevelItem(index)); }

// Searches by the ID in the record, not by position, and returns the first match or nullptr.
VMTreeWidgetItem *VMTreeWidget::GroupItem(int groupID) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (Group(i)->GetItemInfo()->btGroupID == groupID) {
      return Group(i);
    }
  }
  return nullptr;
}

VMTreeWidgetItem *VMTreeWidget::DeviceItem(VMTreeWidgetItem *group, unsigned short deviceID) const {
  // Accepting a null group lets callers chain DeviceItem(GroupItem(id), device) and test the
  // result once.
  if (!group) {
    return nullptr;
  }
  for (int i = 0; i < group->childCount(); ++i) {
    if (group->Child(i)->GetItemInfo()->wDeviceID == deviceID) {
      return group->Child(i);
    }
  }
  return nullptr;
}

// Detaches the children first, then deletes them; deleting an item also deletes everything below
// it.
void VMTreeWidget::RemoveChildren(QTreeWidgetItem *item) { qDeleteAll(item->takeChildren()); }

void VMTreeWidget::ClearTree() {
  // Runs from the back so that removing a group does not shift the indexes still to be visited.
  for (int i = topLevelItemCount() - 1; i >= 0; --i) {
    DeleteGroupItem(Group(i)->GetItemInfo()->btGroupID);
  }
}

// Replaces the whole tree. A group's member entries are indexes into devices: an entry of 5 shows
// devices[5]. Devices start with the disconnected icon and without children until UpdateDeviceItem
// or BuildDeviceChildren adds them.
void VMTreeWidget::SetDeviceList(const QList<GROUPINFO *> &groups, const QList<DEVICEINFO *> &devices) {
  ClearTree();
  for (const GROUPINFO *group : groups) {
    // An empty name is treated like a missing record, and the group is skipped.
    if (!group || group->szGroupName[0] == '\0') {
      continue;
    }
    AddGroupItem(group);
    // AddGroupItem appends at the end, so the last top-level item is the group just added.
    VMTreeWidgetItem *groupItem = Group(topLevelItemCount() - 1);
    // A stored count above kMaxMembers is cut, so the loop reads no more than that many entries.
    const int count = std::min<int>(group->wDeviceCount, GROUPINFO::kMaxMembers);
    for (int m = 0; m < count; ++m) {
      const int id = group->awDeviceID[m];
      // A member that names no record is a broken list entry, not a reason to stop.
      if (id >= devices.size() || !devices[id] || devices[id]->szDeviceName[0] == '\0') {
        continue;
      }
      const VMTreeItemInfo record = DeviceTreeRules::DeviceRecord(*groupItem->GetItemInfo(), *devices[id]);
      groupItem->addChild(MakeItem(record, QString::fromUtf8(record.szDeviceName),
                                   DeviceTreeRules::DeviceIconFile(DeviceModelType(*devices[id]),
                                                                   EventView(*devices[id]),
                                                                   DeviceTreeRules::DeviceIcon::Disconnect)));
    }
  }
}

// Appends without looking for an item that already has this group ID.
void VMTreeWidget::AddGroupItem(const GROUPINFO *group) {
  const VMTreeItemInfo record = DeviceTreeRules::GroupRecord(*group);
  addTopLevelItem(MakeItem(record, QString::fromUtf8(record.szGroupName), QStringLiteral("GroupIcon.png")));
}

// An unknown group ID changes nothing.
void VMTreeWidget::EditGroupItem(int groupID, const GROUPINFO *group) {
  VMTreeWidgetItem *item = GroupItem(groupID);
  if (!item) {
    return;
  }
  const VMTreeItemInfo record = DeviceTreeRules::GroupRecord(*group);
  item->SetItemInfo(&record);
  item->setText(0, QString::fromUtf8(record.szGroupName));
  SetIcon(item, QStringLiteral("GroupIcon.png"));
  // Walks everything below the group with an explicit list instead of recursion. Devices, folders
  // and leaves all carry the group's name in their records, so a rename has to reach each level.
  QList<QTreeWidgetItem *> below{item};
  while (!below.isEmpty()) {
    QTreeWidgetItem *parent = below.takeLast();
    for (int i = 0; i < parent->childCount(); ++i) {
      static_cast<VMTreeWidgetItem *>(parent->child(i))->GetItemInfo()->szGroupName = record.szGroupName;
      below.append(parent->child(i));
    }
  }
}

// Deleting the item also takes it out of the tree together with its devices. For an unknown ID
// this deletes nullptr, which does nothing.
void VMTreeWidget::DeleteGroupItem(int groupID) { delete GroupItem(groupID); }

// Does nothing when the group is not in the tree. The group's part of the new record comes from
// the group item's own record.
void VMTreeWidget::AddDeviceItem(int groupID, const DEVICEINFO *device) {
  VMTreeWidgetItem *group = GroupItem(groupID);
  if (!group) {
    return;
  }
  const VMTreeItemInfo record = DeviceTreeRules::DeviceRecord(*group->GetItemInfo(), *device);
  group->addChild(MakeItem(record, QString::fromUtf8(record.szDeviceName),
                           DeviceTreeRules::DeviceIconFile(DeviceModelType(*device), EventView(*device),
                                                           DeviceTreeRules::DeviceIcon::Disconnect)));
}

// Updates the item in place, so its position in the group is kept. The device is looked up by its
// old ID, since the new data may carry another.
void VMTreeWidget::EditDeviceItem(int groupID, unsigned short deviceID, const DEVICEINFO *device) {
  VMTreeWidgetItem *item = DeviceItem(GroupItem(groupID), deviceID);
  if (!item) {
    return;
  }
  VMTreeItemInfo *info = item->GetItemInfo();
  const VMTreeItemInfo fresh = DeviceTreeRules::DeviceRecord(*GroupItem(groupID)->GetItemInfo(), *device);
  info->btGroupID = fresh.btGroupID;
  info->szGroupName = fresh.szGroupName;
  info->wDeviceID = fresh.wDeviceID;
  info->szDeviceName = fresh.szDeviceName;
  info->szAddress = fresh.szAddress;
  info->btItemType = fresh.btItemType;
  info->btEventView = fresh.btEventView;
  // State 0 goes together with removing the children below. The next UpdateDeviceItem at state 2
  // then sees a change and builds them afresh; with state 2 left here the device would stay
  // without children.
  info->btConnectState = 0;
  SetIcon(item, DeviceTreeRules::DeviceIconFile(DeviceModelType(*device), EventView(*device),
                                                DeviceTreeRules::DeviceIcon::Disconnect));
  item->setText(0, QString::fromUtf8(fresh.szDeviceName));
  RemoveChildren(item);
}

// A device can be listed in several groups, so the search goes on after a hit and removes one
// matching item per group.
void VMTreeWidget::DeleteDeviceItem(unsigned short deviceID) {
  for (int g = 0; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *group = Group(g);
    for (int i = 0; i < group->childCount(); ++i) {
      const VMTreeItemInfo *info = group->Child(i)->GetItemInfo();
      qCDebug(lcDevices) << "pTreeWidgetItemDevice->GetItemInfo()->TreeItem" << info->btGroupID << info->wDeviceID;
      if (info->wDeviceID == deviceID) {
        delete group->Child(i);
        // After the delete, info points to freed memory and the following children have moved up,
        // so the inner loop has to end here.
        break;
      }
    }
  }
}

// Fills a connected device with its three folders and their leaves. Leaves are inserted without
// looking for earlier ones, so the item should have no children at this point; UpdateDeviceItem
// removes them before calling.
void VMTreeWidget::BuildDeviceChildren(int groupID, const DEVICEINFO *device) {
  VMTreeWidgetItem *item = DeviceItem(GroupItem(groupID), device->wDeviceID);
  if (!item) {
    return;
  }
  SetIcon(item, DeviceTreeRules::DeviceIconFile(DeviceModelType(*device), EventView(*device),
                                                DeviceTreeRules::DeviceIcon::Connect));
  item->GetItemInfo()->btConnectState = uint8_t(LiveState(*device));
  item->GetItemInfo()->btEventView = EventView(*device) ? 1 : 0;
  // Taken after the state and event view were refreshed, so the child records are derived from
  // current values.
  const VMTreeItemInfo deviceRecord = *item->GetItemInfo();
  const SYSTEMINFO_HEADER &s = device->stSystemInfo;
  struct Folder {
    int folderKind;
    const char *text;
    const char *folderIcon;
    const char *leafIcon;
    int count;
  };
  const Folder folders[] = {
      {VMTreeItemInfo::KindCameraFolder, "Camera", "Camera_GroupIcon.png", "CameraIcon.png", s.btCameraCount},
      {VMTreeItemInfo::KindSensorFolder, "Sensor", "Sensor_GroupIcon.png", "SensorIcon.png", s.btSensorCount},
      {VMTreeItemInfo::KindAlarmFolder, "Alarm", "Alarm_GroupIcon.png", "AlarmIcon.png", s.btAlarmCount},
  };
  // The folder order is fixed: 0 camera, 1 sensor, 2 alarm. UpdateDeviceItem and
  // UpdateCameraEventIcon find the folders by these positions.
  for (int f = 0; f < 3; ++f) {
    const Folder &folder = folders[f];
    if (!item->child(f)) {
      const VMTreeItemInfo record = DeviceTreeRules::ChildRecord(deviceRecord, folder.folderKind, 0, QByteArray());
      item->insertChild(f, MakeItem(record, QLatin1String(folder.text), QLatin1String(folder.folderIcon)));
    }
    QTreeWidgetItem *folderItem = item->child(f);
    // The login record names 16 channels at most; a larger count from a recorder is cut there.
    const int count = std::min(folder.count, DeviceTreeRules::kMaxChildChannels);
    // In ItemKind each leaf kind follows its folder kind: camera folder 3 and camera 4, sensor
    // folder 5 and sensor 6, alarm folder 7 and alarm 8.
    const int leafKind = folder.folderKind + 1;
    for (int i = 0; i < count; ++i) {
      const VMTreeItemInfo record =
          DeviceTreeRules::ChildRecord(deviceRecord, leafKind, i, DeviceTreeRules::ChannelName(*device, leafKind, i));
      folderItem->insertChild(i, MakeItem(record, DeviceTreeRules::ChannelText(leafKind, record.szItemName),
                                          QLatin1String(folder.leafIcon)));
    }
  }
}

// Brings one device item in line with its current state. Any state but 2 removes the children;
// reaching 2 builds them; staying at 2 refreshes the leaves in place.
void VMTreeWidget::UpdateDeviceItem(int groupID, const DEVICEINFO *device) {
  VMTreeWidgetItem *item = DeviceItem(GroupItem(groupID), device->wDeviceID);
  if (!item) {
    return;
  }
  const int state = LiveState(*device);
  if (state != 2) {
    SetIcon(item, DeviceTreeRules::DeviceIconFile(DeviceModelType(*device), EventView(*device),
                                                  DeviceTreeRules::DeviceIcon::Disconnect));
    RemoveChildren(item);
    item->GetItemInfo()->btConnectState = uint8_t(state);
    return;
  }
  // Rebuilding only on the change to state 2 keeps selected leaves and opened folders intact
  // through repeated updates.
  if (item->GetItemInfo()->btConnectState != 2) {
    RemoveChildren(item);
    item->GetItemInfo()->btConnectState = 2;
    BuildDeviceChildren(groupID, device);
  }
  SetIcon(item, DeviceTreeRules::DeviceIconFile(DeviceModelType(*device), EventView(*device),
                                                DeviceTreeRules::DeviceIcon::Connect));
  const SYSTEMINFO_HEADER &s = device->stSystemInfo;
  if (s.btCameraCount != 0 && item->child(0)) {
    VMTreeWidgetItem *folder = item->Child(0);
    // Both limits are needed: the reported count can exceed the 16 leaves that were built, and the
    // folder can hold more leaves than the count now reported.
    for (int i = 0; i < s.btCameraCount && i < folder->childCount(); ++i) {
      VMTreeWidgetItem *camera = folder->Child(i);
      const DeviceTreeRules::Look look = DeviceTreeRules::ApplyCamera(*camera->GetItemInfo(), *device);
      camera->setForeground(0, look.red ? QColor(255, 0, 0) : QColor(255, 255, 255));
      ApplyLook(camera, look);
    }
  }
  // Sensors and alarms are handled alike: a count, the folder's position under the device, and a
  // mask with one bit per channel.
  const struct {
    int count;
    int child;
    uint32_t mask;
  } switches[] = {{s.btSensorCount, 1, device->dwSensorMask}, {s.btAlarmCount, 2, device->dwAlarmMask}};
  for (const auto &sw : switches) {
    if (sw.count == 0 || !item->child(sw.child)) {
      continue;
    }
    VMTreeWidgetItem *folder = item->Child(sw.child);
    for (int i = 0; i < sw.count && i < folder->childCount(); ++i) {
      VMTreeWidgetItem *leaf = folder->Child(i);
      // Bit i belongs to leaf i, so leaf 3 is on when the mask contains 8. A build makes at most
      // 16 leaves per folder, which keeps the shift within the 32 bits.
      ApplyLook(leaf, DeviceTreeRules::ApplySwitch(*leaf->GetItemInfo(), sw.mask & (1u << i)));
    }
  }
}

// One blink step for devices in state 1; the caller alternates phase between calls. Collapsed
// groups are skipped because their devices are not visible.
void VMTreeWidget::UpdateDeviceConnectingIcon(bool phase) {
  for (int g = 0; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *group = Group(g);
    if (!group->isExpanded()) {
      continue;
    }
    for (int i = 0; i < group->childCount(); ++i) {
      VMTreeWidgetItem *device = group->Child(i);
      const VMTreeItemInfo *info = device->GetItemInfo();
      if (info->btConnectState == 1) {
        // The model type comes from the upper four bits of the record's item type, so blinking
        // needs no DEVICEINFO.
        SetIcon(device, DeviceTreeRules::DeviceIconFile(info->btItemType >> 4, info->btEventView != 0,
                                                        phase ? DeviceTreeRules::DeviceIcon::Connect
                                                              : DeviceTreeRules::DeviceIcon::Connecting));
      }
    }
  }
}

// One blink step for cameras. Group, device and camera folder must all be expanded, otherwise the
// cameras are out of sight and the work is saved.
void VMTreeWidget::UpdateCameraEventIcon(bool phase) {
  for (int g = 0; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *group = Group(g);
    if (!group->isExpanded()) {
      continue;
    }
    for (int i = 0; i < group->childCount(); ++i) {
      VMTreeWidgetItem *device = group->Child(i);
      if (!device->isExpanded() || device->GetItemInfo()->btConnectState != 2 || !device->child(0) ||
          !device->child(0)->isExpanded()) {
        continue;
      }
      VMTreeWidgetItem *folder = device->Child(0);
      for (int c = 0; c < folder->childCount(); ++c) {
        VMTreeWidgetItem *camera = folder->Child(c);
        // BlinkCamera works from the item's record and the phase alone, so the result depends on
        // what the last UpdateDeviceItem stored there.
        const DeviceTreeRules::Look look = DeviceTreeRules::BlinkCamera(*camera->GetItemInfo(), phase);
        camera->setForeground(0, look.red ? QColor(255, 0, 0) : QColor(255, 255, 255));
        ApplyLook(camera, look);
      }
    }
  }
}

VMTreeWidgetItem *VMTreeWidget::GetSelectedItem() const {
  const QList<QTreeWidgetItem *> selected = selectedItems();
  if (!selected.isEmpty()) {
    return static_cast<VMTreeWidgetItem *>(selected.first());
  }
  // Without a selection the first group stands in; an empty tree gives nullptr.
  return Group(0);
}

VMTreeItemInfo VMTreeWidget::GetSelectedItemInfo() const {
  const VMTreeWidgetItem *item = GetSelectedItem();
  // For an empty tree this is a default record, whose kind 0 matches none of the item kinds.
  return item ? *item->GetItemInfo() : VMTreeItemInfo();
}

// Folds up the tree, then opens and selects the device in each group that contains it. An unknown
// ID leaves the tree collapsed with nothing selected.
void VMTreeWidget::sl_RequestSelectDevice(unsigned short wDeviceID) {
  qCDebug(lcDevices) << "Select Device = " << wDeviceID;
  clearSelection();
  for (int g = 0; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *group = Group(g);
    if (group->isExpanded()) {
      for (int i = 0; i < group->childCount(); ++i) {
        group->child(i)->setExpanded(false);
      }
      group->setExpanded(false);
    }
  }
  for (int g = 0; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *device = DeviceItem(Group(g), wDeviceID);
    if (!device) {
      continue;
    }
    Group(g)->setExpanded(true);
    device->setExpanded(true);
    for (int f = 0; f < device->childCount(); ++f) {
      device->child(f)->setExpanded(true);
    }
    device->setSelected(true);
    // Sent before m_selectedDevice changes, so the second argument is the device selected until
    // now.
    emit sig_RequestDeviceSelect(wDeviceID, m_selectedDevice);
    m_selectedDevice = wDeviceID;
  }
}

// Finds the next match after the previous one and remembers its place in m_findGroup and
// m_findDevice; -1 in both means start at the top. Returns true with the hit selected, or false
// after telling the user that the end was reached.
bool VMTreeWidget::SearchDevice(int options, const QString &text, int deviceType) {
  clearSelection();
  for (int g = 0; g < topLevelItemCount(); ++g) {
    Group(g)->setExpanded(false);
  }
  if (m_findGroup < 0) {
    m_findGroup = 0;
  }
  for (int g = m_findGroup; g < topLevelItemCount(); ++g) {
    VMTreeWidgetItem *group = Group(g);
    // After a hit at group 1, device 2, the next call starts at group 1, device 3. Once that group
    // is exhausted m_findDevice returns to -1, so group 2 starts at device 0.
    const int start = m_findDevice < 0 ? 0 : m_findDevice + 1;
    for (int i = start; i < group->childCount(); ++i) {
      if (DeviceTreeRules::Matches(*group->Child(i)->GetItemInfo(), options, text, deviceType)) {
        group->child(i)->setSelected(true);
        m_findDevice = i;
        m_findGroup = g;
        group->setExpanded(true);
        return true;
      }
    }
    m_findDevice = -1;
  }
  DialogMessageBox box(this);
  box.resize(250, 100);
  box.SetMessage(tr("Search Complete"));
  box.exec();
  // Reset after the message, so the next call begins again at the first group.
  m_findGroup = -1;
  m_findDevice = -1;
  return false;
}

// Fills the menu with the entries the rules allow for this record and the current rights.
void VMTreeWidget::BuildContextMenu(const VMTreeItemInfo &item, QMenu &menu) {
  const QByteArray record = item.ToBytes();
  for (const DeviceTreeRules::MenuEntry &e : DeviceTreeRules::Menu(item, m_rights)) {
    // Has to be tested before the lookup below, because a separator is no entry of m_actions.
    if (e.action == Action::Separator) {
      menu.addSeparator();
      continue;
    }
    QAction *action = m_actions[int(e.action)];
    // The action is shared between items, so it must be given the record anew for each menu;
    // otherwise its slot would act on the item of an earlier one.
    action->setData(record);
    action->setEnabled(e.enabled);
    if (action->isCheckable()) {
      action->setChecked(e.checked);
    }
    // Adding an action does not transfer ownership, so it outlives the temporary menu.
    menu.addAction(action);
  }
}

// Recovers the record stored by BuildContextMenu. The result is empty when the slot was not
// triggered by an action, or when the action's data is not exactly 233 bytes long.
std::optional<VMTreeItemInfo> VMTreeWidget::SenderRecord() const {
  const auto *action = qobject_cast<const QAction *>(sender());
  return action ? VMTreeItemInfo::FromBytes(action->data().toByteArray()) : std::nullopt;
}

// Serves groups and devices through one action; the record's kind decides which signal goes out,
// and other kinds send nothing.
void VMTreeWidget::sl_ConnectItem() {
  if (const auto r = SenderRecord()) {
    if (r->Kind() == VMTreeItemInfo::KindGroup) {
      emit sig_RequestGroupConnect(r->btGroupID);
    } else if (r->Kind() == VMTreeItemInfo::KindDevice) {
      emit sig_RequestDeviceConnect(r->wDeviceID);
    }
  }
}

void VMTreeWidget::sl_DisconnectItem() {
  if (const auto r = SenderRecord()) {
    if (r->Kind() == VMTreeItemInfo::KindGroup) {
      emit sig_RequestGroupDisconnect(r->btGroupID);
    } else if (r->Kind() == VMTreeItemInfo::KindDevice) {
      emit sig_RequestDeviceDisconnect(r->wDeviceID);
    }
  }
}

void VMTreeWidget::sl_UnMappingItem() {
  if (const auto r = SenderRecord()) {
    if (r->Kind() == VMTreeItemInfo::KindGroup) {
      emit sig_RequestGroupUnMapping(r->btGroupID);
    } else if (r->Kind() == VMTreeItemInfo::KindDevice) {
      emit sig_RequestDeviceUnMapping(r->wDeviceID);
    }
  }
}

void VMTreeWidget::sl_EditGroup() {
  // Groups and devices have separate Edit and Delete actions, so a record of another kind is
  // ignored here.
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindGroup) {
    emit sig_RequestGroupEdit(r->btGroupID);
  }
}

void VMTreeWidget::sl_DeleteGroup() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindGroup) {
    emit sig_RequestGroupDelete(r->btGroupID);
  }
}

void VMTreeWidget::sl_EditDevice() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindDevice) {
    emit sig_RequestDeviceEdit(r->wDeviceID);
  }
}

void VMTreeWidget::sl_DeleteDevice() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindDevice) {
    emit sig_RequestDeviceDelete(r->wDeviceID);
  }
}

void VMTreeWidget::sl_RemoteSearch() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindDevice) {
    emit sig_RequestDeviceRemoteSearch(r->wDeviceID);
  }
}

void VMTreeWidget::sl_RemoteSetup() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindDevice) {
    emit sig_RequestDeviceRemoteSetup(r->wDeviceID);
  }
}

void VMTreeWidget::sl_RemoteLogView() {
  if (const auto r = SenderRecord(); r && r->Kind() == VMTreeItemInfo::KindDevice) {
    emit sig_RequestDeviceRemoteLogView(r->wDeviceID);
  }
}

// Shared by the On and Off actions. Cameras and alarms can be switched; other kinds are ignored.
void VMTreeWidget::sl_ItemOnOff() {
  const auto r = SenderRecord();
  if (!r) {
    return;
  }
  // The direction comes from which action was chosen. Its check state would not do, because
  // choosing a checkable action toggles it first.
  const bool on = sender() == m_actions[int(Action::ItemOn)];
  if (r->Kind() == VMTreeItemInfo::KindCamera) {
    emit sig_RequestDeviceCameraOnOff(r->wDeviceID, r->btChannel, on);
  } else if (r->Kind() == VMTreeItemInfo::KindAlarm) {
    emit sig_RequestDeviceAlarmOnOff(r->wDeviceID, r->btChannel, on);
  }
}

// A double click on a device requests a connection whatever its present state; on a camera or
// alarm it asks for the opposite of the state in the record.
void VMTreeWidget::sl_DoubleClickItem(QTreeWidgetItem *item, int) {
  if (!item) {
    return;
  }
  const VMTreeItemInfo *info = static_cast<VMTreeWidgetItem *>(item)->GetItemInfo();
  switch (info->Kind()) {
  case VMTreeItemInfo::KindDevice:
    emit sig_RequestDeviceConnect(info->wDeviceID);
    break;
  case VMTreeItemInfo::KindCamera:
    // With btEnable at 0 the last argument is true, a request to switch on; otherwise it is false.
    emit sig_RequestDeviceCameraOnOff(info->wDeviceID, info->btChannel, info->btEnable == 0);
    break;
  // An alarm's state is read from the active bit in btEventStatus, not from btEnable.
  case VMTreeItemInfo::KindAlarm:
    emit sig_RequestDeviceAlarmOnOff(info->wDeviceID, info->btChannel,
                                     !(info->btEventStatus & DeviceTreeRules::kAlarmActive));
    break;
  default:
    break;
  }
}

// Handles selection and drag marking on the left button and the context menu on the right. If both
// are held, the left branch wins.
void VMTreeWidget::mousePressEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (event->buttons() & Qt::LeftButton) {
    m_dragMark = false;
    // StartDrag looks up the item from this position, not from where the pointer has moved to.
    m_pressPos = pos;
    // Returning before the base class call means that the press does not even select an item.
    if (!m_rights.live) {
      return;
    }
    auto *item = static_cast<VMTreeWidgetItem *>(itemAt(pos));
    if (item) {
      const VMTreeItemInfo *info = item->GetItemInfo();
      if (info->Kind() == VMTreeItemInfo::KindDevice) {
        m_dragMark = true;
        if (info->wDeviceID != m_selectedDevice) {
          // Saved first, because the member already holds the new device when the signal goes out.
          const unsigned short previous = m_selectedDevice;
          m_selectedDevice = info->wDeviceID;
          emit sig_RequestDeviceSelect(info->wDeviceID, previous);
        }
      } else if (info->Kind() == VMTreeItemInfo::KindCamera) {
        m_dragMark = true;
        // With no device remembered, the next press on any device announces a selection again,
        // even if it is the same one as before.
        m_selectedDevice = kNoDevice;
      } else if (info->Kind() != VMTreeItemInfo::KindGroup) {
        m_selectedDevice = kNoDevice;
      }
    }
  } else if (event->buttons() & Qt::RightButton) {
    if (!m_rights.live || !m_contextMenu) {
      return;
    }
    if (auto *item = static_cast<VMTreeWidgetItem *>(itemAt(pos))) {
      // The menu works on a copy of the record: a request may delete the item before the menu returns.
      const VMTreeItemInfo record = *item->GetItemInfo();
      QMenu menu(this);
      BuildContextMenu(record, menu);
      // An item for which the rules give no entries opens no empty popup.
      if (!menu.isEmpty()) {
        // Blocks until the menu closes; the slot of the chosen action runs during this call.
        m_menuRunner(menu, event->globalPosition().toPoint());
      }
    }
  }
  QTreeWidget::mousePressEvent(event);
}

void VMTreeWidget::mouseMoveEvent(QMouseEvent *event) {
  if ((event->buttons() & Qt::LeftButton) && m_dragMark && !m_dragging) {
    qCDebug(lcDevices) << "TreeWidget mouse move Event LeftButton= " << event->position().toPoint().manhattanLength()
                       << QApplication::startDragDistance();
    const bool dragged = StartDrag();
    // The drag has ended when StartDrag returns, and it took the button's release with it: the tree never
    // sees that release, so the next press would find the flag still set and start no drag.
    m_dragging = false;
    m_dragMark = false;
    // The move that started the drag belongs to it: handed on now, with the button long released, it would
    // leave the view in the middle of a selection, and the next press would not make its item current.
    if (dragged) {
      return;
    }
  }
  QTreeWidget::mouseMoveEvent(event);
}

// Returns true when a drag was carried out, and false when the pressed item cannot be dragged, so
// that the move is handled normally.
bool VMTreeWidget::StartDrag() {
  // The item under the press, not the current one: the drag may begin before the press has made it current.
  auto *item = static_cast<VMTreeWidgetItem *>(itemAt(m_pressPos));
  if (!item) {
    return false;
  }
  const VMTreeItemInfo *info = item->GetItemInfo();
  // Refuses a camera that is switched off and a device in state 0.
  if ((info->Kind() == VMTreeItemInfo::KindCamera && info->btEnable == 0) ||
      (info->Kind() == VMTreeItemInfo::KindDevice && info->btConnectState == 0)) {
    return false;
  }
  qCDebug(lcDevices) << "Now Current Select Item Dragging : " << item->text(0);
  auto *mime = new QMimeData;
  // The payload is a copy in bytes, so a drop target never depends on the item itself.
  mime->setData(QLatin1String(kMimeType), info->ToBytes());
  mime->setText(item->text(0));
  // Qt schedules the drag object's deletion itself once the drag is over, so it lives on the heap; the
  // guard frees it at once when Qt has not done so already.
  QPointer<QDrag> drag = new QDrag(this);
  // The drag takes ownership of the MIME data, so it is not deleted here.
  drag->setMimeData(mime);
  m_dragRunner(*drag);
  // QPointer turns null by itself if the drag object was deleted while the runner was blocking.
  if (drag) {
    drag->deleteLater();
  }
  return true;
}

void VMTreeWidget::mouseReleaseEvent(QMouseEvent *event) {
  m_dragging = false;
  // The base class still has to see the release to finish its own handling of the press.
  QTreeWidget::mouseReleaseEvent(event);
}

void VMTreeWidget::leaveEvent(QEvent *event) {
  m_dragging = false;
  QTreeWidget::leaveEvent(event);
}

// Adds a trace line; accepting or refusing the move is left to the view.
void VMTreeWidget::dragMoveEvent(QDragMoveEvent *event) {
  qCDebug(lcDevices) << "dragMoveEvent";
  QTreeWidget::dragMoveEvent(event);
}
