/*
 * Runs the client's main window: it builds the form, dock, device tree, tab pages and decoders,
 * loads the settings, device and tab lists, and then keeps connections, live video, user rights
 * and settings in step. A connect request moves a device's two-bit live state from 0 to 1, the
 * log-in report moves it to 2 and a disconnect back to 0; setLiveState carries each change to the
 * tree and the E-maps. Video comes in on the clients' threads, which follow a published
 * LiveTargets snapshot and atomic client pointers, while the GUI thread owns the lists and
 * republishes the snapshot when the shown page changes. Rights are off until a log-in switches
 * them on, and the destructor writes the lists back while a user is still logged in.
 */
#include "client/app/MainWindow.h"

#include "client/app/AppLog.h"
#include "client/app/AppPaths.h"
#include "client/app/LiveMediaState.h"
#include "client/app/SetupLauncher.h"
#include "client/app/StreamRequest.h"
#include "client/app/SystemSetupFlow.h"
#include "client/app/Ui_MainWindow.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogAbout.h"
#include "client/logs/DialogTutorial.h"
#include "client/logs/DialogErrorMessage.h"
#include "client/logs/VMEventTable.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/search/DialogLogView.h"
#include "client/search/WidgetTabSearch.h"
#include "client/logs/DialogMessageBox.h"
#include "client/media/QCodecMgr.h"
#include "client/media/audio/device/CAudioOutputMgr.h"
#include "client/net/QClientMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/net/TextField.h"
#include "client/screen/QDisplayStatus.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/QPTZControl.h"
#include "client/screen/VMDockWidget.h"
#include "client/screen/WidgetToolbar.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/settings/FixedText.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/WidgetTabLive.h"
#include "platform/ThreadMailbox.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolBox>
#include <QVBoxLayout>

#include <utility>

using namespace settings;

namespace {

// The loaders' questions and messages in the client's message box. Once the program ends without asking (the
// session or the terminal ends it), nobody is left to read a message: it goes to standard error, so that the
// end never waits on a box.
ListFilePrompts windowPrompts(std::function<bool()> unattended)
{
    // The inform callback holds its own copy of unattended and asks it at each message, so an end
    // that begins after the prompts were made is still noticed.
    ListFilePrompts prompts;
    // Only result 1 counts as consent; whatever else the box returns is taken as a refusal.
    prompts.confirm = [](const QString &question) {
        DialogMessageBox box;
        box.SetMessage(question);
        box.exec();
        return box.GetResult() == 1;
    };
    prompts.inform = [unattended](const QString &message) {
        if (unattended()) {
            qCWarning(lcApp).noquote() << message;
            return;
        }
        DialogMessageBox box;
        box.SetMessage(message);
        box.exec();
    };
    return prompts;
}

} // namespace

