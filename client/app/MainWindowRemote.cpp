// The main window's requests that start a recorder's setup program or open the windows working on its stored
// data: remote search, the backup tab, the recorder's log, the firmware upgrade and the backup schedule.
#include "client/app/MainWindow.h"

#include "client/app/LiveMediaState.h"
#include "client/app/SetupCommand.h"
#include "client/app/SetupLauncher.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/VMEventTable.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"
#include "client/screen/WidgetToolbar.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/search/WidgetTabSearch.h"
#include "client/tabs/LiveScreenDescription.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/VMTabWidget.h"

#include <QDir>
#include <QPushButton>

using namespace settings;

namespace {

// The array reference makes the compiler supply N, so the read is bounded by the field's own size
// and no caller has to pass a length. A plain pointer does not compile here.
template <int N> QString text(const char (&field)[N]) { return TextField::Get(field, N); }

// State 2 is the one this code takes as logged in. The setup and backup requests look at the
// recorder's rights word only in that state, so a device in another state is not refused over
// rights it has not reported.
bool loggedIn(const DEVICEINFO &d) { return DeviceLiveState(d) == 2; }

} // namespace

// The launcher, the tree and the right-hand pane must exist before this runs, because they are
// used without a test; only the tab widget may be absent. It must run once: a second call would
// double the connections, and one click would then start its request twice.
void MainWindow::makeRemoteConnections()
{
    // Queued, so the message comes on a later turn of the event loop and not inside the launcher's
    // own call that raised the signal. The context object drops the connection when the window
    // goes.
    connect(m_pSetupLauncher, &SetupLauncher::startFailed, this, [this](const QString &program) {
        notify(tr("The setup program %1 could not be started.").arg(QDir::toNativeSeparators(program)));
    }, Qt::QueuedConnection);

    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceRemoteLogView, this, &MainWindow::OnRequestRemoteLogView);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceRemoteSetup, this,
            &MainWindow::OnRequestRemoteSetupDevice);
    // The search request has two overloads, so qOverload has to name one. The tree gives no time
    // and takes the one-argument form, which passes 0 on.
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceRemoteSearch, this,
            qOverload<unsigned short>(&MainWindow::OnRequestRemoteSearchDevice));
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceRemoteBackup, this,
            &MainWindow::OnRequestRemoteBackupDevice);
    WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
    connect(toolbar->GetBtnScheduleBackup(), &QPushButton::clicked, this,
            &MainWindow::OnScheduleBackup);
    connect(toolbar->GetBtnRemoteSearch(), &QPushButton::clicked, this, &MainWindow::OnRemoteSearch);
    connect(toolbar->GetBtnRemoteSetup(), &QPushButton::clicked, this, &MainWindow::OnRemoteSetup);
    connect(toolbar->GetBtnRemoteBackup(), &QPushButton::clicked, this, &MainWindow::OnRemoteBackup);
    connect(m_pMainWindowRight->GetEventTable(), &VMEventTable::sig_EventTableCellDoubleClicked, this,
            &MainWindow::sl_EventTableCellDoubleClicked);
    // This signal carries a start time and takes the two-argument overload. Queued delivery lets
    // the sender finish before a search window is deleted or built.
    if (VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget())
        connect(tabs, &VMTabWidget::sig_RequestRemoteSearchDevice, this,
                qOverload<unsigned short, uint>(&MainWindow::OnRequestRemoteSearchDevice), Qt::QueuedConnection);
}

// The low four bits of btItemType hold the kind of row, so the other bits are masked off before
// comparing. A row that is not a device gives 0xFFFF, which the toolbar handlers take as nothing
// to do.
quint16 MainWindow::selectedTreeDevice() const
{
    const VMTreeItemInfo item = m_pVMTreeWidget->GetSelectedItemInfo();
    return (item.btItemType & 0x0F) == VMTreeItemInfo::KindDevice ? item.wDeviceID : quint16(0xFFFF);
}

// ---- Setup programs ----

void MainWindow::OnRemoteSetup()
{
    // Two rights words share these constant names: settings:: is tested against the local
    // operator's m_dwUserAuthority, the global one against the rights the recorder reported. Keep
    // the qualifiers when editing, or the wrong word may be tested.
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SETUP))
        return;
    if (const quint16 id = selectedTreeDevice(); id != 0xFFFF)
        OnRequestRemoteSetupDevice(id);
}

