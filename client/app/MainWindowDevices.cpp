// The main window's handlers for adding, editing and deleting devices and groups, switching cameras on and off,
// and taking removed cameras off the view tabs.
#include "client/devices/DeviceEditRules.h"
#include "client/devices/DeviceEditorFill.h"
#include "client/app/MainWindow.h"
#include "client/app/TabCameraEdits.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceSearch.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogMessageBox.h"
#include "client/net/TextField.h"
#include "client/screen/QDrawScreen.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabUnmapping.h"
#include "client/tabs/VMTabPageEntry.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEmap.h"
#include "client/tabs/WidgetTabLive.h"
#include "client/tabs/WidgetTabLiveSingle.h"

using namespace settings;
using devices::DeviceEditValues;
namespace Rules = devices::DeviceEditRules;
using devices::DeviceEditorFill::FillGroups;
using devices::DeviceEditorFill::ValuesOf;

namespace {

// Reads the name through TextField with the field's full size, so the read is bounded by the
// array.
QString nameOf(const GROUPINFO &g)
{
    return TextField::Get(g.szGroupName, sizeof g.szGroupName);
}

// A group's id is also its index in the list, and an empty name marks an unused slot. With three
// entries, id 3 fails the size test before the list is indexed; id 1 passes only if slot 1 carries
// id 1 and a name.
bool usedGroup(const QList<GROUPINFO> &groups, int id)
{
    return id >= 0 && id < groups.size() && groups[id].btGroupID == id && groups[id].szGroupName[0] != '\0';
}

} // namespace

// Blocks in a modal box and returns true only for result 1; every other way of closing it counts
// as a no.
bool MainWindow::ask(const QString &question)
{
    DialogMessageBox box(this);
    box.SetMessage(question);
    box.exec();
    return box.GetResult() == 1;
}

// Does nothing for an unknown id or for a device without a network handle, so callers need not
// test either first.
void MainWindow::disconnectForEdit(quint16 id)
{
    DEVICEINFO d{};
    if (GetDeviceInfo(id, &d) && d.pNetworkHandle)
        OnRequestDisconnectDevice(id);
}

// Hands the current lists to the event view and the tabs, then recomputes the live targets. It
// must run after the lists have changed, and it leaves the device tree alone: callers update that
// themselves.
void MainWindow::refreshSideLists()
{
    m_pMainWindowRight->SetEventDeviceList(m_lists.groups, m_lists.devices);
    if (VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget())
        tabs->SetDeviceList(m_listTabInfo, &m_lists.devices);
    updateLiveTargets();
}

// ---- Buttons above the tree ----

void MainWindow::on_btnAdd_clicked()
{
    const VMTreeItemInfo selected = m_pVMTreeWidget->GetSelectedItemInfo();
    DialogDeviceEdit dialog(this);
    // The group selected in the tree is passed along as the one to offer for the new device.
    FillGroups(dialog, m_lists.groups, selected.btGroupID);
    dialog.SetListInfo(&m_lists.groups, &m_lists.devices);
    dialog.SetEditMode(0);
    dialog.SetModelType(DEVICE_SERIES_BRENIK);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog can also be accepted to ask for a new group. This is tested before the name,
    // because the fields may still be blank then; what was typed for the device is dropped.
    if (dialog.GetCloseType() == DialogDeviceEdit::kCloseAddGroup) {
        emit sig_AddGroup();
        return;
    }
    if (Rules::BlankName(dialog.GetDeviceName())) {
        notify(tr("Please enter the required information"));
        return;
    }
    if (Rules::DeviceNameUsed(m_lists.devices, dialog.GetDeviceName())) {
        notify(tr("Device name is duplicated"));
        return;
    }
    // The id is chosen only after the dialog is accepted and the name has passed, so a cancelled
    // dialog uses up no id. The groups are consulted as well as the devices.
    const int id = Rules::NewDeviceId(m_lists.devices, m_lists.groups);
    // A negative id means none is free. It has to be caught before the cast below, where -1 would
    // turn into 65535. The signal's argument is 1 for devices and 0 for groups.
    if (id < 0) {
        emit sig_ErrorMaxDeviceListCount(1);
        return;
    }
    const DeviceEditValues v = ValuesOf(dialog, dialog.GetGroupID(), quint16(id));
    OnDeviceInfoAdd(v.groupId, v.deviceId, v.name, v.modelType, v.address, v.livePort, v.eventPort, v.user,
                     v.password, v.dualStreamMode, v.cameraMask, v.eventView);
}