// Builds the window in order of need: form, screen size, file access, decoders and buffers, then
// the widgets, and the list files after them. When a list fails to load the constructor returns
// early and m_bInitOK stays false. ShowLoginDialog then refuses, closeEvent asks nothing, and the
// destructor skips the live teardown. Anything new that depends on loaded lists belongs after the
// load.
MainWindow::MainWindow(QWidget *parent, app::ListFileIo io)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui_MainWindow>())
    , m_io(std::move(io))
    , m_media(std::make_unique<app::LiveMediaState>())
{
    // The form, and the mailbox through which the clients' threads reach the window's widgets.
    ui->setupUi(this);
    m_media->guiCalls = new ThreadMailbox(this);
    // No context menus of the window's own; tiles and tree bring theirs.
    menuBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The largest monitor sizes the frame buffers of the pages.
    for (const QScreen *screen : QGuiApplication::screens()) {
        // Width and height are taken separately: a 1920 by 1200 and a 2560 by 1080 monitor give
        // 2560 by 1200, which covers both although neither has that size.
        m_iScreenMaxWidth = std::max(m_iScreenMaxWidth, screen->geometry().width());
        m_iScreenMaxHeight = std::max(m_iScreenMaxHeight, screen->geometry().height());
    }

    // Default settings (the record's own), the program folder and the title.
    m_SystemSetupInfo = SYSTEMSETUPINFO{};
    m_strAppPath = app::ProgramFolder();
    // mkpath makes missing parent folders too. A failure is told but does not stop the start, so
    // the loaders below have to cope with the missing folder.
    if (!QDir(m_strAppPath).exists() && !QDir().mkpath(m_strAppPath))
        notify(tr("Failed to make application folder"));
    setWindowTitle(QStringLiteral("Tessar"));
    // A caller may hand in file functions of its own; an empty loadSystemSetup is the sign that
    // none came, and the default set then replaces the whole record. The lambda reads
    // m_bEndWithoutAsking at the time of a message, so a flag set much later still counts.
    if (!m_io.loadSystemSetup)
        m_io = app::ListFileIo::documents({}, m_strAppPath, windowPrompts([this] { return m_bEndWithoutAsking; }));

    // PTZ speed starts at its fastest.
    ui->horizontalSlider_Speed->setValue(5);

    // Live client manager and speaker output. The decoder exists before any client thread can ask for
    // it: making it on the first frame would race between the threads of two devices.
    // Tiles take RGB32, so the decoder's scaler writes that format and nothing converts a picture twice. The
    // E-map's popups decode in slots of their own: tile k and item k come from different threads.
    m_pCodecMgr = std::make_unique<QCodecMgr>(std::max(m_iScreenMaxWidth, 1), std::max(m_iScreenMaxHeight, 1));
    m_pCodecMgr->Initialize(LiveTargets::kMaxTiles, kKeepBgraFormat);
    // The size is clamped to at least 1 by 1, because the two maxima are not raised when Qt lists
    // no screen.
    m_pEmapCodecMgr = std::make_unique<QCodecMgr>(std::max(m_iScreenMaxWidth, 1), std::max(m_iScreenMaxHeight, 1));
    m_pEmapCodecMgr->Initialize(LiveTargets::kMaxTiles, kKeepBgraFormat);
    // Made here, before any client thread can ask for it. Every slot holds at least a large popup's picture.
    constexpr int kLargePopupBytes = 320 * (240 + 5) * 4;
    // A 1920 by 1080 screen gives 1920 * 1080 * 5 + 32 = 10368032 bytes for the first term. One
    // large popup needs 320 * 245 * 4 = 313600 bytes, and the second term reserves that much for
    // each slot, so a small screen cannot shrink a slot below it.
    m_iPopupFrameBufferSize = std::max(std::max(m_iScreenMaxWidth, 1) * std::max(m_iScreenMaxHeight, 1) * 5 + 32,
                                       kPopupSlots * kLargePopupBytes);
    m_pPopupFrameBuffer = std::make_unique<uchar[]>(size_t(m_iPopupFrameBufferSize));
    m_pClientMgr = new QClientMgr(this);
    m_pAudioOutputMgr = new CAudioOutputMgr(this);
    m_pAudioOutputMgr->setDropsWhatDoesNotFit(true);
    m_pSetupLauncher = new SetupLauncher(SetupLauncher::DefaultFolder(m_strAppPath), this);

    // The PTZ direction panel.
    m_pPTZControl = new QPTZControl(m_strAppPath, ui->page_PTZ);
    m_pPTZControl->setFixedSize(191, 191);
    ui->horizontalLayout_PTZ_Direction->addWidget(m_pPTZControl);

    // The device tree. The later, fixed minimum of the main window wins over the tree's own width rule.
    m_pVMTreeWidget = new VMTreeWidget(ui->page_DeviceList);
    m_pVMTreeWidget->setObjectName(QStringLiteral("m_pVMTreeWidget"));
    m_pVMTreeWidget->setMinimumWidth(200);
    m_pVMTreeWidget->setMaximumWidth(QWIDGETSIZE_MAX);
    m_pVMTreeWidget->setHeaderHidden(true);
    ui->horizontalLayout_DeviceTree->addWidget(m_pVMTreeWidget);

    // The right pane inside the central widget.
    m_pMainWindowRight = new MainWindowRight(this);
    // Qt hides a widget when its parent is changed, so show() has to follow.
    m_pMainWindowRight->setParent(ui->centralWidget, Qt::FramelessWindowHint);
    m_pMainWindowRight->show();
    ui->verticalLayout_Right->addWidget(m_pMainWindowRight);

    // Tool box pages, the preset list and one button per preset.
    ui->toolBoxMain->setCurrentIndex(0);
    // Page 1 is the PTZ page; it stays locked until SetPTZAuthority opens it for a user with that
    // right.
    ui->toolBoxMain->setItemEnabled(1, false);
    ui->pushButton_MenuOpen->setText(tr("OSD"));
    // A combo box has a line edit only while it is editable, and the right alignment is set on
    // that line edit. Making it read-only then keeps the operator from typing into it.
    ui->comboBox_PresetPosition->setEditable(true);
    ui->comboBox_PresetPosition->lineEdit()->setReadOnly(true);
    ui->comboBox_PresetPosition->lineEdit()->setAlignment(Qt::AlignRight);
    // Preset i is shown as i + 1, six buttons to a row: index 7 reads 8 and sits in row 1, column
    // 1.
    for (int i = 0; i < kPresetCount; ++i) {
        const QString number = QString::number(i + 1);
        ui->comboBox_PresetPosition->addItem(number + QLatin1Char(' '));
        ui->comboBox_PresetPosition->setItemData(i, int(Qt::AlignRight), Qt::TextAlignmentRole);
        auto *button = new QPushButton(number, ui->scrollAreaWidgetContents);
        // The buttons share one object name, so a lookup by name cannot tell them apart;
        // m_apPushButtonPreset[i] does.
        button->setObjectName(QStringLiteral("m_apPushButtonPreset"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(30, 20);
        button->setToolTip(number);
        ui->gridLayout_2->addWidget(button, i / 6, i % 6);
        m_apPushButtonPreset[i] = button;
    }

    // The connection watchdog ticks from now on; it is wired only once the files loaded.
    m_TimerConnectingStatus.start(1000);

    // The "Control Panel" dock takes the tool box and the network status page.
    m_pDockControlPanel = new VMDockWidget(this);
    m_pDockControlPanel->setObjectName(QStringLiteral("dockControlPanel"));
    m_pDockControlPanel->SetTitle(tr("Control Panel"));
    m_pDockControlPanel->setMaximumWidth(65535);
    m_pDockControlPanel->setMinimumWidth(250);
    m_pDockControlPanel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_pDockControlPanel->SetContentsMargins(3, 2, 2, 9);
    m_pDockControlPanel->SetSpacing(3);
    m_pDockControlPanel->AddWidget(ui->toolBoxMain);
    m_pDockControlPanel->AddWidget(ui->widgetNetworkStatus);
    // Wired before addDockWidget places the dock. OnDockLocationChanged ignores what arrives
    // before m_bInitOK is set, so the placing itself does not write into the loaded settings.
    connect(m_pDockControlPanel, &QDockWidget::dockLocationChanged, this, &MainWindow::OnDockLocationChanged);

    // The throughput graph.
    m_pDisplayStatus = new QDisplayStatus(m_strAppPath, ui->widgetNetworkStatus);
    m_pDisplayStatus->setObjectName(QStringLiteral("m_pDisplayStatus"));
    m_pDisplayStatus->setFixedSize(260, 120);
    ui->verticalLayout_Status->addWidget(m_pDisplayStatus);

    // List, tutorial and limit notices reach the window queued; the right pane's event and log docks start hidden.
    connect(&m_TimerUpdateList, &QTimer::timeout, this, &MainWindow::OnCheckDisconnectForUpdateList);
    connect(this, &MainWindow::sig_ChangeDeviceList, this, &MainWindow::OnChangeDeviceList, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_DisplayTutorial, this, &MainWindow::OnDisplayTutorial, Qt::QueuedConnection);
    setAutoFillBackground(false);
    m_pMainWindowRight->SetEventViewVisible(false);
    m_pMainWindowRight->SetLogViewVisible(false);
    // The window's own destroyed() is not tied to On_WindowClose: closing windows from inside the destructor
    // would close this half-destroyed window again; main closes all windows once the event loop ends.
    connect(this, &MainWindow::sig_ErrorMaxDeviceListCount, this, &MainWindow::OnErrorMaxDeviceListCount,
            Qt::QueuedConnection);

    // The three list files, each only when the one before loaded; without them the window stays unusable.
    if (!m_io.loadSystemSetup(m_SystemSetupInfo, m_listUserInfo) || !m_io.loadDeviceList(m_lists)
        || !m_io.loadTabs(m_listTabInfo, m_lists, m_SystemSetupInfo.SaveAviPath))
        return;

    // Dock, tree and tabs from the loaded lists, no rights until a login, then the wiring of the window's parts.
    addDockWidget(m_SystemSetupInfo.PositionDockMain == 1 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea,
                  m_pDockControlPanel);
    RefreshDeviceTree();
    m_pMainWindowRight->InitializeTabs(m_listTabInfo, &m_lists.devices, m_iScreenMaxWidth, m_iScreenMaxHeight);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
    applyRights(0);
    // Made without a parent, so the destructor has to delete it by hand. The two managers after it
    // have this window as parent and are still deleted there explicitly, while the lists exist.
    m_pDialogScheduleBackup = new DialogScheduleBackup;
    m_pDialogAddressBookManager = new DialogAddressBookManager(this);
    m_pDialogDeviceManager = new DialogDeviceManager(this);
    makeLaterConnections();
    makeTabListConnections();
    makeMediaConnections();
    makeDeviceListConnections();
    makeRemoteConnections();
    // The first snapshot for the clients' threads. Until one is published LiveTileOf answers -1
    // and the video slot stops after recording.
    updateLiveTargets();
    // Set after the lists, pages and connections are in place, because ShowLoginDialog,
    // closeEvent, the reconnect search and the destructor take this flag as the sign that they
    // are.
    m_bInitOK = true;
    ui->actionLogout->setVisible(false);
}

// The order follows who needs whom. Timers stop before the connections so that no tick reconnects
// a device, releaseClient needs the client manager and so runs before that is deleted, and the
// windows that read the device list go while the list still exists. Keep the saves behind
// everything that records or talks to a recorder.
MainWindow::~MainWindow()
{
    // A save that fails is told, and the operator may take a while to answer: nothing that records, talks to a
    // recorder or runs beside the window may wait for that. So the recordings, the connections and the setup
    // programs end first, and the files are written last.
    if (m_bLogin)
        takeEmapEdits();
    // Setup programs started from this window end with it. Their end is waited for with events handled, so
    // the window's own timers go first: nothing of the window may start again meanwhile.
    m_TimerConnectingStatus.stop();
    m_TimerUpdateList.stop();
    // stopAllLive disconnects but leaves the handles in the records; releaseClient then deletes
    // them one by one. Both are skipped after a start that returned early.
    if (m_bInitOK) {
        stopAllLive();
        for (qsizetype id = 0; id < m_lists.devices.size(); ++id)
            releaseClient(quint16(id));
    }
    if (m_pAudioOutputMgr)
        m_pAudioOutputMgr->stop();
    // A backup on a Backup page would otherwise end only with the page, after the saves.
    if (const VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr)
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            if (const VMTabPageEntry *entry = tabs->GetTabPageEntry(i); entry && entry->pWidgetTabBackup)
                entry->pWidgetTabBackup->EndForExit();
    m_pSetupLauncher->EndAll();
    // An edit confirmed in a manager whose apply still waited is taken over before the saves below; the managers
    // that hold it go just after.
    finishListApply();
    // These windows read the device list, which goes before the children do; each has its own connection.
    delete m_pWidgetTabSearch.data();
    // exchange sets the member to null before the delete runs, so code reached while the dialog is
    // destroyed finds null and not a half-destroyed object.
    delete std::exchange(m_pDialogLogView, nullptr);
    delete std::exchange(m_pDialogUpgrade, nullptr);
    delete std::exchange(m_pDialogDeviceManager, nullptr);
    // m_bLogin is false after a log-out, which saved the tabs itself, and after a start that never
    // came to a log-in. In both cases the files stay as they are.
    if (m_bLogin) {
        m_io.saveTabs(m_listTabInfo);
        m_io.saveDeviceList(m_lists);
        m_io.saveSystemSetup(m_SystemSetupInfo, m_listUserInfo);
    }
    delete m_pClientMgr;
    m_pClientMgr = nullptr;
    delete m_pDialogAddressBookManager;
    delete m_pDialogScheduleBackup;
}

// Called once, after the lists have loaded. A queued connection runs its handler after the
// sender's event is finished, a direct one inside the emit. The queued kind matters for
// sig_RequestDeviceConnect and sig_RequestDeviceDisconnect: they are emitted from loops over the
// device list, and their handlers change records in that list.
void MainWindow::makeLaterConnections()
{
    // Menus, timers, the window's own queued requests, the tree's requests, the tool bar and the tab pages.
    connect(m_pMainWindowRight, &MainWindowRight::sig_NormalScreen, this,
            qOverload<>(&MainWindow::OnNormalScreen));
    connect(ui->menuLayouts, &QMenu::aboutToShow, this, &MainWindow::OnMenuLayoutShow);
    connect(ui->menuPanel, &QMenu::aboutToShow, this, &MainWindow::OnMenuViewPanelShow);
    connect(ui->menuPanel, &QMenu::triggered, this, &MainWindow::OnMenuViewPanelTriggered);
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::On_WindowClose);
    connect(ui->actionFull_Screen, &QAction::triggered, this, &MainWindow::OnFullScreenAction, Qt::QueuedConnection);
    connect(&m_TimerConnectingStatus, &QTimer::timeout, this, &MainWindow::OnConnectingStatusCheck);
    connect(this, &MainWindow::sig_RequestDeviceConnect, this, &MainWindow::OnRequestConnectDevice,
            Qt::QueuedConnection);
    connect(this, &MainWindow::sig_RequestDeviceDisconnect, this, &MainWindow::OnRequestDisconnectDevice,
            Qt::QueuedConnection);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceConnect, this, &MainWindow::OnRequestConnectDevice);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestGroupConnect, this, &MainWindow::OnRequestConnectGroup);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestGroupDisconnect, this, &MainWindow::OnRequestDisconnectGroup);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceDisconnect, this, &MainWindow::OnRequestDisconnectDevice);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestGroupEdit, this, &MainWindow::OnGroupEdit);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestGroupDelete, this, &MainWindow::OnGroupDelete);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceEdit, this, &MainWindow::OnDeviceEdit);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceDelete, this, &MainWindow::OnDeviceDelete);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceCameraOnOff, this, &MainWindow::onDeviceCameraEnable);
    // The editor that asked for a new group has closed before the group editor opens.
    connect(this, &MainWindow::sig_AddGroup, this, &MainWindow::OnAddGroup, Qt::QueuedConnection);
    WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
    connect(toolbar->GetBtnConnectAll(), &QPushButton::clicked, this, &MainWindow::OnConnectAll,
            Qt::QueuedConnection);
    connect(toolbar->GetBtnDisconnectAll(), &QPushButton::clicked, this, &MainWindow::OnDisconnectAll,
            Qt::QueuedConnection);
    connect(ui->actionMenuSystemSetup, &QAction::triggered, this, &MainWindow::OnMenuSystemSetup);
    connect(toolbar->GetBtnSystemSetup(), &QPushButton::clicked, this, &MainWindow::OnMenuSystemSetup,
            Qt::QueuedConnection);
    // The second half of a tab change. The two-argument OnChangeTabSelect runs directly and emits
    // this signal, and the queued half follows when the tab widget has finished its own switch.
    connect(this, &MainWindow::sig_ChangeTabSelect, this, qOverload<>(&MainWindow::OnChangeTabSelect),
            Qt::QueuedConnection);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceAlarmOnOff, this, &MainWindow::onDeviceAlarmEnable,
            Qt::QueuedConnection);
    // Leads a camera chosen on an E-map to its device in the tree, by way of OnEmapSelectCamera.
    connect(this, &MainWindow::sig_RequestSelectDevice, m_pVMTreeWidget, &VMTreeWidget::sl_RequestSelectDevice,
            Qt::QueuedConnection);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceSelect, this, &MainWindow::OnRequestSelectDevice,
            Qt::QueuedConnection);
    connect(ui->actionUnmapping_Screen, &QAction::triggered, this, &MainWindow::OnUnmappingScreen,
            Qt::QueuedConnection);
    connectLiveActions();
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    // Without a tab widget the menus, the tree and the tool bar are already wired; only the
    // requests that come from pages are left out.
    if (!tabs)
        return;
    connect(tabs, &VMTabWidget::sig_LiveRequestTabScreenEvent, this, &MainWindow::OnLiveRequestTabScreenEvent);
    connect(tabs, &VMTabWidget::sig_LiveRequestTabMappingCamera, this, &MainWindow::OnLiveRequestTabMappingCamera);
    connect(tabs, &VMTabWidget::sig_LiveRequestTabMappingDevice, this, &MainWindow::OnLiveRequestTabMappingDevice);
    connect(tabs, &VMTabWidget::sig_EventViewRequestTabMappingCamera, this,
            &MainWindow::OnEventViewRequestTabMappingCamera);
    connect(tabs, &VMTabWidget::sig_EventViewRequestTabUnMappingCamera, this,
            &MainWindow::OnEventViewRequestTabUnMappingCamera);
    connect(tabs, &VMTabWidget::sig_RequestInitTab, this, &MainWindow::OnRequestTabInit, Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EmapRequestEditModeChange, this, &MainWindow::OnEmapRequestEditModeChange,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_LiveRequestTabSequence, this, &MainWindow::OnLiveRequestTabSequence);
    connect(tabs, &VMTabWidget::sig_EmapUpdateStream, this, &MainWindow::OnUpdateStreamRequest, Qt::QueuedConnection);
    // Runs inside the emit, so m_bTabSwitching is set before the tab widget goes on and the
    // clients' threads stop drawing for the old page at once.
    connect(tabs, &VMTabWidget::sig_ChangeTabSelect, this, qOverload<int, int>(&MainWindow::OnChangeTabSelect));
    connect(tabs, &VMTabWidget::sig_EmapSelectCamera, this, &MainWindow::OnEmapSelectCamera, Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_LiveRequestTabConnect, this, &MainWindow::OnLiveRequestTabConnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_LiveRequestTabDisconnect, this, &MainWindow::OnLiveRequestTabDisconnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EventViewRequestTabConnect, this, &MainWindow::OnEventViewRequestTabConnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EventViewRequestTabDisconnect, this, &MainWindow::OnEventViewRequestTabDisconnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EmapRequestTabConnect, this, &MainWindow::OnEmapRequestTabConnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EmapRequestTabDisconnect, this, &MainWindow::OnEmapRequestTabDisconnect,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EmapDeviceConnect, this, &MainWindow::OnEmapDeviceConnect);
    connect(tabs, &VMTabWidget::sig_EmapDeviceDisconnect, this, &MainWindow::OnEmapDeviceDisconnect);
    connect(tabs, &VMTabWidget::sig_EmapCameraItemFixed, this, &MainWindow::OnEmapCameraItemFixed);
}

// ---- Live connections and the live video road ----

void MainWindow::updateLiveTargets()
{
    // Built from the shown page's own published mapping, so the clients' threads route by exactly what it shows.
    auto targets = std::make_shared<LiveTargets>();
    const int index = currentTabIndex();
    WidgetTabLive *page = livePage(index);
    const std::shared_ptr<const VMTabInfoLive> live = page ? page->GetLiveTabInfo() : nullptr;
    // On a page without a live mapping the tile map stays empty, and a frame goes on to the E-map
    // popups instead.
    if (live) {
        targets->page = page;
        targets->layout = page->GetLayout();
        for (int tile = 0; tile < LiveTargets::kMaxTiles; ++tile) {
            // The tile and the reverse index have to agree before a route is made. With device 2,
            // camera 3 in tile 5, TileIndex[2][3] must read 5; a tile whose camera has since moved
            // elsewhere fails this test. The range checks come first because an unused tile may
            // hold ids outside the table.
            const VMCameoInfo &c = live->Cameo[tile];
            if (c.DeviceID < DEVICEINFO::kMaxDevices && c.CameraID < SYSTEMINFO_HEADER::kMaxChannels
                && live->TileIndex[c.DeviceID][c.CameraID] == tile)
                targets->tileOf.insert(LiveTargets::key(c.DeviceID, c.CameraID), tile);
            // Recorded for unmapped tiles as well, since OnConnectingStatusCheck compares the size
            // of tile 0 to notice a resize.
            targets->tileSize[tile] = page->GetTileRect(tile).size();
        }
    }
    targets->emaps = emapRegistries();
    // Const before it is published: a thread that holds the snapshot reads it without a lock, so
    // it must not change afterwards. After the swap next holds the old snapshot, and as it was
    // declared before the lock it is released after the unlock. Freeing an old snapshot therefore
    // does not keep other threads waiting.
    std::shared_ptr<const LiveTargets> next = std::move(targets);
    const std::lock_guard lock(m_liveTargetsLock);
    m_liveTargets.swap(next);
}