// Takes one of three routes. A device outside DEVICE_SERIES_PELLAM gets its command straight from
// its record; a logged-in one of that series uses the type code its client already holds; one that
// is not logged in is asked for the code, and OnReceivedDeviceType finishes the start.
void MainWindow::OnRequestRemoteSetupDevice(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || d.szDeviceName[0] == '\0')
        return;
    if (loggedIn(d) && !(d.stSystemInfo.dwUserRights & ::USER_PERMISSION_REMOTE_SETUP)) {
        notify(tr("You do not have the authority of the device user."));
        return;
    }
    if (DeviceModelType(d) != DEVICE_SERIES_PELLAM) {
        // An empty optional means there is no command for this device, and the request then ends
        // without a message.
        if (const std::optional<SetupCommand> c = SetupCommand::ForDevice(d, tr("RemoteSetup")))
            launchSetup(*c);
        return;
    }
    if (loggedIn(d)) {
        // After a login the camera count comes from the recorder's system information.
        // OnReceivedDeviceType may have no login to rely on and derives the count from the code
        // instead.
        const int code = m_pClientMgr->GetDeviceType(wDeviceID, d.pNetworkHandle);
        if (const auto c = SetupCommand::ForInstaller(d, code, d.stSystemInfo.btCameraCount, m_SystemSetupInfo.Language))
            launchSetup(*c);
        return;
    }
    // The installer depends on a code only the recorder knows: a live client asks for it and the start goes on
    // in OnReceivedDeviceType.
    if (!d.pNetworkHandle) {
        d.pNetworkHandle = m_pClientMgr->CreateDeviceHandle(DEVICE_SERIES_PELLAM, wDeviceID, this,
                                                            QClientMgr::CONNECT_LIVE);
        if (!d.pNetworkHandle)
            return;
        // d is a local copy, so the new handle has to be written back. Otherwise
        // OnReceivedDeviceType would find no handle and give up, and the next request would create
        // another client for the same device.
        SetDeviceInfo(wDeviceID, &d);
    }
    m_pClientMgr->RequestDeviceType(wDeviceID, d.pNetworkHandle, text(d.szDeviceName), text(d.szAddress),
                                    d.wLivePort, text(d.szUser), text(d.szPassword));
}

void MainWindow::OnReceivedDeviceType(unsigned short wDeviceID)
{
    // The record is read again because time has passed since the request: the device may have been
    // removed or its handle dropped, and either ends the start here.
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || !d.pNetworkHandle)
        return;
    // A recorder that never logged in during this run has no rights word to check yet.
    if (SetupCommand::HasLoginInformation(d) && !(d.stSystemInfo.dwUserRights & ::USER_PERMISSION_REMOTE_SETUP)) {
        notify(tr("You do not have the authority of the device user."));
        return;
    }
    const int code = m_pClientMgr->GetDeviceType(wDeviceID, d.pNetworkHandle);
    if (const auto c = SetupCommand::ForInstaller(d, code, SetupCommand::ChannelsOfCode(code), m_SystemSetupInfo.Language))
        launchSetup(*c);
}

void MainWindow::launchSetup(const SetupCommand &command)
{
    // Only a missing program is reported from the result. A program that is found but fails to
    // start is reported through the startFailed signal connected in makeRemoteConnections.
    if (m_pSetupLauncher->Launch(command) == SetupLauncher::Result::NotInstalled)
        notify(tr("The setup program %1 is not installed.")
                   .arg(QDir::toNativeSeparators(m_pSetupLauncher->ProgramPath(command))));
}

// ---- Remote search ----

WidgetTabSearch *MainWindow::GetSearchWindow() const { return m_pWidgetTabSearch.data(); }

// The search window must exist when this is called; OnRequestRemoteSearchDevice tests the pointer
// first in the same condition.
unsigned short MainWindow::searchWindowDevice() const
{
    // The window names its device once it has started connecting to it; before that, the one it was made for.
    const DEVICEINFO &shown = m_pWidgetTabSearch->SearchDevice();
    return shown.szDeviceName[0] != '\0' ? m_pWidgetTabSearch->GetDeviceID() : m_wSearchWindowDevice;
}