void MainWindow::on_btnEdit_clicked()
{
    const VMTreeItemInfo selected = m_pVMTreeWidget->GetSelectedItemInfo();
    // Only the low four bits of the type hold the kind of item, so the upper bits are masked off:
    // 0x12 is handled as kind 2. Kinds other than group and device are ignored.
    switch (selected.btItemType & 0x0F) {
    case VMTreeItemInfo::KindGroup: OnGroupEdit(selected.btGroupID); break;
    case VMTreeItemInfo::KindDevice: OnDeviceEdit(selected.wDeviceID); break;
    default: break;
    }
}

void MainWindow::on_btnDel_clicked()
{
    const VMTreeItemInfo selected = m_pVMTreeWidget->GetSelectedItemInfo();
    switch (selected.btItemType & 0x0F) {
    case VMTreeItemInfo::KindGroup: OnGroupDelete(selected.btGroupID); break;
    case VMTreeItemInfo::KindDevice: OnDeviceDelete(selected.wDeviceID); break;
    default: break;
    }
}

void MainWindow::on_btnSearch_clicked()
{
    // The search dialog is created on first use and then kept, so its signal is connected just
    // once and a search does not run twice. It is shown without blocking the main window.
    if (!m_pDialogDeviceSearch) {
        m_pDialogDeviceSearch = new DialogDeviceSearch(this);
        connect(m_pDialogDeviceSearch, &DialogDeviceSearch::sig_searchDevice, this, &MainWindow::OnDeviceSearch);
    }
    m_pDialogDeviceSearch->show();
}

void MainWindow::OnDeviceSearch(int iSearchOption, QString strText, int iDeviceType)
{
    m_pVMTreeWidget->SearchDevice(iSearchOption, strText, iDeviceType);
}

// ---- Devices ----

void MainWindow::OnDeviceInfoAdd(unsigned char btGroupID, unsigned short wDeviceID, QString strDeviceName,
                                  int iModelType, QString strAddress, int iLivePort, int iEventPort, QString strUser,
                                  QString strPassword, unsigned char btDualStreamMode, ulong dwEnableCameraMask,
                                  unsigned char btEnableEventView)
{
    // Checked here as well as in the button handler, since this slot takes its values as plain
    // arguments. The group must exist before a device can be put into it.
    if (!usedGroup(m_lists.groups, btGroupID) || Rules::BlankName(strDeviceName))
        return;
    const DEVICEINFO record = Rules::BuildRecord({btGroupID, wDeviceID, strDeviceName.trimmed(), iModelType, strAddress,
                                                  iLivePort, iEventPort, strUser, strPassword, btDualStreamMode,
                                                  quint32(dwEnableCameraMask), btEnableEventView});
    if (!AddDeviceInfo(btGroupID, &record))
        return;
    // Read back from the list, so that the tree shows the record as it was stored rather than the
    // one built above.
    DEVICEINFO stored{};
    GetDeviceInfo(wDeviceID, &stored);
    m_pVMTreeWidget->AddDeviceItem(btGroupID, &stored);
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
    if (m_SystemSetupInfo.flag(SYSTEMSETUPINFO::DisplayTutorial))
        emit sig_DisplayTutorial();
}