// Answers from the published snapshot and not from the page, so the result matches what the video
// slot draws. A missing snapshot gives -1, and callers treat a negative tile as not shown.
int MainWindow::LiveTileOf(ushort wDeviceID, int iCamera) const
{
    const std::shared_ptr<const LiveTargets> targets = liveTargets();
    return targets ? targets->tile(wDeviceID, iCamera) : -1;
}

// Ends the device's media, takes the client pointer away from the threads, deletes the handle and
// clears it in the record. An id past the list or a record without a handle is left alone, so a
// second call does nothing. The live state is not changed here; a caller that needs it at 0 sets
// it with setLiveState.
void MainWindow::releaseClient(quint16 id)
{
    // A record that is cleared or replaced never keeps the old client: a new model type needs its own, and a
    // client of a deleted device must not talk on to a window that forgot it.
    if (id >= m_lists.devices.size() || !m_lists.devices[id].pNetworkHandle)
        return;
    StopDeviceMedia(id);
    // Withdrawn before the handle is deleted, so a video notice that arrives from now on loads
    // null and returns. The release store pairs with the acquire load in
    // OnLiveReceiveDataNotifyVideo.
    m_liveClients[id].store(nullptr, std::memory_order_release);
    m_pClientMgr->DeleteDeviceHandle(id, m_lists.devices[id].pNetworkHandle, this);
    m_lists.devices[id].pNetworkHandle = nullptr;
}

// The one place that changes a device's live state, so that record, E-maps and tree agree: 0 is
// not connected, 1 connecting, 2 logged in. GUI thread only, as it writes the record and redraws
// widgets.
void MainWindow::setLiveState(quint16 id, int state)
{
    if (id >= m_lists.devices.size())
        return;
    DEVICEINFO &d = m_lists.devices[id];
    // Both bits are cleared before the new value goes in. Or-ing alone would turn state 1 into 3
    // when 2 arrives, since 01 | 10 = 11.
    d.btState = quint8((d.btState & ~(3 << DeviceInfoBits::kLiveStateShift)) | (state << DeviceInfoBits::kLiveStateShift));
    // Talk needs a logged-in recorder, so its two bits are cleared with every state other than 2.
    if (state != 2)
        d.btState &= quint8(~(3 << DeviceInfoBits::kTalkStateShift));
    // The E-map marks the device's items as logged in or not; connecting leaves them as they are.
    if (const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget(); tabs && state != 1)
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            if (const VMTabPageEntry *e = tabs->GetTabPageEntry(i); e && e->pWidgetTabEmap)
                e->pWidgetTabEmap->SetDeviceConnectState(id, state);
    GROUPINFO group{};
    m_lists.groupOfDevice(id, &group);
    m_pVMTreeWidget->UpdateDeviceItem(group.btGroupID, &d);
}

// Starts a live connection for a named device in state 0. A device that is connecting or logged in
// is passed over, so repeated requests do no harm. The work is done on a copy of the record, which
// is stored only once a client exists; if none can be made, the record stays as it was.
void MainWindow::OnRequestConnectDevice(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || d.szDeviceName[0] == '\0' || DeviceLiveState(d) != 0)
        return;
    // OnDisconnectAll leaves this set so that the clients' threads drop their frames; with a new
    // connection frames are wanted again, from the devices still connected too.
    m_bDisconnectingAll = false;
    // disconnectDevice leaves the handle in the record, so a later connect may find one here and
    // use it again. releaseClient is what deletes it.
    if (!d.pNetworkHandle) {
        d.pNetworkHandle = m_pClientMgr->CreateDeviceHandle(DeviceModelType(d), wDeviceID, this,
                                                            QClientMgr::CONNECT_LIVE);
        if (!d.pNetworkHandle)
            return;
    }
    // Published before the connection starts, so that the first video notice already finds its
    // client.
    m_liveClients[wDeviceID].store(d.pNetworkHandle, std::memory_order_release);
    // Brenik clients number frames on their own terms; the frame order is not checked for them.
    m_frameOrder.SetChecked(wDeviceID, DeviceModelType(d) != DEVICE_SERIES_BRENIK);
    // Each attempt may report one client error in the message dialog; OnLiveSocketErrorEvent sets
    // the bit again when it has.
    d.btState &= quint8(~DeviceInfoBits::kErrorReported);
    if (m_SystemSetupInfo.flag(SYSTEMSETUPINFO::AutoConnection))
        d.btState |= DeviceInfoBits::kAutoReconnect;
    else
        d.btState &= quint8(~DeviceInfoBits::kAutoReconnect);
    // The watchdog measures its waiting time from this stamp.
    d.dwTimeStamp = now();
    // The copy is stored before setLiveState. The other way round, storing it would put the old
    // state bits back over the new ones.
    SetDeviceInfo(wDeviceID, &d);
    setLiveState(wDeviceID, 1);
    // Last, so that whatever is reported during the call finds the record stored and the state at
    // 1.
    m_pClientMgr->ConnectToServerLive(wDeviceID, d.pNetworkHandle, &d);
}

// The operator's own disconnect. It clears the reconnect bit first, as the watchdog would
// otherwise bring the device back. A socket error calls disconnectDevice directly and keeps the
// bit, so that device is tried again.
void MainWindow::OnRequestDisconnectDevice(unsigned short wDeviceID)
{
    if (wDeviceID >= m_lists.devices.size())
        return;
    m_lists.devices[wDeviceID].btState &= quint8(~DeviceInfoBits::kAutoReconnect);
    disconnectDevice(wDeviceID);
}

// The common end for an operator's request and a socket error. The threads lose the client pointer
// before the connection closes, so later video notices return early; the tiles are cleared last,
// when the state is already 0. The reconnect bit is left to the caller.
void MainWindow::disconnectDevice(quint16 wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    StopDeviceMedia(wDeviceID);
    m_liveClients[wDeviceID].store(nullptr, std::memory_order_release);
    if (d.pNetworkHandle)
        m_pClientMgr->DisconnectToServerLive(wDeviceID, d.pNetworkHandle);
    setLiveState(wDeviceID, 0);
    resetDeviceTiles(wDeviceID);
}

// An empty name marks an unused record, and states 1 and 2 are refused because a connection is
// already there or on its way. What counts as mapped is judged by the current tab.
bool MainWindow::wantsConnection(const DEVICEINFO &d) const
{
    // Only devices that something shows: a mapped camera, or the event view.
    return d.szDeviceName[0] != '\0' && DeviceLiveState(d) == 0
        && (app::StreamRequest::MappedCameraMask(m_listTabInfo, currentTabIndex(), d.wDeviceID) != 0
            || (d.btModel & DeviceInfoBits::kEventView));
}

// Connects the devices the operator can see something of. Each one is checked with wantsConnection
// and then requested by a queued signal, so the loop is done before the first connection starts.
void MainWindow::OnConnectAll()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_LIVE))
        return;
    if (m_SystemSetupInfo.flag(SYSTEMSETUPINFO::DisplayConnectMessage)) {
        DialogMessageBox box(this);
        box.SetMessage(tr("Only connect devices that are mapped to the tab."));
        box.SetCheckBox(false, tr("Do not display again"));
        box.exec();
        if (box.GetResult() != 1)
            return;
        // Reached only after a confirmed box, so ticking the check box and then cancelling keeps
        // the question. The choice is written at once and does not wait for the save at the end.
        if (box.IsCheckBoxChecked()) {
            m_SystemSetupInfo.setFlag(SYSTEMSETUPINFO::DisplayConnectMessage, false);
            m_io.saveSystemSetup(m_SystemSetupInfo, m_listUserInfo);
        }
    }
    const bool autoConnect = m_SystemSetupInfo.flag(SYSTEMSETUPINFO::AutoConnection);
    for (DEVICEINFO &d : m_lists.devices) {
        if (!wantsConnection(d))
            continue;
        d.btState = autoConnect ? quint8(d.btState | DeviceInfoBits::kAutoReconnect)
                                : quint8(d.btState & ~DeviceInfoBits::kAutoReconnect);
        emit sig_RequestDeviceConnect(d.wDeviceID);
    }
}

void MainWindow::OnDisconnectAll()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_LIVE))
        return;
    // From here on the video slot returns before it reads a frame, even though the disconnect
    // requests below are still queued. The next connect request clears the flag.
    m_bDisconnectingAll = true;
    for (DEVICEINFO &d : m_lists.devices) {
        // The request is for connected or connecting devices, but the reconnect bit is cleared on
        // the others as well: a device between two attempts is in state 0 and would come back by
        // itself.
        if (d.szDeviceName[0] != '\0' && DeviceLiveState(d) != 0)
            emit sig_RequestDeviceDisconnect(d.wDeviceID);
        d.btState &= quint8(~DeviceInfoBits::kAutoReconnect);
    }
}

void MainWindow::OnRequestConnectGroup(int iGroupID)
{
    DialogMessageBox box(this);
    box.SetMessage(tr("Only connect devices that are mapped to the tab."));
    box.exec();
    // A group's id is also its place in the list. A slot whose own btGroupID differs is not that
    // group and is refused.
    if (box.GetResult() != 1 || iGroupID < 0 || iGroupID >= m_lists.groups.size()
        || m_lists.groups[iGroupID].btGroupID != iGroupID)
        return;
    const GROUPINFO &group = m_lists.groups[iGroupID];
    // The stored count is cut to the size of the member array, so a record that claims more
    // members is not read past its end.
    for (int m = 0; m < std::min<int>(group.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
        const quint16 id = group.awDeviceID[m];
        if (id < m_lists.devices.size() && wantsConnection(m_lists.devices[id]))
            OnRequestConnectDevice(id);
    }
}

// Asks nothing first, unlike the connect. Members go on without a state check, because
// OnRequestDisconnectDevice itself refuses ids outside the list.
void MainWindow::OnRequestDisconnectGroup(int iGroupID)
{
    if (iGroupID < 0 || iGroupID >= m_lists.groups.size() || m_lists.groups[iGroupID].btGroupID != iGroupID)
        return;
    const GROUPINFO &group = m_lists.groups[iGroupID];
    for (int m = 0; m < std::min<int>(group.wDeviceCount, GROUPINFO::kMaxMembers); ++m)
        OnRequestDisconnectDevice(group.awDeviceID[m]);
}

void MainWindow::on_btnSelectItemConnect_clicked()
{
    // The kind sits in the low four bits of btItemType, so the upper bits are masked off before
    // the comparison. Anything that is not a group stands for its device, so a selected camera
    // connects the whole recorder.
    const VMTreeItemInfo item = m_pVMTreeWidget->GetSelectedItemInfo();
    if ((item.btItemType & 0x0F) == VMTreeItemInfo::KindGroup)
        OnRequestConnectGroup(item.btGroupID);
    else
        OnRequestConnectDevice(item.wDeviceID);
}

void MainWindow::on_btnSelectItemDisconnect_clicked()
{
    const VMTreeItemInfo item = m_pVMTreeWidget->GetSelectedItemInfo();
    if ((item.btItemType & 0x0F) == VMTreeItemInfo::KindGroup)
        OnRequestDisconnectGroup(item.btGroupID);
    else
        OnRequestDisconnectDevice(item.wDeviceID);
}

// The recorder's answer to a connect. The system header is stored before the state goes to 2,
// because the E-maps, the tree and the refresh that follow may draw on it; the stream requests are
// renewed last.
void MainWindow::OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader)
{
    if (!pSystemInfoHeader || wDeviceID >= m_lists.devices.size())
        return;
    m_lists.devices[wDeviceID].stSystemInfo = *pSystemInfoHeader;   // copied at once: the client owns the header
    setLiveState(wDeviceID, 2);
    refreshLoggedInDevice(wDeviceID);
    OnUpdateStreamRequestAll();
}

