// The device and group manager opened from the main window, and the take-over of the lists it edited:
// wait dialog, every device disconnected (with a bounded wait), removal and merge, both files rewritten. An end
// or a logout during the wait finishes the take-over at once.
#include "client/app/AppLog.h"
#include "client/app/MainWindow.h"
#include "client/app/Ui_MainWindow.h"
#include "client/devices/DeviceEditRules.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/net/TextField.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/UserInfo.h"
#include "client/tabs/MainWindowRight.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>

void MainWindow::makeDeviceListConnections()
{
    connect(m_pMainWindowRight->GetToolbar()->GetBtnDeviceManager(), &QPushButton::clicked, this,
            &MainWindow::OnDeviceManager, Qt::QueuedConnection);
    connect(ui->actionDevice_Manager, &QAction::triggered, this, &MainWindow::OnDeviceManager);
    connect(m_pDialogDeviceManager, &DialogDeviceManager::sig_DeviceManager_Apply, this,
            &MainWindow::OnDeviceManagerApply);
    connect(m_pDialogAddressBookManager, &DialogAddressBookManager::sig_AddressBook_Received_List, this,
            &MainWindow::OnAddressBookManagerOpen, Qt::QueuedConnection);
    connect(m_pDialogAddressBookManager, &DialogAddressBookManager::sig_AddressBook_Apply, this,
            &MainWindow::OnAddressBookManagerApply, Qt::QueuedConnection);
    m_TimerUpdateList.setSingleShot(true);
}

void MainWindow::OnDeviceManager()
{
    if (!m_bLogin || !(m_dwUserAuthority & settings::USER_PERMISSION_SETUP) || !m_pDialogDeviceManager)
        return;
    m_pDialogDeviceManager->SetDeviceList(m_lists.groups, m_lists.devices);
    m_pDialogDeviceManager->exec();
    switch (m_pDialogDeviceManager->GetCloseType()) {
    case DialogDeviceManager::CloseOK:
    case DialogDeviceManager::CloseApply:
        startListApply(m_pDialogDeviceManager);
        break;
    case DialogDeviceManager::CloseAddressBook: {
        DialogMessageBox box(this);
        box.SetMessage(tr("The address book does not have those long-term storage of address data.\nPlease note "
                          "that there is a thing you want to delete in the maintenance or the like.\nIn addition, "
                          "because we will not assume any responsibility relates to data that was lost when the\n"
                          "Please use only acknowledge serving the user like."));
        box.exec();
        if (box.GetResult() == 1 && m_pDialogAddressBookManager) {
            // The server is a program setting without a default; the manager says so when it is empty.
            m_pDialogAddressBookManager->SetServerAddress(
                QSettings().value(QStringLiteral("AddressBook/Server")).toString());
            m_pDialogAddressBookManager->RequestLogin();
        }
        break;
    }
    default:
        break;
    }
}

void MainWindow::OnDeviceManagerApply()
{
    startListApply(m_pDialogDeviceManager);
}

void MainWindow::OnAddressBookManagerOpen()
{
    if (!m_pDialogAddressBookManager)
        return;
    m_pDialogAddressBookManager->InitLists(m_lists.groups, m_lists.devices);
    m_pDialogAddressBookManager->exec();
}

void MainWindow::OnAddressBookManagerApply()
{
    m_bApplyFromAddressBook = true;
    startListApply(m_pDialogAddressBookManager);
}

void MainWindow::startListApply(QWidget *waitParent)
{
    delete m_pDialogWait;
    m_pDialogWait = new DialogWait(waitParent);
    m_pDialogWait->SetWaitText(tr("Apply"));
    m_pDialogWait->show();
    OnDisconnectAll();
    m_iUpdateListPolls = 0;
    m_TimerUpdateList.setSingleShot(true);
    m_TimerUpdateList.start(500);
}

void MainWindow::OnCheckDisconnectForUpdateList()
{
    const auto busy = [](const DEVICEINFO &d) { return d.pNetworkHandle && DeviceLiveState(d) != 0; };
    for (const DEVICEINFO &d : m_lists.devices) {
        if (!busy(d))
            continue;
        if (++m_iUpdateListPolls <= kUpdateListPolls) {
            emit sig_RequestDeviceDisconnect(d.wDeviceID);
            m_TimerUpdateList.start(500);
            return;
        }
        break;
    }
    // A recorder that never reports its disconnection does not hold the list up: its client goes now, so no
    // late login report can mark the device logged in again.
    for (const DEVICEINFO &d : m_lists.devices)
        if (busy(d)) {
            qCWarning(lcApp) << "device" << d.wDeviceID << "did not disconnect; its client is released";
            const quint16 id = d.wDeviceID;
            releaseClient(id);
            setLiveState(id, 0);
        }
    if (m_pDialogWait)
        m_pDialogWait->SetWaitText(tr("Apply"));
    emit sig_ChangeDeviceList();
}