// Shows the stored values in the dialog and checks the answer; the change itself is made by
// OnDeviceInfoEdit. An id without a record, or with an unnamed one, opens no dialog.
void MainWindow::OnDeviceEdit(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || d.szDeviceName[0] == '\0')
        return;
    GROUPINFO group{};
    GetGroupInfoOfDevice(wDeviceID, &group);
    DialogDeviceEdit dialog(this);
    FillGroups(dialog, m_lists.groups, group.btGroupID);
    dialog.SetListInfo(&m_lists.groups, &m_lists.devices);
    dialog.SetEditMode(1);
    devices::DeviceEditorFill::LoadDevice(dialog, d);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.GetCloseType() == DialogDeviceEdit::kCloseAddGroup) {
        emit sig_AddGroup();
        return;
    }
    if (Rules::BlankName(dialog.GetDeviceName())) {
        notify(tr("Please enter the required information"));
        return;
    }
    // The device's own id is passed along so that keeping its present name does not count as a
    // duplicate.
    if (Rules::DeviceNameUsed(m_lists.devices, dialog.GetDeviceName(), wDeviceID)) {
        notify(tr("Device name is duplicated"));
        return;
    }
    const DeviceEditValues v = ValuesOf(dialog, dialog.GetGroupID(), wDeviceID);
    OnDeviceInfoEdit(v.groupId, v.deviceId, v.name, v.modelType, v.address, v.livePort, v.eventPort, v.user,
                      v.password, v.dualStreamMode, v.cameraMask, v.eventView);
}

void MainWindow::OnDeviceInfoEdit(unsigned char btGroupID, unsigned short wDeviceID, QString strDeviceName,
                                   int iModelType, QString strAddress, int iLivePort, int iEventPort, QString strUser,
                                   QString strPassword, unsigned char btDualStreamMode, ulong dwEnableCameraMask,
                                   unsigned char btEnableEventView)
{
    // Looks everything up again instead of relying on the caller: a modal dialog runs its own
    // event loop, so the device or the group may have changed while it was open.
    DEVICEINFO stored{};
    if (!GetDeviceInfo(wDeviceID, &stored) || stored.szDeviceName[0] == '\0' || !usedGroup(m_lists.groups, btGroupID)
        || Rules::BlankName(strDeviceName))
        return;
    strDeviceName = strDeviceName.trimmed();
    GROUPINFO group{};
    GetGroupInfoOfDevice(wDeviceID, &group);
    const DeviceEditValues v{btGroupID, wDeviceID, strDeviceName, iModelType, strAddress, iLivePort, iEventPort,
                             strUser, strPassword, btDualStreamMode, quint32(dwEnableCameraMask), btEnableEventView};
    // An edit that changes nothing ends here, before the device is disconnected or any file is
    // written.
    if (Rules::SameAsStored(stored, group.btGroupID, v))
        return;
    // State 2 is a connected device, and only then is the operator asked. Nothing has been touched
    // yet, so a no leaves the device, its connection and the files as they were.
    if (DeviceLiveState(stored) == 2
        && !ask(tr("Information of the connected device will be edited. Do you want to continue?")))
        return;
    // Built from the edited values alone; nothing is carried over from the stored record.
    const DEVICEINFO record = Rules::BuildRecord(v);
    // Replacing the record also releases its client, so the next connection gets one of the new model's
    // family that talks to the new address with the new account.
    disconnectForEdit(wDeviceID);
    if (group.btGroupID == btGroupID) {
        ReplaceDeviceInfo(btGroupID, &record);
        DEVICEINFO now{};
        GetDeviceInfo(wDeviceID, &now);
        m_pVMTreeWidget->EditDeviceItem(btGroupID, wDeviceID, &now);
    } else {
        // The device moves to another group. The tree finds the item by device id alone, so the
        // old item has to go before the new one is added under the other group.
        m_pVMTreeWidget->DeleteDeviceItem(wDeviceID);
        ReplaceDeviceInfo(btGroupID, &record);
        DEVICEINFO now{};
        GetDeviceInfo(wDeviceID, &now);
        m_pVMTreeWidget->AddDeviceItem(btGroupID, &now);
    }

    // Taken from the record rather than from the argument, so the tabs carry the name exactly as
    // the device list stores it.
    const QByteArray utf8Name = QByteArray(record.szDeviceName);
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; i < m_listTabInfo.size(); ++i) {
        const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(i) : nullptr;
        // A reference, so the changes below land in the list that saveTabs writes at the end.
        VMTabInfo &tab = m_listTabInfo[i];
        if (tab.Type == TAB_TYPE_MULTI_LIVE && entry && entry->pWidgetTabLive) {
            const bool renamed = app::TabCameraEdits::RenameDevice(tab.Live, wDeviceID, utf8Name);
            // Cameras switched off by the edit leave the tabs. With mask 0x5, cameras 0 and 2
            // stay; camera 1 tests bit 0x2, finds it clear and is unmapped if this tab shows it.
            // The call goes through the other live tabs too.
            for (int camera = 0; camera < kMaxCameras; ++camera)
                if (!(record.dwEnableCameraMask & (1u << camera)) && tab.Live.TileIndex[wDeviceID][camera] != kNoTile)
                    UnmapCameraFromLiveTabs(wDeviceID, camera);
            // Unmapping already rebuilds the pages it changes, so this rebuild is needed only for
            // the new name.
            if (renamed)
                entry->pWidgetTabLive->ReInitializeTab(QString::fromUtf8(tab.name()), tab.Live);
        } else if (tab.Type == TAB_TYPE_EMAP && entry && entry->pWidgetTabEmap && tab.EMap.ItemCount > 0) {
            if (app::TabCameraEdits::RenameDevice(tab.EMap, wDeviceID, utf8Name))
                entry->pWidgetTabEmap->ReInitializeTab(QString::fromUtf8(tab.name()), tab.EMap);
        }
    }
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
    // The tab records hold device names and camera places of their own, so an edited device means
    // writing both files.
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::OnDeviceDelete(unsigned short wDeviceID)
{
    if (ask(tr("Information of the Device will be deleted. Do you want to continue?")))
        OnDeviceInfoDelete(wDeviceID);
}