// Cleans up after a lost connection: talk, traffic figures, client, state, tool bar, tiles and
// event marks, and then a log line. The reconnect bit is left as it is, so the watchdog can try
// again. The client pointer goes first, so that the threads stop asking for frames while the rest
// is taken down.
void MainWindow::OnLiveDisconnectedEvent(unsigned short wDeviceID)
{
    m_liveClients[wDeviceID % DEVICEINFO::kMaxDevices].store(nullptr, std::memory_order_release);
    if (wDeviceID >= m_lists.devices.size())
        return;
    // Counted before this device's state drops, so the traced number still includes it if it was
    // logged in.
    const int loggedIn = int(std::count_if(m_lists.devices.cbegin(), m_lists.devices.cend(),
                                           [](const DEVICEINFO &d) { return DeviceLiveState(d) == 2; }));
    const QString name = TextField::Get(m_lists.devices[wDeviceID].szDeviceName,
                                        sizeof m_lists.devices[wDeviceID].szDeviceName);
    qCDebug(lcApp) << "OnLiveDisconnectedEvent count = " << loggedIn << name;
    // Talk runs with one device only; whichever it is, a lost connection leaves no recorder with an open talk
    // channel that the window no longer shows.
    endTalk(wDeviceID);
    // Starts the watchdog's wait afresh, so that a lost recorder is not tried again at once.
    m_lists.devices[wDeviceID].dwTimeStamp = now();
    // OnConnectingStatusCheck adds these figures up; the last one of a dead connection would
    // otherwise stay in the total.
    m_aiBytesPerSecond[wDeviceID] = 0;
    m_aiFramesPerSecond[wDeviceID] = 0;
    // Returns early when the record holds no handle, without touching the media. That is why
    // StopDeviceMedia is called separately further down.
    releaseClient(wDeviceID);
    setLiveState(wDeviceID, 0);
    const int current = currentTabIndex();
    const qint32 type = tabType(current);
    bool selectedLost = false;
    if (WidgetTabLive *page = livePage(current);
        page && (type == TAB_TYPE_MULTI_LIVE || type == TAB_TYPE_SINGLE_LIVE)) {
        if (page->IsPTZMode())
            page->SetPTZMode(false);
        const int selected = page->GetSelectedTile();
        // No selection or a tile outside the grid counts as not lost. The tile is compared by
        // device, since every camera of the recorder went with the connection.
        selectedLost = selected >= 0 && selected < LiveTargets::kMaxTiles
            && page->GetLiveTabInfo()->Cameo[selected].DeviceID == wDeviceID;
        if (selectedLost) {
            WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
            toolbar->SetMicEnabled(false);
            toolbar->SetImageSaveEnabled(false);
            toolbar->SetAVISaveEnabled(false);
            setSaveActionsEnabled(false);
        }
    }
    // Audio, recordings and snapshots of the device end with its connection.
    StopDeviceMedia(wDeviceID);
    // The selected camera has no sound to give now; a sound still playing from another recorder keeps the
    // button, so that it can be switched off.
    if (selectedLost && !m_bLiveAudioOn) {
        WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
        toolbar->SetAudioChecked(false);
        toolbar->SetAudioEnabled(false);
    }
    resetDeviceTiles(wDeviceID);
    m_pMainWindowRight->GetEventTable()->ResetDeviceEventStatus(wDeviceID);
    m_pMainWindowRight->AppendSystemLog(wDeviceID, 2, tr("%1 : disconnected").arg(name));
}

// Ends talk on the devices whose talk bits are set. The one named by lost gets no request, as its
// connection is already gone, but its bits are cleared like the others'. The microphone and the
// Mic button are reset even if no device was talking.
void MainWindow::endTalk(quint16 lost)
{
    for (DEVICEINFO &d : m_lists.devices) {
        // Any value other than 0 counts, so a talk that was still being opened is ended too.
        if (((d.btState >> DeviceInfoBits::kTalkStateShift) & 3) == 0)
            continue;
        if (d.pNetworkHandle && d.wDeviceID != lost)
            m_pClientMgr->RequestLiveTwoWayAudioDisconnect(d.wDeviceID, d.pNetworkHandle);
        d.btState &= quint8(~(3 << DeviceInfoBits::kTalkStateShift));
    }
    StopMicrophone();
    m_bTwoWayAudioOn = false;
    m_pMainWindowRight->GetToolbar()->SetMicChecked(false);
}

void MainWindow::resetDeviceTiles(quint16 id)
{
    // Nothing the lost recorder last reported may stay on its tiles: no picture, no time or size, no marks.
    // The names stay, so the operator sees which cameras are missing.
    for (int i = 0; i < m_listTabInfo.size(); ++i) {
        WidgetTabLive *page = livePage(i);
        if (!page)
            continue;
        // Live pages of other types lose only the picture; texts and marks are reset on multi and
        // single live pages.
        const bool marks = tabType(i) == TAB_TYPE_MULTI_LIVE || tabType(i) == TAB_TYPE_SINGLE_LIVE;
        const std::shared_ptr<const VMTabInfoLive> live = page->GetLiveTabInfo();
        for (int tile = 0; tile < LiveTargets::kMaxTiles; ++tile) {
            if (live->Cameo[tile].DeviceID != id)
                continue;
            page->ClearTileImage(tile);
            if (!marks)
                continue;
            QDrawScreen *screen = page->Screen();
            screen->SetTileResolutionText(tile, QString());
            screen->SetTileTimeText(tile, QString());
            page->SetTileVideoLoss(tile, false);
            page->SetTileMotion(tile, false);
            page->SetTileDualStream(tile, false);
            page->SetTileAudio(tile, false);
            page->SetTileAudioPlaying(tile, false);
            page->SetTilePTZ(tile, false);
        }
    }
}

// Writes each error to the system log, but adds to the message dialog only the first client error
// of an attempt; otherwise a recorder that keeps failing would fill it. The connection is then
// ended with the reconnect bit untouched.
void MainWindow::OnLiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError)
{
    if (wDeviceID >= m_lists.devices.size())
        return;
    DEVICEINFO &d = m_lists.devices[wDeviceID];
    const QString name = TextField::Get(d.szDeviceName, sizeof d.szDeviceName);
    qCDebug(lcApp) << "OnLiveSocketErrorEvent Count" << ++m_iSocketErrorCount << name;
    // Both values go into one arg call, which replaces them in a single pass, so a %1 inside a
    // device name stays as it is. The client's own text is preferred to the socket's.
    const QString text = tr("%1 : \"%2\" error occurred.")
                             .arg(name, strClientError.isEmpty() ? strSocketError : strClientError);
    m_pMainWindowRight->AppendSystemLog(wDeviceID, 2, text);
    if (!strClientError.isEmpty() && !(d.btState & DeviceInfoBits::kErrorReported)) {
        // Made at the first error and then kept. show() returns at once, so errors of other
        // devices can join the same list while it is open.
        if (!m_pDialogErrorMessage) {
            m_pDialogErrorMessage = new DialogErrorMessage(this);
            connect(m_pDialogErrorMessage, &QDialog::accepted, this, &MainWindow::OnErrorMessageClose);
        }
        m_pDialogErrorMessage->AddMessage(name, text);
        if (!m_pDialogErrorMessage->isVisible())
            m_pDialogErrorMessage->show();
        d.btState |= DeviceInfoBits::kErrorReported;
    }
    if (DeviceLiveState(d) != 0)
        disconnectDevice(wDeviceID);
}

// Accepting the error list means that its devices are not to be retried: each listed name clears
// the reconnect bit. The match goes by name, so two devices with the same name both lose it. The
// list is emptied afterwards, so that the next error starts a new one.
void MainWindow::OnErrorMessageClose()
{
    if (!m_pDialogErrorMessage)
        return;
    for (const QString &listed : m_pDialogErrorMessage->GetErrorList())
        for (DEVICEINFO &d : m_lists.devices)
            if (d.szDeviceName[0] != '\0' && TextField::Get(d.szDeviceName, sizeof d.szDeviceName) == listed)
                d.btState &= quint8(~DeviceInfoBits::kAutoReconnect);
    m_pDialogErrorMessage->DelMessageListAll();
}

// The shared road of the four status reports. The member pointer says which mask of the record to
// write, and kind says which page and table update goes with it, so a caller has to pass a
// matching pair. The work is done on a copy that is stored at the end; an unknown device changes
// nothing.
void MainWindow::applyStatus(ushort id, quint32 DEVICEINFO::*field, quint32 kind, quint32 mask)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(id, &d))
        return;
    GROUPINFO group{};
    GetGroupInfoOfDevice(id, &group);
    d.*field = mask;
    m_pVMTreeWidget->UpdateDeviceItem(group.btGroupID, &d);
    // Each report counts the channels of its own kind: a recorder has as many sensors and alarm outputs as it says.
    const auto channels = [](quint8 count) { return quint16(std::min<int>(count, SYSTEMINFO_HEADER::kMaxChannels)); };
    // A count above kMaxChannels is cut to it: a header that claims 40 cameras is treated as one
    // with 16.
    const quint16 cameras = channels(d.stSystemInfo.btCameraCount);
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    VMEventTable *events = m_pMainWindowRight->GetEventTable();
    switch (kind) {
    case SENSOR_STATUS_HEADER::kKind:
        if (tabs)
            tabs->UpdateSensorStatus(id, SENSOR_STATUS_HEADER{kind, mask});
        events->OnSensorStatus(id, mask, channels(d.stSystemInfo.btSensorCount));
        break;
    case MOTION_STATUS_HEADER::kKind:
        if (tabs)
            tabs->UpdateMotionStatus(id, MOTION_STATUS_HEADER{kind, mask});
        events->OnMotionStatus(id, mask, cameras);
        break;
    case VIDEOLOSS_STATUS_HEADER::kKind:
        if (tabs)
            tabs->UpdateVideolossStatus(id, VIDEOLOSS_STATUS_HEADER{kind, mask});
        events->OnVideolossStatus(id, mask, cameras);
        break;
    case ALARM_STATUS_HEADER::kKind:
        if (tabs)
            tabs->UpdateAlarmStatus(id, ALARM_STATUS_HEADER{kind, mask});
        events->OnAlarmStatus(id, mask, channels(d.stSystemInfo.btAlarmCount));
        break;
    default:
        break;
    }
    SetDeviceInfo(id, &d);
}

void MainWindow::ApplyMotionStatus(ushort id, quint32 kind, quint32 mask) { applyStatus(id, &DEVICEINFO::dwMotionMask, kind, mask); }
void MainWindow::ApplySensorStatus(ushort id, quint32 kind, quint32 mask) { applyStatus(id, &DEVICEINFO::dwSensorMask, kind, mask); }
void MainWindow::ApplyVideolossStatus(ushort id, quint32 kind, quint32 mask) { applyStatus(id, &DEVICEINFO::dwVideoLossMask, kind, mask); }
void MainWindow::ApplyAlarmStatus(ushort id, quint32 kind, quint32 mask) { applyStatus(id, &DEVICEINFO::dwAlarmMask, kind, mask); }

// The header's own kind field is the recorder's word; the slot decides which mask it is.
void MainWindow::OnEventMotionStatusEvent(unsigned short id, MOTION_STATUS_HEADER h) { ApplyMotionStatus(id, MOTION_STATUS_HEADER::kKind, h.dwChannelMask); }
void MainWindow::OnEventSensorStatusEvent(unsigned short id, SENSOR_STATUS_HEADER h) { ApplySensorStatus(id, SENSOR_STATUS_HEADER::kKind, h.dwChannelMask); }
void MainWindow::OnEventVideolossStatusEvent(unsigned short id, VIDEOLOSS_STATUS_HEADER h) { ApplyVideolossStatus(id, VIDEOLOSS_STATUS_HEADER::kKind, h.dwChannelMask); }
void MainWindow::OnEventAlarmStatusEvent(unsigned short id, ALARM_STATUS_HEADER h) { ApplyAlarmStatus(id, ALARM_STATUS_HEADER::kKind, h.dwChannelMask); }