void MainWindow::OnChangeDeviceList()
{
    // An apply that an end or a logout finished already leaves nothing to do.
    if (!m_pDialogWait)
        return;
    if (takeListEdits()) {
        m_io.saveDeviceList(m_lists);
        m_io.saveTabs(m_listTabInfo);
    }
    delete m_pDialogWait;
    m_pDialogWait = nullptr;
}

bool MainWindow::finishListApply()
{
    // The operator confirmed the edit; its wait for the disconnections must not cost it. The clients still busy go
    // now, as they do when they never report their disconnection.
    if (!m_pDialogWait)
        return false;
    m_TimerUpdateList.stop();
    for (const DEVICEINFO &d : m_lists.devices)
        if (d.pNetworkHandle && DeviceLiveState(d) != 0) {
            const quint16 id = d.wDeviceID;
            releaseClient(id);
            setLiveState(id, 0);
        }
    const bool taken = takeListEdits();
    delete m_pDialogWait;
    m_pDialogWait = nullptr;
    return taken;
}

bool MainWindow::takeListEdits()
{
    const int closeType = m_pDialogDeviceManager ? m_pDialogDeviceManager->GetCloseType() : 0;
    if (m_bApplyFromAddressBook && m_pDialogAddressBookManager) {
        m_bApplyFromAddressBook = false;
        DialogAddressBookManager *manager = m_pDialogAddressBookManager;
        mergeDeviceLists(manager->GetGroupList(), manager->GetDeviceList(),
                         [manager](quint8 id) { return manager->FindGroupID(id) >= 0; },
                         [manager](quint16 id) { return manager->FindDeviceID(ushort(id)) >= 0; });
        return true;
    }
    if (closeType == DialogDeviceManager::CloseOK || closeType == DialogDeviceManager::CloseApply) {
        const DialogDeviceManager *manager = m_pDialogDeviceManager;
        mergeDeviceLists(manager->GetGroupList(), manager->GetDeviceList(),
                         [manager](quint8 id) { return manager->FindGroupID(id) >= 0; },
                         [manager](quint16 id) { return manager->FindDeviceID(id) >= 0; });
        return true;
    }
    return false;
}

void MainWindow::mergeDeviceLists(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices,
                                  const std::function<bool(quint8)> &knowsGroup,
                                  const std::function<bool(quint16)> &knowsDevice)
{
    // Removal first, from the end. A group that went only loses its entry: its devices that the edit kept
    // (moved to another group) keep their place on the tabs and are re-homed by the merge below.
    for (qsizetype i = m_lists.groups.size() - 1; i >= 0; --i) {
        const GROUPINFO &g = m_lists.groups[i];
        if (g.szGroupName[0] != '\0' && !knowsGroup(g.btGroupID))
            ClearGroupInfo(g.btGroupID);
    }
    for (qsizetype i = m_lists.devices.size() - 1; i >= 0; --i) {
        const DEVICEINFO &d = m_lists.devices[i];
        if (d.szDeviceName[0] != '\0' && !knowsDevice(d.wDeviceID))
            RemoveDevice(d.wDeviceID);
    }
    for (const GROUPINFO &edited : groups) {
        if (edited.szGroupName[0] == '\0')
            continue;
        // Members whose record the edit freed go: the next device given that id must not join this group.
        const GROUPINFO g = devices::DeviceEditRules::WithoutFreeMembers(edited, devices);
        const bool known = g.btGroupID < m_lists.groups.size() && m_lists.groups[g.btGroupID].szGroupName[0] != '\0';
        if (known)
            SetGroupInfo(&g);
        else if (!AddGroupInfo(&g))
            continue;
        for (int m = 0; m < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
            const quint16 id = g.awDeviceID[m];
            if (id >= devices.size() || devices[id].szDeviceName[0] == '\0')
                continue;
            const DEVICEINFO &record = devices[id];
            DEVICEINFO current{};
            if (GetDeviceInfo(id, &current) && current.szDeviceName[0] != '\0')
                ReplaceDeviceInfo(g.btGroupID, &record);
            else
                AddDeviceInfo(g.btGroupID, &record);
        }
    }
    RefreshDeviceTree();
    refreshSideLists();
}