// Deletes without asking; the question belongs to OnDeviceDelete. Tree, side lists and files are
// handled here because RemoveDevice leaves them alone.
void MainWindow::OnDeviceInfoDelete(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    m_pVMTreeWidget->DeleteDeviceItem(wDeviceID);
    RemoveDevice(wDeviceID);
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
    m_io.saveTabs(m_listTabInfo);
}

// The part of a removal shared by deleting a device, deleting a group and merging edited lists. It
// neither updates the tree nor saves, so a caller that removes several devices can do both once at
// the end.
void MainWindow::RemoveDevice(ushort wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    // Comes first because the network handle is looked up in the record, which ClearDeviceInfo
    // takes away at the end.
    disconnectForEdit(wDeviceID);
    // Goes through every camera number, not just the enabled ones; a camera that is on no tab
    // costs only the lookup.
    for (int camera = 0; camera < kMaxCameras; ++camera) {
        UnmapCameraFromLiveTabs(wDeviceID, camera);
        UnmapCameraFromEmaps(wDeviceID, camera);
    }
    ClearDeviceInfo(wDeviceID);
}

void MainWindow::onDeviceCameraEnable(unsigned short wDeviceID, int iCamera, bool bEnable)
{
    DEVICEINFO d{};
    // The range is checked before anything else because the camera number becomes a shift count
    // and an index below.
    if (iCamera < 0 || iCamera >= kMaxCameras || !GetDeviceInfo(wDeviceID, &d))
        return;
    if (bEnable) {
        // One bit per camera: for camera 2 the bit is 4, so switching it off turns mask 0x7 into
        // 0x3. Switching a camera on again does not put it back on the tabs it was taken from.
        d.dwEnableCameraMask |= 1u << iCamera;
    } else {
        d.dwEnableCameraMask &= ~(1u << iCamera);
        UnmapCameraFromLiveTabs(wDeviceID, iCamera);
        UnmapCameraFromEmaps(wDeviceID, iCamera);
    }
    GROUPINFO group{};
    GetGroupInfoOfDevice(wDeviceID, &group);
    m_pVMTreeWidget->UpdateDeviceItem(group.btGroupID, &d);
    // Until here only the local copy was changed; this stores the new mask, and it must precede
    // the save.
    SetDeviceInfo(wDeviceID, &d);
    m_io.saveDeviceList(m_lists);
}