// Passed over unless the device is logged in, because the alarm output is switched through the
// live connection's client.
void MainWindow::onDeviceAlarmEnable(unsigned short wDeviceID, int iAlarm, bool bEnable)
{
    DEVICEINFO d{};
    if (GetDeviceInfo(wDeviceID, &d) && DeviceLiveState(d) == 2 && d.pNetworkHandle)
        m_pClientMgr->RequestAlarmOut(wDeviceID, d.pNetworkHandle, uchar(iAlarm), bEnable);
}

void MainWindow::OnEmapSelectCamera(int, unsigned short wDevice, int)
{
    emit sig_RequestSelectDevice(wDevice);
}

// Sends queued connect or disconnect requests for the named devices that wanted accepts. The
// predicate runs before this returns, so a caller's lambda may hold its locals by reference.
void MainWindow::requestDevices(const std::function<bool(const DEVICEINFO &)> &wanted, bool connect)
{
    for (const DEVICEINFO &d : m_lists.devices) {
        // For a connect the right side is false, so a logged-in device (true != false) is skipped.
        // For a disconnect it is true, so a device that is not logged in (false != true) is
        // skipped. A device in state 1 passes a connect, and OnRequestConnectDevice then ignores
        // it.
        if (d.szDeviceName[0] == '\0' || !wanted(d) || (DeviceLiveState(d) == 2) != !connect)
            continue;
        if (connect)
            emit sig_RequestDeviceConnect(d.wDeviceID);
        else
            emit sig_RequestDeviceDisconnect(d.wDeviceID);
    }
}

namespace {

// 0xFF marks a camera without a tile or map item, so one other value is enough: a row of FF, FF,
// 03, FF counts as mapped.
bool anyMapped(const std::array<quint8, kMaxCameras> &row)
{
    return std::any_of(row.begin(), row.end(), [](quint8 b) { return b != 0xFF; });
}

} // namespace

// A multi view connects the devices mapped on its tiles. A single view follows the tree instead of
// its present mapping, so what it shows and what it connects may be two different devices.
void MainWindow::OnLiveRequestTabConnect(int iIndex)
{
    WidgetTabLive *page = livePage(iIndex);
    const qint32 type = tabType(iIndex);
    if (!page)
        return;
    const std::shared_ptr<const VMTabInfoLive> live = page->GetLiveTabInfo();
    if (type == TAB_TYPE_MULTI_LIVE) {
        requestDevices([&](const DEVICEINFO &d) { return anyMapped(live->TileIndex[d.wDeviceID]); }, true);
    } else if (type == TAB_TYPE_SINGLE_LIVE) {
        // The single view's Connect switches it to the device selected in the tree.
        const ushort shown = live->Cameo[0].DeviceID;
        // Both requests are queued and handled in the order sent, so the shown device is let go
        // before the selected one connects. If they are the same device, it is connected anew.
        DEVICEINFO d{};
        if (GetDeviceInfo(shown, &d) && DeviceLiveState(d) == 2)
            emit sig_RequestDeviceDisconnect(shown);
        const VMTreeItemInfo selected = m_pVMTreeWidget->GetSelectedItemInfo();
        const int kind = selected.btItemType & 0x0F;
        // The kinds from KindDevice to KindAlarm form one range and stand for a device or a part
        // of one, so each leads to a device id. Other kinds send no request.
        if (kind >= VMTreeItemInfo::KindDevice && kind <= VMTreeItemInfo::KindAlarm)
            emit sig_RequestDeviceConnect(selected.wDeviceID);
    }
}

// Only state 2 counts here: in both views a device that is still connecting is left alone.
void MainWindow::OnLiveRequestTabDisconnect(int iIndex)
{
    WidgetTabLive *page = livePage(iIndex);
    const qint32 type = tabType(iIndex);
    if (!page)
        return;
    const std::shared_ptr<const VMTabInfoLive> live = page->GetLiveTabInfo();
    if (type == TAB_TYPE_MULTI_LIVE) {
        requestDevices([&](const DEVICEINFO &d) { return anyMapped(live->TileIndex[d.wDeviceID]); }, false);
    } else if (type == TAB_TYPE_SINGLE_LIVE) {
        const ushort shown = live->Cameo[0].DeviceID;
        DEVICEINFO d{};
        if (GetDeviceInfo(shown, &d) && DeviceLiveState(d) == 2)
            emit sig_RequestDeviceDisconnect(shown);
    }
}

void MainWindow::OnEventViewRequestTabConnect(int iIndex)
{
    // The request comes queued, so the tab list may have changed since it was sent. Index and type
    // are checked against the list as it is now.
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || m_listTabInfo[iIndex].Type != TAB_TYPE_EVENT_VIEW)
        return;
    requestDevices([](const DEVICEINFO &d) { return (d.btModel & DeviceInfoBits::kEventView) != 0; }, true);
}

void MainWindow::OnEventViewRequestTabDisconnect(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || m_listTabInfo[iIndex].Type != TAB_TYPE_EVENT_VIEW)
        return;
    requestDevices([](const DEVICEINFO &d) { return (d.btModel & DeviceInfoBits::kEventView) != 0; }, false);
}

void MainWindow::OnEmapRequestTabConnect(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || m_listTabInfo[iIndex].Type != TAB_TYPE_EMAP)
        return;
    const VMTabInfoEMap &emap = m_listTabInfo[iIndex].EMap;
    requestDevices([&](const DEVICEINFO &d) { return anyMapped(emap.CameraIndex[d.wDeviceID]); }, true);
}

void MainWindow::OnEmapRequestTabDisconnect(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || m_listTabInfo[iIndex].Type != TAB_TYPE_EMAP)
        return;
    const VMTabInfoEMap &emap = m_listTabInfo[iIndex].EMap;
    requestDevices([&](const DEVICEINFO &d) { return anyMapped(emap.CameraIndex[d.wDeviceID]); }, false);
}

void MainWindow::OnEmapDeviceConnect(int, unsigned short wDevice)
{
    emit sig_RequestDeviceConnect(wDevice);
}

void MainWindow::OnEmapDeviceDisconnect(int, unsigned short wDevice)
{
    emit sig_RequestDeviceDisconnect(wDevice);
}

// Collects one shared registry per E-map page, in tab order. The order has a use:
// OnConnectingStatusCheck compares this list with the published one, and any difference leads to a
// new snapshot. The shared pointers keep a registry alive for a thread that still holds an older
// snapshot.
std::vector<std::shared_ptr<EmapFrameRegistry>> MainWindow::emapRegistries() const
{
    std::vector<std::shared_ptr<EmapFrameRegistry>> out;
    if (const VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr)
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            if (const VMTabPageEntry *e = tabs->GetTabPageEntry(i); e && e->pWidgetTabEmap)
                out.push_back(e->pWidgetTabEmap->FrameRegistry());
    return out;
}

// Cuts the popup buffer into kPopupSlots equal slots and returns the start of one, or null for a
// bad slot, an empty size or a picture that does not fit. The memory stays the window's.
// drawPopupFrames holds the slot's lock while it writes there.
uchar *MainWindow::GetPopupFrameBuffer(int slot, int width, int height, int *offset)
{
    if (slot < 0 || slot >= kPopupSlots || width <= 0 || height <= 0 || !m_pPopupFrameBuffer)
        return nullptr;
    // The division drops the remainder, so the last slot still ends inside the buffer. The 64-bit
    // type keeps the size product from overflowing: a 320 by 240 popup needs 320 * 245 * 4 =
    // 313600 bytes.
    const qint64 slotSize = m_iPopupFrameBufferSize / kPopupSlots;
    // The live road writes 32-bit pixels, and a trimmed picture five rows more than it shows.
    if (slotSize < qint64(width) * (height + 5) * 4)
        return nullptr;
    if (offset)
        *offset = int(slot * slotSize);
    return m_pPopupFrameBuffer.get() + slot * slotSize;
}

// Gives an already decoded picture to each map with a target for the camera, so no map costs
// another decode. The size passed on is that of the picture, which may differ from the popup that
// shows it.
void MainWindow::handToEmaps(const LiveTargets &targets, quint16 wDeviceID, int channel, const uchar *picture,
                             QSize size, const STREAM_FRAME_HEADER &header)
{
    for (const auto &emap : targets.emaps)
        if (const EmapFrameRegistry::Target t = emap->TargetFor(wDeviceID, channel))
            emap->Deliver(t.item, picture, size.width(), size.height(), PopupFrameStore::PixelFormat::Rgb32,
                          int(header.dwSeconds), header.wMilliseconds, true);
}

// The road for a camera that has no tile on the shown page. Without a popup that wants the camera
// it returns before any decoding.
void MainWindow::drawPopupFrames(const LiveTargets &targets, quint16 wDeviceID, STREAM_FRAME_HEADER &header,
                                 const char *data)
{
    // One decode per frame, at the largest popup that shows the camera, on the popup decoder slot of the item.
    EmapFrameRegistry::Target target;
    for (const auto &emap : targets.emaps)
        if (const EmapFrameRegistry::Target t = emap->TargetFor(wDeviceID, header.btChannel);
            t && (!target || t.size.width() > target.size.width()))
            target = t;
    if (!target)
        return;
    // Items with the same number on different maps can be served by different threads, and they
    // share the buffer slot, the decoder slot and the frame order entry. The lock is held until
    // the picture has been handed on, as the buffer is read until then.
    const std::lock_guard slot(m_popupSlotLocks[size_t(target.item)]);
    int offset = 0;
    uchar *picture = GetPopupFrameBuffer(target.item, target.size.width(), target.size.height(), &offset);
    if (!picture)
        return;
    const bool trimBottom = (header.btFlags & 0x02) != 0;
    // Popups have frame order entries of their own, so item 3 here and tile 3 of a page do not
    // upset each other's sequence.
    const int order = kPopupOrderTargets + target.item;
    if (!m_frameOrder.Admit(order, wDeviceID, header.wFrameIndex, header.btGopID))
        return;
    const bool decoded = m_pEmapCodecMgr->DecodeVideo(target.item, wDeviceID, &header,
                                                      reinterpret_cast<const uchar *>(data), trimBottom, picture,
                                                      target.size.width(), target.size.height(), false, false);
    // Admit judges a frame before the decode and Decoded reports how it went. The two belong
    // together, as later frames are judged by that result.
    m_frameOrder.Decoded(order, header.wFrameIndex, decoded);
    if (!decoded) {
        qCDebug(lcApp) << "Decode Error " << target.item << wDeviceID << header.btChannel << header.wFrameIndex
                       << header.btGopID;
        return;
    }
    handToEmaps(targets, wDeviceID, header.btChannel, picture, target.size, header);
}

// Copies the item into the tab's record, from which the tabs are saved, and renews the streams of
// its device because the item may now call for another one. An index that no longer names an E-map
// tab is ignored.
void MainWindow::OnEmapCameraItemFixed(int iIndex, int iItemIndex, VMEMapItemInfo emapItem)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || m_listTabInfo[iIndex].Type != TAB_TYPE_EMAP
        || iItemIndex < 0 || iItemIndex >= kMaxEMapItems)
        return;
    m_listTabInfo[iIndex].EMap.Items[size_t(iItemIndex)] = emapItem;
    UpdateStreamRequest(emapItem.DeviceID);
}

// The first half of a tab change, run directly. From here until the queued half is done, the video
// slot returns without drawing.
void MainWindow::OnChangeTabSelect(int, int iCurrent)
{
    m_bTabSwitching = true;
    // Tile numbers stand for other cameras on the next page, so the frame numbers remembered for
    // them no longer apply.
    m_frameOrder.Reset();
    const qint32 type = tabType(iCurrent);
    if (WidgetTabLive *page = livePage(iCurrent); page && type != TAB_TYPE_EVENT_VIEW)
        page->ClearAllTileImages();
    emit sig_ChangeTabSelect();
}

// The second half. The flag is cleared last, so that frames come through only when the new current
// tab is set and its streams have been requested.
void MainWindow::OnChangeTabSelect()
{
    qCDebug(lcApp) << "<< ChangeTab " << QDateTime::currentDateTime();
    m_iCurrentTab = ChangeTab();
    OnUpdateStreamRequestAll();
    m_bTabSwitching = false;
    qCDebug(lcApp) << "ChangeTab " << QDateTime::currentDateTime() << ">>";
}