// A time of 0 stands for no start time throughout the search requests.
void MainWindow::OnRequestRemoteSearchDevice(unsigned short wDeviceID) { OnRequestRemoteSearchDevice(wDeviceID, 0); }

void MainWindow::sl_EventTableCellDoubleClicked(unsigned short wDeviceID, uint uiSec)
{
    OnRequestRemoteSearchDevice(wDeviceID, uiSec);
}

void MainWindow::OnRemoteSearch()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SEARCH))
        return;
    if (const quint16 id = selectedTreeDevice(); id != 0xFFFF)
        OnRequestRemoteSearchDevice(id);
}

// Keeps at most one search window. A window for another device is deleted, one for the same device
// is used again, and otherwise a new one is built, given its options and rights, and connected
// last.
void MainWindow::OnRequestRemoteSearchDevice(unsigned short wDeviceID, uint uiTime)
{
    DEVICEINFO d{};
    // The local right is asked whatever state the device is in.
    if (!GetDeviceInfo(wDeviceID, &d) || !(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SEARCH))
        return;
    // The guarded pointer becomes null when its widget is deleted, so the test further down sees
    // no window and a new one is built for the other device.
    if (m_pWidgetTabSearch && searchWindowDevice() != wDeviceID)
        delete m_pWidgetTabSearch.data();
    StopLiveAudio();
    // The seconds are read as UTC: 86400 becomes 2 January 1970, 00:00:00. Zero is caught first
    // and gives an empty TIMESTRUCT, not the first second of 1970.
    const TIMESTRUCT start = uiTime == 0 ? TIMESTRUCT{} : ToTimeStruct(QDateTime::fromSecsSinceEpoch(uiTime, Qt::UTC));
    m_lastSearchRequest = {wDeviceID, uiTime};
    const SYSTEMSETUPINFO &s = m_SystemSetupInfo;
    // Both branches use this, so a window that is shown again also picks up display settings
    // changed since it was built.
    auto giveOptions = [&s](WidgetTabSearch *w) {
        w->SetDisplayDeviceTitle(s.flag(SYSTEMSETUPINFO::DisplayDeviceTitle));
        w->SetDisplayCameraTitle(s.flag(SYSTEMSETUPINFO::DisplayCameraTitle));
        w->SetDisplayCameraStatus(s.flag(SYSTEMSETUPINFO::DisplayCameraStatus));
        w->SetDisplayTime(s.flag(SYSTEMSETUPINFO::DisplayTime));
        w->SetOSDFontSize(s.OSDFontSize);
        w->SetDisplayTimeFormat(s.DisplayTimeFormat);
    };
    if (m_pWidgetTabSearch) {
        WidgetTabSearch *w = m_pWidgetTabSearch;
        // Closing the window ended its search; a request for a time on a window that is not logged in would
        // go to a closed connection and be lost. Such a window connects again as a new one does, and the start
        // time positions it once its day has arrived.
        const bool closed = w->isHidden() || (!w->IsLoggedIn() && !w->SearchDevice().pNetworkHandle);
        giveOptions(w);
        w->show();
        w->raise();
        if (closed)
            w->SetSearchDevice(wDeviceID, &d, start);
        else
            w->SearchDeviceAtTime(wDeviceID, start);
        return;
    }
    // This record is not added to m_listTabInfo; it only supplies the name and an empty 4x4 layout
    // to the new window.
    VMTabInfo record{};
    record.Type = TAB_TYPE_REMOTE_SEARCH;
    record.setName(tr("Search").toUtf8());
    record.Live.clearMapping();
    record.Live.Layout = TAB_LAYOUT_4X4;
    auto *w = new WidgetTabSearch(this, m_media->devices);
    m_pWidgetTabSearch = w;
    // Remembered for searchWindowDevice, which needs it until the window itself reports a device
    // with a name.
    m_wSearchWindowDevice = wDeviceID;
    const QString name = QString::fromUtf8(record.name());
    w->setWindowTitle(name);
    w->SetWindowStyle();
    w->SetPermissionSetup(m_dwUserAuthority & settings::USER_PERMISSION_SETUP);
    w->SetPermissionRemoteLive(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_LIVE);
    w->SetPermissionRemoteSearch(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SEARCH);
    w->SetPermissionRemoteSetup(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SETUP);
    w->SetPermissionRemoteBackup(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_BACKUP);
    giveOptions(w);
    w->ClearSearchDate();
    w->InitSearchTab(name, DescribeLiveTab(record.Live), &m_lists.devices, s.SaveImagePath, s.SaveImageType,
                     m_iScreenMaxWidth, m_iScreenMaxHeight);
    w->show();
    w->SetSearchDevice(wDeviceID, &d, start);
}