// ---- Groups ----

void MainWindow::OnAddGroup()
{
    DialogGroupEdit dialog(this);
    dialog.SetTitle(tr("Group Add"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetGroupName().trimmed();
    if (Rules::BlankName(name)) {
        notify(tr("Please enter the required information"));
        return;
    }
    if (Rules::GroupNameUsed(m_lists.groups, name)) {
        notify(tr("Group name is duplicated"));
        return;
    }
    const int id = Rules::NewGroupId(m_lists.groups);
    // No free group slot is left. The signal's 0 stands for groups, and returning here keeps a
    // negative id out of the cast below.
    if (id < 0) {
        emit sig_ErrorMaxDeviceListCount(0);
        return;
    }
    OnGroupInfoAdd(uchar(id), name);
}

void MainWindow::OnGroupInfoAdd(unsigned char btGroupID, QString strGroupName)
{
    if (Rules::BlankName(strGroupName))
        return;
    // Zeroed first, so the new group starts without members.
    GROUPINFO group{};
    group.btGroupID = btGroupID;
    TextField::Set(group.szGroupName, sizeof group.szGroupName, strGroupName.trimmed());
    if (!AddGroupInfo(&group))
        return;
    m_pVMTreeWidget->AddGroupItem(&group);
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
}

void MainWindow::OnGroupEdit(int iGroupID)
{
    if (!usedGroup(m_lists.groups, iGroupID))
        return;
    DialogGroupEdit dialog;
    dialog.SetTitle(tr("Group Edit"));
    dialog.SetGroupName(nameOf(m_lists.groups[iGroupID]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetGroupName().trimmed();
    if (Rules::BlankName(name)) {
        notify(tr("Please enter the required information"));
        return;
    }
    if (Rules::GroupNameUsed(m_lists.groups, name, iGroupID)) {
        notify(tr("Group name is duplicated"));
        return;
    }
    // The id is tested again in there, as the groups may have changed while the dialog was open.
    OnGroupInfoEdit(uchar(iGroupID), name);
}

void MainWindow::OnGroupInfoEdit(unsigned char btGroupID, QString strGroupName)
{
    if (!usedGroup(m_lists.groups, btGroupID) || Rules::BlankName(strGroupName))
        return;
    // Starts from a copy of the stored group so that its members survive; only the name is
    // replaced.
    GROUPINFO group = m_lists.groups[btGroupID];
    TextField::Set(group.szGroupName, sizeof group.szGroupName, strGroupName.trimmed());
    SetGroupInfo(&group);
    m_pVMTreeWidget->EditGroupItem(btGroupID, &group);
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
}

void MainWindow::OnGroupDelete(int iGroupID)
{
    if (ask(tr("Information of the Group will be deleted. Do you want to continue?")))
        OnGroupInfoDelete(uchar(iGroupID));
}

void MainWindow::OnGroupInfoDelete(unsigned char btGroupID)
{
    if (!usedGroup(m_lists.groups, btGroupID))
        return;
    // Takes the group's devices with it, cameras on the tabs included, which is why the tab file
    // is saved below too. The tree is not touched in there, so the group's item is deleted
    // afterwards.
    RemoveGroup(btGroupID);
    m_pVMTreeWidget->DeleteGroupItem(btGroupID);
    refreshSideLists();
    m_io.saveDeviceList(m_lists);
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::RemoveGroup(uchar btGroupID)
{
    if (btGroupID >= m_lists.groups.size())
        return;
    // Each pass takes the first member off the list, so the loop ends even for a member that names no device
    // or that another group also lists.
    while (m_lists.groups[btGroupID].wDeviceCount > 0) {
        const quint16 id = m_lists.groups[btGroupID].awDeviceID[0];
        const quint16 before = m_lists.groups[btGroupID].wDeviceCount;
        RemoveDevice(id);
        // An unchanged count means RemoveDevice did not take the member off this group. For
        // members 7 and 9 where 7 has no record, it returns at once, the count stays 2, and 7 is
        // taken off directly.
        if (m_lists.groups[btGroupID].wDeviceCount == before)
            RemoveDeviceFromGroup(btGroupID, id);
    }
    ClearGroupInfo(btGroupID);
}

// ---- Taking cameras off the tabs ----

void MainWindow::UnmapCameraFromLiveTabs(ushort wDeviceID, int iCamera)
{
    unmapCameraFromTabs(wDeviceID, iCamera, true, true);
}

// Leaves the multi-live tabs as they are and clears the camera from single-live tabs only.
void MainWindow::UnmapCameraFromSingleTab(ushort wDeviceID, int iCamera)
{
    unmapCameraFromTabs(wDeviceID, iCamera, false, true);
}

// Clears the camera's tile in each tab of the wanted kinds that has a page, first in the tab
// record and then on the screen. Without a tab widget the loop does not start. The tab file is not
// written here.
void MainWindow::unmapCameraFromTabs(ushort wDeviceID, int iCamera, bool multi, bool single)
{
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    bool changed = false;
    for (int i = 0; tabs && i < m_listTabInfo.size(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        VMTabInfo &tab = m_listTabInfo[i];
        WidgetTabLive *page = nullptr;
        if (entry && multi && tab.Type == TAB_TYPE_MULTI_LIVE)
            page = entry->pWidgetTabLive;
        else if (entry && single && tab.Type == TAB_TYPE_SINGLE_LIVE)
            page = entry->pWidgetTabLiveSingle;
        if (!page)
            continue;
        // Changes the record in place and returns the tile the camera had; a negative result means
        // this tab does not show it.
        const int tile = TabUnmapping::ClearCameraTile(tab.Live, wDeviceID, iCamera);
        if (tile < 0)
            continue;
        if (QDrawScreen *screen = page->Screen()) {
            screen->InitializeTile(tile);
            screen->SetTileColor(tile, 255, 255, 255);
        }
        // Must follow the clearing above, because the page is rebuilt from the record and would
        // otherwise show the camera again.
        page->ReInitializeTab(QString::fromUtf8(tab.name()), tab.Live);
        changed = true;
    }
    // Done once after all tabs, and only if one changed: RemoveDevice comes through here for each
    // camera number, and most calls may find nothing.
    if (changed)
        updateLiveTargets();
}

void MainWindow::UnmapCameraFromEmaps(ushort wDeviceID, int iCamera)
{
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; i < m_listTabInfo.size(); ++i) {
        VMTabInfo &tab = m_listTabInfo[i];
        // The item is removed from the record before the page is looked up, so an e-map tab
        // without a page loses the camera as well; only the redraw needs the page.
        if (tab.Type != TAB_TYPE_EMAP || !TabUnmapping::RemoveCameraItem(tab.EMap, wDeviceID, iCamera))
            continue;
        const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(i) : nullptr;
        if (entry && entry->pWidgetTabEmap)
            entry->pWidgetTabEmap->ReInitializeTab(QString::fromUtf8(tab.name()), tab.EMap);
    }
}