// Takes one compressed frame on a client's thread: record it, find its tile, decode, show. It
// works from atomics and the published snapshot instead of m_lists, which the GUI thread changes
// meanwhile. Several devices may run through here at the same time.
void MainWindow::OnLiveReceiveDataNotifyVideo(unsigned short wDeviceID)
{
    if (wDeviceID >= DEVICEINFO::kMaxDevices || m_bDisconnectingAll.load() || m_bTabSwitching.load())
        return;
    QClientSocket *client = m_liveClients[wDeviceID].load(std::memory_order_acquire);
    if (!client)
        return;
    STREAM_FRAME_HEADER header;
    const char *data = m_pClientMgr->ReadLiveVideoFrame(wDeviceID, client, 0, &header);
    // Rings count channels up to 31; only 16 cameras exist.
    if (!data || header.btChannel >= SYSTEMINFO_HEADER::kMaxChannels)
        return;
    // Recorded whether or not any tile shows it.
    recordVideoFrame(wDeviceID, header, data);
    // A shared lock: threads of several devices may draw side by side, while whoever takes it
    // exclusively waits until none of them uses the page any more. It is held to the end, as
    // targets->page is a plain pointer that does not keep the page alive.
    const std::shared_lock use(m_livePageUse);
    const std::shared_ptr<const LiveTargets> targets = liveTargets();
    if (!targets)
        return;
    const int tile = targets->tile(wDeviceID, header.btChannel);
    // No tile on the shown page; an E-map popup may still want the camera.
    if (tile < 0) {
        drawPopupFrames(*targets, wDeviceID, header, data);
        return;
    }
    const QSize size = targets->tileSize[tile];
    // A tile this small leaves nothing to scale into, as on a page that has not been laid out yet.
    if (size.width() < 2 || size.height() < 2)
        return;
    // The scaler writes the tile's own RGB32 rows into this thread's buffer; the tile copies them under its lock.
    thread_local std::vector<quint32> picture;
    const bool trimBottom = (header.btFlags & 0x02) != 0;
    // Five rows more than the tile shows, as a trimmed picture is written that much higher: a 640
    // by 360 tile takes 640 * 365 = 233600 pixels. The vector keeps its capacity from frame to
    // frame, so it allocates only when a larger tile comes along.
    picture.resize(size_t(size.width()) * size_t(size.height() + 5));
    // After a lost frame the rest of its group would decode with artefacts: it waits for the next key frame.
    if (!m_frameOrder.Admit(tile, wDeviceID, header.wFrameIndex, header.btGopID))
        return;
    const bool decoded = m_pCodecMgr->DecodeVideo(tile, wDeviceID, &header, reinterpret_cast<const uchar *>(data),
                                                  trimBottom, reinterpret_cast<uchar *>(picture.data()), size.width(),
                                                  size.height(), false, false);
    m_frameOrder.Decoded(tile, header.wFrameIndex, decoded);
    if (!decoded) {
        qCDebug(lcApp) << "Decode Error " << tile << wDeviceID << header.btChannel << header.wFrameIndex << header.btGopID;
        return;
    }
    // AVI hand-off point: the recording work takes the compressed frame here, before the tile shows it.
    targets->page->SetTileImage(targets->layout, tile, size.width(), size.height(),
                                reinterpret_cast<const uchar *>(picture.data()), header.wWidth, header.wHeight,
                                int(header.dwSeconds), header.wMilliseconds, true);
    // A floating map that places the camera shows the tile's picture too.
    handToEmaps(*targets, wDeviceID, header.btChannel, reinterpret_cast<const uchar *>(picture.data()), size, header);
}

// The one-second tick. It feeds the graph, blinks the icons, retries lost devices and looks for
// changes in the page's geometry. Its timer starts in the constructor but is connected only after
// the lists have loaded, so they can be relied on here.
void MainWindow::OnConnectingStatusCheck()
{
    int bytes = 0;
    for (int b : m_aiBytesPerSecond)
        bytes += b;
    // A folded or hidden graph is not fed: it starts afresh when shown.
    if (m_pDisplayStatus->isVisible())
        m_pDisplayStatus->AddBytesPerSecond(bytes);
    m_bBlinkPhase = !m_bBlinkPhase;
    m_pVMTreeWidget->UpdateDeviceConnectingIcon(m_bBlinkPhase);
    m_pVMTreeWidget->UpdateCameraEventIcon(m_bBlinkPhase);
    // The phase is true on every other tick, so the search for devices to reconnect runs every two
    // seconds. It needs a logged-in user, since a log-out is meant to leave nothing connected.
    if (m_SystemSetupInfo.flag(SYSTEMSETUPINFO::AutoConnection) && m_bLogin && m_bInitOK && m_bBlinkPhase) {
        const quint32 t = now();
        for (int id = 0; id < m_lists.devices.size(); ++id) {
            DEVICEINFO &d = m_lists.devices[id];
            if (d.szDeviceName[0] == '\0' || !(d.btState & DeviceInfoBits::kAutoReconnect) || DeviceLiveState(d) != 0)
                continue;
            // The distance is taken without a sign, because the values are unsigned and the clock
            // may be set back. With t at 100, a stamp of 95 gives 5 and the device waits; a stamp
            // of 80 gives 20 and it is tried.
            if ((t > d.dwTimeStamp ? t - d.dwTimeStamp : d.dwTimeStamp - t) <= 10)
                continue;
            // Stamped here as well as in OnRequestConnectDevice, which returns before its own
            // stamp when no client can be made. Such a device then still waits its full time
            // before the next attempt.
            d.dwTimeStamp = t;
            qCDebug(lcApp) << "reconnect" << TextField::Get(d.szDeviceName, sizeof d.szDeviceName);
            OnRequestConnectDevice(quint16(id));
        }
    }
    // A resized page gets pictures of its new tile size from the next frame on.
    const std::shared_ptr<const LiveTargets> targets = liveTargets();
    // The layout and the size of tile 0 stand for the whole geometry. The map registries are
    // compared too, so an E-map that was opened or closed is picked up at the next tick.
    if ((targets && targets->page
         && (targets->layout != targets->page->GetLayout()
             || targets->tileSize[0] != targets->page->GetTileRect(0).size()))
        || (targets && targets->emaps != emapRegistries()))
        updateLiveTargets();
}

// exec() runs an event loop of its own, so timers and queued requests go on while the message is
// open. A caller must not assume that the window's state is unchanged when this returns.
void MainWindow::notify(const QString &text)
{
    DialogMessageBox box;
    box.SetMessage(text);
    box.exec();
}

// ---- Log-in, log-out and rights ----

bool MainWindow::ShowLoginDialog(const QString &strUser, uint mode)
{
    // Serves both the log-in, with no name, and the question before closing, with the current
    // user's name. True means that a matching account was accepted and its rights are in force.
    if (!m_bInitOK)
        return false;
    DialogLogin dialog(this);
    // Direct, because the dialog takes the answer from the signal's return value, and a queued
    // call could not give one.
    connect(&dialog, &DialogLogin::sig_CheckUserAccount, this, &MainWindow::OnCheckUserAccount, Qt::DirectConnection);
    dialog.SetUserList(m_listUserInfo);
    dialog.SetLoginMode(mode == 1, strUser);
    if (dialog.exec() != QDialog::Accepted) {
        disconnect(&dialog, nullptr, this, nullptr);
        return false;
    }
    // Cleared before the search, so an accepted dialog whose name matches no account ends logged
    // out. A rejected dialog has returned above and leaves the present log-in as it was.
    m_bLogin = false;
    const QByteArray chosen = dialog.GetUserID().toUtf8();
    for (const USERINFO &user : m_listUserInfo) {
        // With a name given, only that account passes; with an empty one, whichever account the
        // dialog chose. When closing as one user, choosing another is therefore not enough.
        if ((!strUser.isEmpty() && user.name() != strUser.toUtf8()) || user.name() != chosen)
            continue;
        m_pMainWindowRight->SetEventDeviceList(m_lists.groups, m_lists.devices);
        m_dwUserAuthority = user.Authority;
        applyRights(user.Authority);
        m_pMainWindowRight->AppendSystemLog(0, 1, tr("User ( %1 ) has logged in").arg(QString::fromUtf8(user.name())));
        m_strLoginUser = QString::fromUtf8(user.name());
        m_bLogin = true;
        break;
    }
    disconnect(&dialog, nullptr, this, nullptr);
    ui->actionLogout->setVisible(m_bLogin);
    ui->actionLogin->setVisible(!m_bLogin);
    return m_bLogin;
}

bool MainWindow::OnCheckUserAccount(QString strUserID, QString strPassword)
{
    // Neither the password nor any code is ever traced.
    return UserAccounts().check(m_listUserInfo, strUserID.toUtf8(), strPassword.toUtf8());
}

void MainWindow::on_actionLogin_triggered()
{
    ShowLoginDialog(QString(), 1);
}

void MainWindow::on_actionLogout_triggered()
{
    // Media first: the tool bar only takes the unchecked Audio and Mic buttons while the user still has the
    // live right, and nothing of the user's listening may outlive the rights or wait for an answer to a failed
    // save. Nobody logged in saves nothing at the end: the map edits made so far are kept now.
    takeEmapEdits();
    stopAllLive();
    // So is an edit confirmed in a manager whose apply still waits for the disconnections.
    if (finishListApply())
        m_io.saveDeviceList(m_lists);
    m_io.saveTabs(m_listTabInfo);
    applyRights(0);
    m_bLogin = false;
    m_strLoginUser.clear();
    // Handlers such as OnConnectAll and OnMenuSystemSetup test this value themselves, so a click
    // that was queued before the log-out finds no right left.
    m_dwUserAuthority = 0;
    ui->actionLogin->setVisible(true);
    ui->actionLogout->setVisible(false);
}

// Used by the log-out and the destructor. The client pointers go first, so that the threads stop
// fetching frames before any connection is closed. Handles stay in the records; a later connect
// uses them again, and the destructor deletes them.
void MainWindow::stopAllLive()
{
    for (auto &client : m_liveClients)
        client.store(nullptr, std::memory_order_release);
    // Nobody is left to watch or listen: live pictures, talk, recordings and the speaker stop with the user.
    StopTabMedia();
    // Goes by the handle and not by the live state, so a device that is still connecting is closed
    // as well.
    for (DEVICEINFO &d : m_lists.devices) {
        if (!d.pNetworkHandle)
            continue;
        StopDeviceMedia(d.wDeviceID);
        // Has to come before setLiveState below, which clears the talk bits together with the live
        // state.
        if (((d.btState >> DeviceInfoBits::kTalkStateShift) & 3) == 2)
            m_pClientMgr->RequestLiveTwoWayAudioDisconnect(d.wDeviceID, d.pNetworkHandle);
        m_pClientMgr->DisconnectToServerLive(d.wDeviceID, d.pNetworkHandle);
        d.btState &= quint8(~DeviceInfoBits::kAutoReconnect);
        setLiveState(d.wDeviceID, 0);
        resetDeviceTiles(d.wDeviceID);
    }
    m_pAudioOutputMgr->stop();
}

// A log-in passes the user's rights, a log-out passes 0. Switches are set in both directions, so
// nothing of an earlier user's rights is left over.
void MainWindow::applyRights(quint32 authority)
{
    for (const app::RightSwitch &s : app::RightSwitches(authority))
        setRight(s.right, s.on);
}

// There is no default case, so a compiler that checks enum switches can point out a right that was
// added without its branch.
void MainWindow::setRight(app::Right right, bool on)
{
    switch (right) {
    case app::Right::Setup: SetSetupAuthority(on); break;
    case app::Right::Live: SetLiveAuthority(on); break;
    case app::Right::RemoteSearch: SetRemoteSearchAuthority(on); break;
    case app::Right::RemoteSetup: SetRemoteSetupAuthority(on); break;
    case app::Right::Backup: SetBackupAuthority(on); break;
    case app::Right::Ptz: SetPTZAuthority(on); break;
    case app::Right::RecordData: SetRecordDataAuthority(on); break;
    }
}

