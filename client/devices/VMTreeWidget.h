#pragma once

#include "client/devices/DeviceTreeRules.h"
#include "client/devices/VMTreeItemInfo.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QDrag;
class QMenu;
class VMTreeWidgetItem;
struct DEVICEINFO;
struct GROUPINFO;

// The device tree: groups, their devices and, below every logged-in device, its cameras, sensors and
// alarms with their states. It never changes the device lists: every change the operator asks for goes
// out as a request signal, and the owner calls the editing and refresh operations back.
class VMTreeWidget : public QTreeWidget {
  Q_OBJECT

public:
  // Seams for the parts that would block: the context menu and the drag. The "Search Complete" notice is a
  // DialogMessageBox, which tests answer through a MessagePresenter.
  using MenuRunner = std::function<void(QMenu &menu, QPoint globalPos)>;
  using DragRunner = std::function<void(QDrag &drag)>;

  explicit VMTreeWidget(QWidget *parent = nullptr);

  void SetDeviceList(const QList<GROUPINFO *> &groups, const QList<DEVICEINFO *> &devices);
  void ClearTree();
  void AddGroupItem(const GROUPINFO *group);
  void EditGroupItem(int groupID, const GROUPINFO *group);
  void DeleteGroupItem(int groupID);
  void AddDeviceItem(int groupID, const DEVICEINFO *device);
  void EditDeviceItem(int groupID, unsigned short deviceID, const DEVICEINFO *device);
  void DeleteDeviceItem(unsigned short deviceID);
  void BuildDeviceChildren(int groupID, const DEVICEINFO *device);
  void UpdateDeviceItem(int groupID, const DEVICEINFO *device);
  void UpdateDeviceConnectingIcon(bool phase);
  void UpdateCameraEventIcon(bool phase);

  VMTreeWidgetItem *GetSelectedItem() const;
  VMTreeItemInfo GetSelectedItemInfo() const;
  bool SearchDevice(int options, const QString &text, int deviceType);

  void SetContextMenuEnabled(bool b) { m_contextMenu = b; }
  void SetSetupAuthority(bool b) { m_rights.setup = b; }
  void SetLiveAuthority(bool b) { m_rights.live = b; }
  void SetRemoteSearchAuthority(bool b) { m_rights.remoteSearch = b; }
  void SetRemoteSetupAuthority(bool b) { m_rights.remoteSetup = b; }
  void SetBackupAuthority(bool b) { m_rights.backup = b; }

  // Fills a menu for the item as a right press would show it.
  void BuildContextMenu(const VMTreeItemInfo &item, QMenu &menu);
  QAction *ActionOf(DeviceTreeRules::Action a) const { return m_actions[int(a)]; }
  VMTreeWidgetItem *GroupItem(int groupID) const;
  VMTreeWidgetItem *DeviceItem(VMTreeWidgetItem *group, unsigned short deviceID) const;

  void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
  void SetDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

signals:
  void sig_RequestGroupSelect(int iGroupID, int iPreGroupID);
  void sig_RequestGroupConnect(int iGroupID);
  void sig_RequestGroupDisconnect(int iGroupID);
  void sig_RequestGroupUnMapping(int iGroupID);
  void sig_RequestGroupEdit(int iGroupID);
  void sig_RequestGroupDelete(int iGroupID);
  void sig_RequestDeviceSelect(unsigned short wDeviceID, unsigned short wPreDeviceID);
  void sig_RequestDeviceConnect(unsigned short wDeviceID);
  void sig_RequestDeviceDisconnect(unsigned short wDeviceID);
  void sig_RequestDeviceUnMapping(unsigned short wDeviceID);
  void sig_RequestDeviceEdit(unsigned short wDeviceID);
  void sig_RequestDeviceDelete(unsigned short wDeviceID);
  void sig_RequestDeviceRemoteLogView(unsigned short wDeviceID);
  void sig_RequestDeviceRemoteSearch(unsigned short wDeviceID);
  void sig_RequestDeviceRemoteSetup(unsigned short wDeviceID);
  void sig_RequestDeviceRemoteBackup(unsigned short wDeviceID);
  void sig_RequestDeviceCameraOnOff(unsigned short wDeviceID, int iCamera, bool bOn);
  void sig_RequestDeviceAlarmOnOff(unsigned short wDeviceID, int iAlarm, bool bOn);

public slots:
  void sl_RequestSelectDevice(unsigned short wDeviceID);
  void sl_DoubleClickItem(QTreeWidgetItem *item, int column);
  void sl_ConnectItem();
  void sl_DisconnectItem();
  void sl_UnMappingItem();
  void sl_EditGroup();
  void sl_DeleteGroup();
  void sl_EditDevice();
  void sl_DeleteDevice();
  void sl_ItemOnOff();
  void sl_RemoteSetup();
  void sl_RemoteSearch();
  void sl_RemoteLogView();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  static constexpr unsigned short kNoDevice = 0xFFFF;

  void Retranslate();
  void SetIcon(VMTreeWidgetItem *item, const QString &file);
  void ApplyLook(VMTreeWidgetItem *item, const DeviceTreeRules::Look &look);
  VMTreeWidgetItem *MakeItem(const VMTreeItemInfo &info, const QString &text, const QString &icon);
  VMTreeWidgetItem *Group(int index) const;
  static void RemoveChildren(QTreeWidgetItem *item);
  bool StartDrag();
  // The record the triggering action carries; nothing when the sender is not one of the menu's actions.
  std::optional<VMTreeItemInfo> SenderRecord() const;

  QString m_folder;
  QHash<QString, QIcon> m_iconCache;
  bool m_contextMenu = true;
  DeviceTreeRules::Rights m_rights;
  unsigned short m_selectedDevice = kNoDevice;
  int m_findGroup = -1;
  int m_findDevice = -1;
  bool m_dragMark = false;
  QPoint m_pressPos; // where the left button went down: the drag carries the item there
  bool m_dragging = false;
  std::array<QAction *, int(DeviceTreeRules::Action::Separator)> m_actions{};
  MenuRunner m_menuRunner;
  DragRunner m_dragRunner;
};