void MainWindow::SearchBeforeEventTile(int iTab, int iTile, int iOffsetSeconds)
{
    if (iTab < 0 || iTab >= m_listTabInfo.size() || iTile < 0 || iTile >= kMaxTiles)
        return;
    const VMTabInfo record = m_listTabInfo[iTab];
    const quint16 device = record.Live.Cameo[iTile].DeviceID;
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(iTab) : nullptr;
    if (device == kNoDevice || record.Type != TAB_TYPE_EVENT_VIEW || !entry || !entry->pWidgetTabEventView)
        return;
    // The event time is in milliseconds and the search wants seconds: 1700000000000 with an offset
    // of -10 gives 1699999990.
    const qint64 first = entry->pWidgetTabEventView->GetTileEventTime(iTile);
    // A tile that has not shown a picture of its event has no time to search from.
    const qint64 at = first / 1000 + iOffsetSeconds;
    // Both values are tested because the offset can push a small time below zero: 5000 with -10
    // gives -5, which the cast to uint would turn into 4294967291.
    if (first <= 0 || at <= 0)
        return;
    OnRequestRemoteSearchDevice(device, uint(at));
}

// ---- Backup, log, upgrade and schedule ----

void MainWindow::OnRemoteBackup()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_BACKUP))
        return;
    if (const quint16 id = selectedTreeDevice(); id != 0xFFFF)
        OnRequestRemoteBackupDevice(id);
}

// The device number serves only the lookup and the rights check; it is not handed to the page. The
// first backup tab in the list is brought to the front, and without one nothing happens.
void MainWindow::OnRequestRemoteBackupDevice(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    if (loggedIn(d) && !(d.stSystemInfo.dwUserRights & ::USER_PERMISSION_REMOTE_BACKUP)) {
        notify(tr("You do not have the authority of the device user."));
        return;
    }
    // The operator picks the device on the backup page itself.
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; tabs && i < m_listTabInfo.size(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        if (m_listTabInfo[i].Type == TAB_TYPE_BACKUP && entry && entry->pWidgetTabBackup) {
            tabs->setCurrentWidget(entry->pWidgetTabBackup);
            return;
        }
    }
}

void MainWindow::OnRequestRemoteLogView(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    // Deleting a null pointer is harmless, so the first request needs no test. A fresh dialog for
    // each request keeps nothing of the device shown before.
    delete m_pDialogLogView;
    m_pDialogLogView = new DialogLogView(this);
    m_pDialogLogView->SetDeviceInfo(&d);
    m_pDialogLogView->setWindowTitle(tr("Log View"));
    // A runner that has been set receives the dialog in place of exec(), which would hold this
    // call in a nested event loop until the dialog is closed.
    if (const auto &run = DialogRunner<DialogLogView>::current())
        run(*m_pDialogLogView);
    else
        m_pDialogLogView->exec();
}

void MainWindow::on_actionUpgrade_triggered()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_SETUP))
        return;
    // The dialog is built once and kept. Its connection is made in the same branch, so opening it
    // repeatedly does not disconnect a device several times for one request.
    if (!m_pDialogUpgrade) {
        m_pDialogUpgrade = new DialogUpgrade(this);
        connect(m_pDialogUpgrade, &DialogUpgrade::sig_RequestDisconnectDevice, this,
                &MainWindow::OnRequestDisconnectDevice);
    }
    // Handed over at each opening, so that groups and devices changed since the last one are
    // listed.
    m_pDialogUpgrade->SetDeviceList(m_lists.groups, &m_lists.devices);
    m_pDialogUpgrade->show();
}

void MainWindow::OnScheduleBackup()
{
    if ((m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_BACKUP) && m_pDialogScheduleBackup)
        m_pDialogScheduleBackup->show();
}