void MainWindow::SetSetupAuthority(bool on)
{
    ui->actionMenuSystemSetup->setEnabled(on);
    ui->actionDevice_Manager->setEnabled(on);
    m_pMainWindowRight->SetSetupAuthority(on);
    m_pVMTreeWidget->SetSetupAuthority(on);
}

void MainWindow::SetLiveAuthority(bool on)
{
    ui->toolBoxMain->setEnabled(on);
    for (QAction *a : {ui->actionLayout_1X1, ui->actionLayout_2X2, ui->actionLayout_3X3, ui->actionLayout_4X4,
                       ui->actionLayout_5X5, ui->actionLayout_6X6, ui->actionLayout_8X8, ui->actionControl_Panel,
                       ui->actionEvent_View_Panel, ui->actionLog_View_Panel})
        a->setEnabled(on);
    // Only the off direction touches these two: whether they can be used after a log-in depends on
    // the selected camera and not on the right alone.
    if (!on) {
        m_pMainWindowRight->GetToolbar()->SetAudioEnabled(false);
        m_pMainWindowRight->GetToolbar()->SetMicEnabled(false);
    }
    m_pMainWindowRight->SetLiveAuthority(on);
    m_pVMTreeWidget->SetLiveAuthority(on);
}

void MainWindow::SetRemoteSearchAuthority(bool on)
{
    m_pMainWindowRight->SetRemoteSearchAuthority(on);
    m_pVMTreeWidget->SetRemoteSearchAuthority(on);
}

void MainWindow::SetRemoteSetupAuthority(bool on)
{
    ui->actionUpgrade->setEnabled(on);
    m_pMainWindowRight->SetRemoteSetupAuthority(on);
    m_pVMTreeWidget->SetRemoteSetupAuthority(on);
}

void MainWindow::SetBackupAuthority(bool on)
{
    m_pMainWindowRight->SetBackupAuthority(on);
    m_pVMTreeWidget->SetBackupAuthority(on);
}

void MainWindow::SetPTZAuthority(bool on)
{
    ui->toolBoxMain->setItemEnabled(1, on);
    // The element type is spelled out because these widgets are of different classes, from which
    // no common list type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->pushButton_ZoomIn, ui->pushButton_ZoomOut, ui->pushButton_FocusNear, ui->pushButton_FocusFar,
             ui->pushButton_IrisOpen, ui->pushButton_IrisClose, ui->pushButton_MenuOpen, ui->pushButton_PresetMove,
             ui->pushButton_PresetSet, ui->horizontalSlider_Speed, ui->comboBox_PresetPosition, m_pPTZControl})
        w->setEnabled(on);
    for (QPushButton *b : m_apPushButtonPreset)
        b->setEnabled(on);
}

void MainWindow::SetRecordDataAuthority(bool on)
{
    m_pMainWindowRight->SetRecordDataAuthority(on);
}

// The new id is written into the caller's record too, so dialog and list agree on it. The list in
// memory changes while the setup dialog is still open; the file follows when the dialog is
// accepted.
bool MainWindow::OnUserInfoAdd(DialogSystemSetup *dialog, USERINFO *user)
{
    user->ID = UserAccounts::nextId(m_listUserInfo);
    m_listUserInfo.append(*user);
    dialog->SetUserInfoList(m_listUserInfo);
    return true;
}

// The account is found by its ID and not by its name, so a renamed user is still the same entry.
// False means that no account has this ID and nothing was changed.
bool MainWindow::OnUserInfoEdit(DialogSystemSetup *dialog, USERINFO *user)
{
    for (USERINFO &u : m_listUserInfo)
        if (u.ID == user->ID) {
            u = *user;
            dialog->SetUserInfoList(m_listUserInfo);
            return true;
        }
    return false;
}

bool MainWindow::OnUserInfoDelete(DialogSystemSetup *dialog, USERINFO *user)
{
    for (qsizetype i = 0; i < m_listUserInfo.size(); ++i)
        if (m_listUserInfo[i].ID == user->ID) {
            // The loop ends right after this, as the removal shifts the entries behind i.
            m_listUserInfo.removeAt(i);
            dialog->SetUserInfoList(m_listUserInfo);
            return true;
        }
    return false;
}

// ---- Records ----

bool MainWindow::GetDeviceInfo(ushort wDeviceID, DEVICEINFO *pOut) const
{
    return m_lists.getDeviceInfo(wDeviceID, pOut);
}

void MainWindow::SetDeviceInfo(ushort wDeviceID, const DEVICEINFO *pIn)
{
    m_lists.setDeviceInfo(wDeviceID, *pIn);
}

void MainWindow::GetGroupInfoOfDevice(ushort wDeviceID, GROUPINFO *pOut) const
{
    m_lists.groupOfDevice(wDeviceID, pOut);
}

// A full list is reported by a queued signal, so the message box opens after the caller has
// finished and not in the middle of its work. The return value tells the caller at once.
bool MainWindow::AddDeviceInfo(uchar btGroupID, const DEVICEINFO *pIn)
{
    if (m_lists.addDeviceInfo(btGroupID, *pIn, now()))
        return true;
    emit sig_ErrorMaxDeviceListCount(1);
    return false;
}

bool MainWindow::ReplaceDeviceInfo(uchar btGroupID, const DEVICEINFO *pIn)
{
    // The handle lives in the old record, so it has to be released before that is overwritten;
    // afterwards it could not be reached.
    releaseClient(pIn->wDeviceID);
    return m_lists.replaceDeviceInfo(btGroupID, *pIn, now());
}

void MainWindow::ClearDeviceInfo(ushort wDeviceID)
{
    // The same order as in ReplaceDeviceInfo: the client is let go while the record still knows
    // it.
    releaseClient(wDeviceID);
    m_lists.clearDeviceInfo(wDeviceID);
}

void MainWindow::SetGroupInfo(const GROUPINFO *pIn)
{
    m_lists.setGroupInfo(*pIn);
}

bool MainWindow::AddGroupInfo(const GROUPINFO *pIn)
{
    if (m_lists.addGroupInfo(*pIn))
        return true;
    emit sig_ErrorMaxDeviceListCount(0);
    return false;
}

void MainWindow::ClearGroupInfo(uchar btGroupID)
{
    m_lists.clearGroupInfo(btGroupID);
}

void MainWindow::AddDeviceToGroup(uchar btGroupID, ushort wDeviceID)
{
    m_lists.addDeviceToGroup(btGroupID, wDeviceID);
}

void MainWindow::RemoveDeviceFromGroup(uchar btGroupID, ushort wDeviceID)
{
    m_lists.removeDeviceFromGroup(btGroupID, wDeviceID);
}

int MainWindow::FindDeviceIDByName(const char *name) const
{
    return m_lists.findDeviceIdByName(QByteArray(name));
}

const GROUPINFO *MainWindow::FindGroupByName(const char *name) const
{
    return m_lists.findGroupByName(QByteArray(name));
}

int MainWindow::FindGroupIDByName(const char *name) const
{
    return m_lists.findGroupIdByName(QByteArray(name));
}

void MainWindow::OnErrorMaxDeviceListCount(int iType)
{
    switch (iType) {
    case 0: notify(tr("The maximum number of groups has been exceeded.")); break;
    case 1: notify(tr("The maximum number of devices has been exceeded.")); break;
    case 2: notify(tr("The maximum number of tabs has been exceeded.")); break;
    default: break;
    }
}

// Logs what deviceText makes of the data; without that function, or with an empty result, nothing
// is written. The length is passed on, so the data need not end in a zero byte.
void MainWindow::SetConnectDevice(const char *name, int length)
{
    if (!m_io.deviceText)
        return;
    const QByteArray text = m_io.deviceText(QByteArray(name, length));
    if (!text.isEmpty())
        qCInfo(lcDeviceInfo).noquote() << QString::fromUtf8(text);
}

// The pointers address elements inside the two lists. Adding records can move those elements, so
// the tree has to be filled again after such a change.
void MainWindow::RefreshDeviceTree()
{
    QList<GROUPINFO *> groups;
    QList<DEVICEINFO *> devices;
    for (GROUPINFO &g : m_lists.groups)
        groups.append(&g);
    for (DEVICEINFO &d : m_lists.devices)
        devices.append(&d);
    m_pVMTreeWidget->SetDeviceList(groups, devices);
    m_pVMTreeWidget->expandToDepth(0);   // groups open, so the devices show at once
}

void MainWindow::on_actionAbout_triggered()
{
    DialogAbout about;
    about.exec();
}

void MainWindow::OnDisplayTutorial()
{
    // One dialog for the window's life, so its check box keeps the operator's last choice between showings.
    if (!m_pDialogTutorial)
        m_pDialogTutorial = new DialogTutorial(this);
    // Accepting the dialog clears the flag; closing it in any other way sets it, and the tutorial
    // is wanted again.
    m_SystemSetupInfo.setFlag(SYSTEMSETUPINFO::DisplayTutorial, m_pDialogTutorial->exec() != QDialog::Accepted);
}

// ---- Panels, full screen, keys ----

void MainWindow::OnMenuViewPanelTriggered(QAction *action)
{
    // One slot serves the whole menu and tells the entries apart by object name, so renaming an
    // action in the form silently disables its branch. The new state is taken from the panel
    // itself and not from the action's check mark.
    const QString name = action->objectName();
    if (name == QLatin1String("actionControl_Panel")) {
        // The member keeps the operator's choice apart from the dock's actual state, because full
        // screen hides the dock for a while.
        m_bControlPanelVisible = !m_pDockControlPanel->isVisible();
        m_pDockControlPanel->setVisible(m_bControlPanelVisible);
    } else if (name == QLatin1String("actionEvent_View_Panel")) {
        m_bEventViewVisible = !m_pMainWindowRight->IsEventViewVisible();
        m_pMainWindowRight->SetEventViewVisible(m_bEventViewVisible);
    } else if (name == QLatin1String("actionLog_View_Panel")) {
        m_bLogViewVisible = !m_pMainWindowRight->IsLogViewVisible();
        m_pMainWindowRight->SetLogViewVisible(m_bLogViewVisible);
    }
}

// Brings the check marks up to date each time the menu opens, since the panels can also change
// without it.
void MainWindow::OnMenuViewPanelShow()
{
    ui->actionControl_Panel->setChecked(m_pDockControlPanel->isVisible());
    ui->actionEvent_View_Panel->setChecked(m_pMainWindowRight->IsEventViewVisible());
    ui->actionLog_View_Panel->setChecked(m_pMainWindowRight->IsLogViewVisible());
}

void MainWindow::OnMenuLayoutShow()
{
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    if (!tabs)
        return;
    const int type = tabs->GetTabType(tabs->GetCurrentTabIndex());
    if (type < 0)
        return;
    for (QAction *a : {ui->actionLayout_1X1, ui->actionLayout_2X2, ui->actionLayout_3X3, ui->actionLayout_4X4,
                       ui->actionLayout_5X5, ui->actionLayout_6X6, ui->actionLayout_8X8})
        a->setEnabled(type == TAB_TYPE_MULTI_LIVE);
}

// Qt's value is 1 for the left area and 2 for the right, which is what the constructor compares
// with 1 at the next start.
void MainWindow::OnDockLocationChanged(Qt::DockWidgetArea area)
{
    if (m_bInitOK)
        m_SystemSetupInfo.PositionDockMain = quint8(area);
}

// Hides the dock without changing m_bControlPanelVisible, from which OnNormalScreen learns whether
// to bring it back. The tab index also marks full screen as active; -1 stands for the normal
// window.
void MainWindow::OnFullScreen(int iIndex, FULLSCREEN_TYPE iType)
{
    if (m_bControlPanelVisible)
        m_pDockControlPanel->hide();
    menuBar()->hide();
    m_pMainWindowRight->SetFullScreen(iIndex, true, iType);
    showFullScreen();
    m_iFullScreenTab = iIndex;
}

void MainWindow::OnNormalScreen(int iIndex)
{
    showNormal();
    if (m_bControlPanelVisible)
        m_pDockControlPanel->show();
    menuBar()->show();
    m_pMainWindowRight->SetFullScreen(iIndex, false, 0);
    m_iFullScreenTab = -1;
}

void MainWindow::OnNormalScreen()
{
    if (m_iFullScreenTab != -1)
        OnNormalScreen(m_iFullScreenTab);
}

// A toggle: it leaves full screen if a tab has it, and otherwise enters it. The tab is taken from
// the action's data if an int was stored there, else tab 0 is used.
void MainWindow::OnFullScreenAction()
{
    const QVariant data = ui->actionFull_Screen->data();
    const int index = data.typeId() == QMetaType::Int ? data.toInt() : 0;
    if (m_iFullScreenTab != -1)
        OnNormalScreen(m_iFullScreenTab);
    else
        OnFullScreen(index, 0);
}

void MainWindow::OnLiveRequestTabFullScreen(int iIndex, int iValue)
{
    if (m_iFullScreenTab != -1)
        OnNormalScreen(m_iFullScreenTab);
    else
        OnFullScreen(iIndex, iValue);
}

// The base class is not called, so the event stays accepted and a key without a case here goes no
// further.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    qCDebug(lcApp) << "MainWindow::keyPressEvent" << event->key();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_iFullScreenTab != -1)
            OnNormalScreen(m_iFullScreenTab);
        break;
    case Qt::Key_F5:
        on_actionReloadstylesheet_triggered();
        break;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // Ctrl+comma and Ctrl+period step the live audio volume by 10.
        if (m_pCodecMgr && (event->modifiers() & Qt::ControlModifier))
            m_pCodecMgr->SetAudioValue(m_pCodecMgr->GetAudioValue() + (event->key() == Qt::Key_Comma ? 10 : -10));
        break;
    default:
        break;
    }
}

void MainWindow::on_actionReloadstylesheet_triggered()
{
    qApp->setStyleSheet(app::StyleSheetText(app::ProgramFolder()));
}

// Stores the ratio in memory, saves it at once and then applies it to the open pages. A failed
// save still changes the display for this session.
void MainWindow::on_actionFit_to_screen_triggered()
{
    m_SystemSetupInfo.DisplayRatio = 0;
    m_io.saveSystemSetup(m_SystemSetupInfo, m_listUserInfo);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
}

void MainWindow::on_actionFit_to_video_triggered()
{
    m_SystemSetupInfo.DisplayRatio = 1;
    m_io.saveSystemSetup(m_SystemSetupInfo, m_listUserInfo);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
}

void MainWindow::OnMenuSystemSetup()
{
    // Tested here and not only by the disabled menu entry, because the tool bar's click arrives
    // queued and the rights may have gone in between.
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_SETUP))
        return;
    DialogSystemSetup dialog(nullptr, app::ProgramFolder());
    // These handlers change the record while the dialog is still open; ReadBack follows only when
    // it is accepted. A cancelled dialog therefore does not take back what they have already
    // stored.
    connect(&dialog, &DialogSystemSetup::sig_UserInfoAdd, this, &MainWindow::OnUserInfoAdd);
    connect(&dialog, &DialogSystemSetup::sig_UserInfoEdit, this, &MainWindow::OnUserInfoEdit);
    connect(&dialog, &DialogSystemSetup::sig_UserInfoDelete, this, &MainWindow::OnUserInfoDelete);
    connect(&dialog, &DialogSystemSetup::sig_ImageSaveInfoChange, this, &MainWindow::OnImageSaveInfoChange);
    connect(&dialog, &DialogSystemSetup::sig_AVISaveInfoChange, this, &MainWindow::OnAVISaveInfoChange);
    connect(&dialog, &DialogSystemSetup::sig_LanguageChange, this, &MainWindow::OnLanguageChange);
    connect(&dialog, &DialogSystemSetup::sig_OSDOptionChange, this, &MainWindow::OnOSDOptionChange);
    connect(&dialog, &DialogSystemSetup::sig_DateTimeOptionChange, this, &MainWindow::OnDateTimeOptionChange);
    connect(&dialog, &DialogSystemSetup::sig_OtherOptionChange, this, &MainWindow::OnOtherOptionChange);
    connect(&dialog, &DialogSystemSetup::sig_EventViewChange, this, &MainWindow::OnEventViewOptionChange);
    app::SystemSetupFlow::Load(dialog, m_SystemSetupInfo, m_listUserInfo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    app::SystemSetupFlow::ReadBack(dialog, m_SystemSetupInfo);
    // Reading the file again reloads the accounts and installs the chosen language's translator. After a failed
    // save the file still holds the old values, so what the operator entered stays as it is in memory.
    if (m_io.saveSystemSetup(m_SystemSetupInfo, m_listUserInfo))
        m_io.loadSystemSetup(m_SystemSetupInfo, m_listUserInfo);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
}

bool MainWindow::OnLanguageChange(QString strLanguage)
{
    m_SystemSetupInfo.Language = strLanguage;
    return true;
}

bool MainWindow::OnImageSaveInfoChange(QString strSaveImagePath, QString strSaveImageType)
{
    m_SystemSetupInfo.SaveImagePath = strSaveImagePath;
    m_SystemSetupInfo.SaveImageType = strSaveImageType;
    return true;
}

bool MainWindow::OnAVISaveInfoChange(QString strSaveAVIPath, int iSaveAVILimit)
{
    m_SystemSetupInfo.SaveAviPath = strSaveAVIPath;
    m_SystemSetupInfo.SaveAviLimit = quint8(iSaveAVILimit);
    // Open backup tabs write into the AVI folder too, and take the new one at once.
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    // Entry i of the list and page i of the tab widget are the same tab, so both are reached with
    // one index.
    for (int i = 0; tabs && i < m_listTabInfo.size(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        if (m_listTabInfo[i].Type != TAB_TYPE_BACKUP || !entry || !entry->pWidgetTabBackup)
            continue;
        // Zeroed first, so that no tail of a longer old path is left behind a shorter new one.
        m_listTabInfo[i].BackupFolder.fill(0);
        setFixedText(m_listTabInfo[i].BackupFolder, strSaveAVIPath.toUtf8());
        entry->pWidgetTabBackup->EditTabBackupWidget(entry->NameText(), strSaveAVIPath, &m_lists.devices);
    }
    return true;
}

bool MainWindow::OnOSDOptionChange(uint uiDisplayOSD, uint uiFontSize)
{
    // The low four bits hold the OSD choice and the upper four belong to other options, which are
    // kept: flags 0xA3 with a choice of 0x05 become 0xA5.
    m_SystemSetupInfo.flags = quint8((m_SystemSetupInfo.flags & 0xF0) | (uiDisplayOSD & 0x0F));
    m_SystemSetupInfo.OSDFontSize = quint8(uiFontSize);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
    return true;
}

bool MainWindow::OnDateTimeOptionChange(QString strDateTimeOption)
{
    m_SystemSetupInfo.DisplayTimeFormat = strDateTimeOption;
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
    return true;
}

bool MainWindow::OnOtherOptionChange(uint uiOtherOption, uint uiSequenceTime)
{
    // Taken before the comparison below, so that a changed auto connection counts even when the
    // sequence time is the same.
    m_SystemSetupInfo.setFlag(SYSTEMSETUPINFO::AutoConnection, uiOtherOption != 0);
    if (uiSequenceTime == m_SystemSetupInfo.SequenceSeconds)
        return true;
    // The pages take the new time with the record, so a cancelled dialog leaves both agreeing.
    m_SystemSetupInfo.SequenceSeconds = quint8(uiSequenceTime);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
    return true;
}

bool MainWindow::OnEventViewOptionChange(uint uiEventDurationTime, uint)
{
    if (uiEventDurationTime == m_SystemSetupInfo.EventDurationSeconds)
        return false;
    m_SystemSetupInfo.EventDurationSeconds = quint8(uiEventDurationTime);
    app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, m_pMainWindowRight->GetTabWidget());
    return false;
}

void MainWindow::on_pushButton_PageNetworkStatus_clicked()
{
    // The two heights set here are 22 and 122, so 24 tells them apart. The graph is hidden while
    // folded, and OnConnectingStatusCheck then stops feeding it.
    const bool folded = ui->widgetNetworkStatus->height() <= 24;
    ui->widgetNetworkStatus->setFixedHeight(folded ? 122 : 22);
    m_pDisplayStatus->setVisible(folded);
}

// Only keeps the latest figures per device; the one-second tick adds up the bytes for the graph.
// The id is checked against the size of the arrays and not the length of the list.
void MainWindow::OnReceiveBytesPerSecondEventLive(unsigned short wDeviceID, int iBytesPerSecond, int iFramesPerSecond)
{
    if (wDeviceID >= DEVICEINFO::kMaxDevices)
        return;
    m_aiBytesPerSecond[wDeviceID] = iBytesPerSecond;
    m_aiFramesPerSecond[wDeviceID] = iFramesPerSecond;
}

void MainWindow::showEvent(QShowEvent *event)
{
    m_pDockControlPanel->setMaximumWidth(65535);
    QMainWindow::showEvent(event);
    // Done after the base class, when the window is shown: widenForToolBar does nothing for an
    // invisible one.
    widenForToolBar();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Puts the form's own texts back, so the title and the OSD caption, which the constructor
        // set by hand, have to be set again after it.
        ui->retranslateUi(this);
        setWindowTitle(QStringLiteral("Tessar"));
        ui->pushButton_MenuOpen->setText(tr("OSD"));
        // Texts set outside the form: the dock's own title bar does not retranslate itself.
        m_pDockControlPanel->SetTitle(tr("Control Panel"));
        // The tool bar takes its new captions after this window: measure them once it has.
        QMetaObject::invokeMethod(this, &MainWindow::widenForToolBar, Qt::QueuedConnection);
    }
    QMainWindow::changeEvent(event);
}

// The tool-bar captions differ in width from language to language. Rather than squeezing them until they are
// cut, the window grows (within the screen) until every caption shows whole.
void MainWindow::widenForToolBar()
{
    // A maximised or full-screen window already has the width the screen gives, and resizing it
    // would break that state.
    if (!isVisible() || isMaximized() || isFullScreen())
        return;
    const WidgetToolbar *bar = m_pMainWindowRight->GetToolbar();
    const int missing = bar->minimumSizeHint().width() - bar->width();
    if (missing <= 0)
        return;
    // A bar 900 wide that needs 980 lacks 80, so a window of 1200 asks for 1280. The limit leaves
    // room for the window's frame, and the maximum in the resize keeps a window that is already
    // wider than the limit from shrinking.
    int wanted = width() + missing;
    if (const QScreen *where = screen())
        wanted = std::min(wanted, where->availableGeometry().width() - (frameGeometry().width() - width()));
    resize(std::max(wanted, width()), height());
}

// A logged-in user has to confirm the close with the same account, and a refusal keeps the window
// open. Without a log-in, or after a failed start, nothing is asked.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // The session's end may come while the question is open: it closes the question and wins.
    if (m_bLogin && m_bInitOK && !m_bEndWithoutAsking && !ShowLoginDialog(m_strLoginUser, 0)
        && !m_bEndWithoutAsking) {
        event->ignore();
        return;
    }
    // A floating map refuses its own close and docks back instead; left floating, it would outlive this window
    // and keep the program running with nothing to show, so the window's end would never come.
    dockFloatingMaps();
    event->accept();
}

void MainWindow::On_WindowClose()
{
    // This window first, so that its question comes before any other window goes and a floating map's refused
    // close cannot stop the round before it reaches this window.
    if (isVisible() && !close())
        return;
    // Reached when this window has accepted its close or was hidden already. The windows that are
    // left are closed now, so that the event loop can end.
    QApplication::closeAllWindows();
}

// The flag has to be set before the close begins: closeEvent then skips its question, and messages
// from the list files go to the log instead of a box.
void MainWindow::EndWithoutAsking()
{
    m_bEndWithoutAsking = true;
    On_WindowClose();
}

void MainWindow::dockFloatingMaps()
{
    VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr;
    if (!tabs)
        return;
    // The first floating map is taken each time, as docking one shortens the list. The countdown
    // starts at the number found, so a map that does not dock ends the loop after that many tries
    // and cannot keep it running.
    for (int left = tabs->GetFloatingTabCount(); left > 0 && tabs->GetFloatingTabCount() > 0; --left) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(tabs->GetFloatingTab(0));
        if (!entry || !entry->pWidgetTabEmap)
            break;
        entry->pWidgetTabEmap->sl_Comback();
    }
}
