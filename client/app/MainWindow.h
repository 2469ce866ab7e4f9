#pragma once

#include "client/app/FrameOrderGate.h"
#include "client/app/ListFileIo.h"
#include "client/app/LiveTargets.h"
#include "client/app/UserRights.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"
#include "client/net/StatusHeaders.h"
#include "client/settings/DeviceGroupLists.h"
#include "client/settings/SystemSetupInfo.h"
#include "client/settings/UserInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QDateTime>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

class CAudioOutputMgr;
class IAudioDevices;
namespace app {
struct LiveMediaState;
}
class DialogAddressBookManager;
class DialogDeviceManager;
class DialogErrorMessage;
class DialogDeviceSearch;
class DialogLogView;
class DialogUpgrade;
class DialogScheduleBackup;
class DialogWait;
class DialogTutorial;
class DialogSystemSetup;
class MainWindowRight;
class QClientMgr;
class QClientSocket;
class QCodecMgr;
class TabListController;
struct SYSTEMINFO_HEADER;
struct STREAM_FRAME_HEADER;
class QDisplayStatus;
class QDrawScreen;
class QPTZControl;
class QAction;
class QMenu;
class QPushButton;
class SetupLauncher;
struct SetupCommand;
class Ui_MainWindow;
class WidgetTabLive;
class WidgetTabSearch;
class VMDockWidget;
class VMTreeWidget;

// The main client's window: the device, group, tab and account lists, the control panel with the device tree
// and PTZ page, the right-hand pane, and the log-in state that switches its parts on and off.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The kind of full screen handed to the right pane; 0 is the plain full screen of the menu action.
    using FULLSCREEN_TYPE = int;

    explicit MainWindow(QWidget *parent = nullptr, app::ListFileIo io = {});
    ~MainWindow() override;

    bool IsInitOK() const { return m_bInitOK; }
    bool IsLogin() const { return m_bLogin; }
    QString LoginUser() const { return m_strLoginUser; }
    quint32 UserAuthority() const { return m_dwUserAuthority; }
    const QString &AppPath() const { return m_strAppPath; }

    // Runs the login dialog: mode 1 logs in, mode 0 asks the logged-in user (fixed by strUser) to confirm.
    bool ShowLoginDialog(const QString &strUser, uint mode);
    // The device list's text for the named device, reported on the debug output (-deviceinfo).
    void SetConnectDevice(const char *name, int length);

    // Device and group records; the list index is the id.
    bool GetDeviceInfo(ushort wDeviceID, DEVICEINFO *pOut) const;
    void SetDeviceInfo(ushort wDeviceID, const DEVICEINFO *pIn);
    void GetGroupInfoOfDevice(ushort wDeviceID, GROUPINFO *pOut) const;
    bool AddDeviceInfo(uchar btGroupID, const DEVICEINFO *pIn);
    bool ReplaceDeviceInfo(uchar btGroupID, const DEVICEINFO *pIn);
    void ClearDeviceInfo(ushort wDeviceID);
    void SetGroupInfo(const GROUPINFO *pIn);
    bool AddGroupInfo(const GROUPINFO *pIn);
    void ClearGroupInfo(uchar btGroupID);
    void AddDeviceToGroup(uchar btGroupID, ushort wDeviceID);
    void RemoveDeviceFromGroup(uchar btGroupID, ushort wDeviceID);
    int FindDeviceIDByName(const char *name) const;
    const GROUPINFO *FindGroupByName(const char *name) const;
    int FindGroupIDByName(const char *name) const;
    const settings::DeviceGroupLists &Lists() const { return m_lists; }
    QCodecMgr *GetCodecMgr() const { return m_pCodecMgr.get(); }

    void SetSetupAuthority(bool on);
    void SetLiveAuthority(bool on);
    void SetRemoteSearchAuthority(bool on);
    void SetRemoteSetupAuthority(bool on);
    void SetBackupAuthority(bool on);
    void SetPTZAuthority(bool on);
    void SetRecordDataAuthority(bool on);

    void RefreshDeviceTree();
    MainWindowRight *GetMainWindowRight() const { return m_pMainWindowRight; }
    VMTreeWidget *GetTreeWidget() const { return m_pVMTreeWidget; }
    VMDockWidget *GetControlPanelDock() const { return m_pDockControlPanel; }

    static constexpr int kPresetCount = 256;

    // Status operations: store the mask of one kind and show it in the tree, the tab pages and the event list.
    void ApplyMotionStatus(ushort wDeviceID, quint32 kind, quint32 mask);
    void ApplySensorStatus(ushort wDeviceID, quint32 kind, quint32 mask);
    void ApplyVideolossStatus(ushort wDeviceID, quint32 kind, quint32 mask);
    void ApplyAlarmStatus(ushort wDeviceID, quint32 kind, quint32 mask);
    DialogErrorMessage *GetErrorMessageDialog() const { return m_pDialogErrorMessage; }
    // The reconnection watchdog reads the time through this, so tests can move it on.
    void SetClock(std::function<quint32()> clock) { m_clock = std::move(clock); }
    bool IsTabSwitching() const { return m_bTabSwitching.load(); }
    // The tile of the shown page that a live picture of this camera is drawn on now; -1 for none.
    int LiveTileOf(ushort wDeviceID, int iCamera) const;

    // Mapping cameras onto the live pages; true when the camera went on the tile.
    bool MappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iTile);
    // Takes the camera off one live tab (the one whose tile menu was used).
    void UnmapCamera(int iIndex, ushort wDeviceID, int iCamera);
    void UnmapSingleViewCamera(int iIndex, ushort wDeviceID);
    int ChangeTab();
    int CurrentTab() const { return m_iCurrentTab; }
    // The tile menu as it would open; null for tabs without one. The caller runs it.
    std::unique_ptr<QMenu> BuildCameoMenu(int iIndex, int iCameo);
    // Sends the stream request of one device; the number of cameras asked for.
    int UpdateStreamRequest(unsigned short wDeviceID);
    int RequestedChannelCount() const { return m_iRequestedChannelCount; }
    WidgetTabLive *livePage(int iIndex) const;

    // What a tab switch, a lost connection and logout end of the media work (live audio, talk, PTZ, snapshots,
    // AVI); each is safe to call when nothing runs.
    void StopLiveAudio();
    void StopMicrophone();
    // Ends live audio and two-way talk, whatever device they run with.
    void StopTabMedia();
    // Ends everything the window does with one device's media: its camera's live audio, two-way talk (any
    // disconnection ends it; a recorder still connected is told), its AVI recordings (tiles unmarked) and the
    // PTZ mode of a tile showing it. Call it whenever the device disconnects or its record or client goes.
    void StopDeviceMedia(ushort wDeviceID);
    // The gate of every PTZ command: the camera of the selected tile, rights, login and its PTZ flag.
    void SendPTZCommand(int iCommand, int iSpeed, int iSpeedScale, int iValue);
    // Live audio on or off for a tile of the current page (-1: the selected tile).
    void ToggleTileAudio(int iTile);
    bool IsCameraRecording(ushort wDeviceID, int iCamera) const;
    quint32 RecordedCameraMask(ushort wDeviceID) const;
    // The Layout and Zoom menus and the event view's search actions.
    void ChangeCurrentLayout(int layout);
    void ToggleZoom(int factor);

signals:
    void sig_ErrorMaxDeviceListCount(int iType);
    void sig_RequestDeviceConnect(unsigned short wDeviceID);
    void sig_RequestDeviceDisconnect(unsigned short wDeviceID);
    void sig_ChangeDeviceList();
    void sig_RequestSelectDevice(unsigned short wDeviceID);
    void sig_ChangeTabSelect();
    void sig_AddGroup();
    void sig_DisplayTutorial();

public slots:
    void On_WindowClose();
    // The desktop session or the terminal ends the program (SIGTERM, SIGHUP, SIGINT): the same end as an
    // accepted close, without the password question; a save that fails is told on standard error.
    void EndWithoutAsking();
    bool OnCheckUserAccount(QString strUserID, QString strPassword);
    bool OnUserInfoAdd(DialogSystemSetup *dialog, settings::USERINFO *user);
    bool OnUserInfoEdit(DialogSystemSetup *dialog, settings::USERINFO *user);
    bool OnUserInfoDelete(DialogSystemSetup *dialog, settings::USERINFO *user);
    bool OnLanguageChange(QString strLanguage);
    bool OnImageSaveInfoChange(QString strSaveImagePath, QString strSaveImageType);
    bool OnAVISaveInfoChange(QString strSaveAVIPath, int iSaveAVILimit);
    bool OnOSDOptionChange(uint uiDisplayOSD, uint uiFontSize);
    bool OnDateTimeOptionChange(QString strDateTimeOption);
    bool OnOtherOptionChange(uint uiOtherOption, uint uiSequenceTime);
    bool OnEventViewOptionChange(uint uiEventDurationTime, uint uiEventAlarmOption);
    void OnErrorMaxDeviceListCount(int iType);
    void OnMenuLayoutShow();
    void OnMenuViewPanelShow();
    void OnMenuViewPanelTriggered(QAction *action);
    void OnReceiveBytesPerSecondEventLive(unsigned short wDeviceID, int iBytesPerSecond, int iFramesPerSecond);
    void OnFullScreen(int iIndex, FULLSCREEN_TYPE iType);
    void OnNormalScreen(int iIndex);
    void OnNormalScreen();
    void OnFullScreenAction();
    void OnLiveRequestTabFullScreen(int iIndex, int iValue);
    void OnChangeDeviceList();
    void OnDisplayTutorial();
    void OnRequestConnectDevice(unsigned short wDeviceID);
    void OnRequestDisconnectDevice(unsigned short wDeviceID);
    void OnRequestConnectGroup(int iGroupID);
    void OnRequestDisconnectGroup(int iGroupID);
    void OnConnectingStatusCheck();
    void OnLiveConnectedEvent(unsigned short) {}
    void OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void OnLiveDisconnectedEvent(unsigned short wDeviceID);
    void OnLiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    // Runs on the client's thread: reads, decodes and hands the frame to its tile.
    void OnLiveReceiveDataNotifyVideo(unsigned short wDeviceID);
    void OnCheckDisconnectForUpdateList();
    void OnEventMotionStatusEvent(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader);
    void OnEventSensorStatusEvent(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader);
    void OnEventVideolossStatusEvent(unsigned short wDeviceID, VIDEOLOSS_STATUS_HEADER videolossStatusHeader);
    void OnEventAlarmStatusEvent(unsigned short wDeviceID, ALARM_STATUS_HEADER alarmStatusHeader);
    void OnErrorMessageClose();
    void onDeviceAlarmEnable(unsigned short wDeviceID, int iAlarm, bool bEnable);
    void OnEmapSelectCamera(int iIndex, unsigned short wDevice, int iCh);
    void OnLiveRequestTabConnect(int iIndex);
    void OnLiveRequestTabDisconnect(int iIndex);
    void OnEventViewRequestTabConnect(int iIndex);
    void OnEventViewRequestTabDisconnect(int iIndex);
    void OnEmapRequestTabConnect(int iIndex);
    void OnEmapRequestTabDisconnect(int iIndex);
    void OnEmapDeviceConnect(int iIndex, unsigned short wDevice);
    void OnEmapDeviceDisconnect(int iIndex, unsigned short wDevice);
    void OnEmapCameraItemFixed(int iIndex, int iItemIndex, settings::VMEMapItemInfo emapItem);
    // Slot `slot` of the popup frame buffer for a picture of width x height (32-bit pixels and the five rows a
    // trimmed picture needs); null when the slot is outside 0-31 or the picture does not fit. Any thread.
    uchar *GetPopupFrameBuffer(int slot, int width, int height, int *offset);
    void OnChangeTabSelect(int iPrevious, int iCurrent);
    void OnChangeTabSelect();
    void OnLiveRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void OnLiveRequestTabMappingDevice(int iIndex, unsigned short wDeviceID, int iMappingCameo);
    void OnEventViewRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void OnEventViewRequestTabUnMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void OnRequestTabInit(int iTab);
    // Takes a page's own copy of its tab (an E-map changed outside edit mode) into the tab list and the file.
    void OnRequestTabEdit(int iTab);
    // Edit mode of the E-map switched on the page's word; leaving it stores what was placed, moved or deleted.
    void OnEmapRequestEditModeChange(int iIndex, unsigned char btEditMode);
    void OnLiveRequestTabScreenEvent(int iIndex, int iEventType, int iValue1, int iValue2, int iValue3);
    void OnLiveRequestTabSequence(int iIndex, int iValue);
    void OnCameoContextMenu(int iIndex, int iCameo);
    void OnUnmappingScreen();
    void OnFreezeScreen();
    void OnRequestSelectDevice(unsigned short wDeviceID, unsigned short wPreDeviceID);
    void OnUpdateStreamRequest(unsigned short wDeviceID);
    void OnUpdateStreamRequestAll(int iStreamType = 10);

    // Adding, editing and deleting devices and groups, and switching cameras on and off.
    void OnDeviceSearch(int iSearchOption, QString strText, int iDeviceType);
    void OnGroupEdit(int iGroupID);
    void OnGroupDelete(int iGroupID);
    void OnDeviceEdit(unsigned short wDeviceID);
    void OnDeviceDelete(unsigned short wDeviceID);
    void onDeviceCameraEnable(unsigned short wDeviceID, int iCamera, bool bEnable);
    void OnAddGroup();
    void OnGroupInfoAdd(unsigned char btGroupID, QString strGroupName);
    void OnGroupInfoEdit(unsigned char btGroupID, QString strGroupName);
    void OnGroupInfoDelete(unsigned char btGroupID);
    void OnDeviceInfoAdd(unsigned char btGroupID, unsigned short wDeviceID, QString strDeviceName, int iModelType,
                          QString strAddress, int iLivePort, int iEventPort, QString strUser, QString strPassword,
                          unsigned char btDualStreamMode, ulong dwEnableCameraMask, unsigned char btEnableEventView);
    void OnDeviceInfoEdit(unsigned char btGroupID, unsigned short wDeviceID, QString strDeviceName, int iModelType,
                           QString strAddress, int iLivePort, int iEventPort, QString strUser, QString strPassword,
                           unsigned char btDualStreamMode, ulong dwEnableCameraMask, unsigned char btEnableEventView);
    void OnDeviceInfoDelete(unsigned short wDeviceID);

public:
    // Removal and unmapping used by the list take-over too; the caller writes the files and the tree.
    void RemoveDevice(ushort wDeviceID);
    void RemoveGroup(uchar btGroupID);
    void UnmapCameraFromLiveTabs(ushort wDeviceID, int iCamera);
    void UnmapCameraFromSingleTab(ushort wDeviceID, int iCamera);
    void UnmapCameraFromEmaps(ushort wDeviceID, int iCamera);
    const QList<settings::VMTabInfo> &TabInfoList() const { return m_listTabInfo; }
    const settings::SYSTEMSETUPINFO &SystemSetupInfo() const { return m_SystemSetupInfo; }

private slots:
    void on_actionLogin_triggered();
    void on_actionLogout_triggered();
    void on_actionReloadstylesheet_triggered();
    void on_actionAbout_triggered();
    void OnMenuSystemSetup();
    void on_actionFit_to_screen_triggered();
    void on_actionFit_to_video_triggered();
    void on_pushButton_PageNetworkStatus_clicked();
    void OnDockLocationChanged(Qt::DockWidgetArea area);
    void OnConnectAll();
    void OnDisconnectAll();
    void on_btnSelectItemConnect_clicked();
    void on_btnSelectItemDisconnect_clicked();
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnSearch_clicked();

protected:
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void widenForToolBar();
    void applyRights(quint32 authority);
    void setRight(app::Right right, bool on);
    // Ends live pictures, sound, talk and recordings, and tells every recorder the window disconnects.
    void stopAllLive();
    void makeLaterConnections();
    void makeTabListConnections();
    void retireDeletedPage();
    void updateLiveTargets();
    void requestStreams(quint16 id);
    void setLiveState(quint16 id, int state);
    void releaseClient(quint16 id);
    void notify(const QString &text);
    void applyStatus(ushort id, quint32 DEVICEINFO::*field, quint32 kind, quint32 mask);
    void disconnectDevice(quint16 id);
    void endTalk(quint16 lost);
    void resetDeviceTiles(quint16 id);
    // Emits a connect (or disconnect) request for each listed device that is not (or is) logged in.
    void requestDevices(const std::function<bool(const DEVICEINFO &)> &wanted, bool connect);
    quint32 now() const { return m_clock ? m_clock() : static_cast<quint32>(QDateTime::currentSecsSinceEpoch()); }
    bool ask(const QString &question);
    void disconnectForEdit(quint16 id);
    void refreshSideLists();
    void unmapCameraFromTabs(ushort wDeviceID, int iCamera, bool multi, bool single);
    int currentTabIndex() const;
    bool wantsConnection(const DEVICEINFO &d) const;
    qint32 tabType(int iIndex) const;
    void writeTab(int iIndex, const settings::VMTabInfo &record);
    // Takes the record of every E-map page still in edit mode into the tab list, as leaving edit mode does.
    void takeEmapEdits();
    // Brings every floating E-map back into its tab.
    void dockFloatingMaps();
    static void resetTile(WidgetTabLive *page, int tile);
    // The backup page follows the device chosen in the tree (by name, as its list shows them).
    void selectBackupDevice(int iIndex, ushort wDeviceID);
    void fillSingleView(int iIndex, ushort wDeviceID, bool treeSelection);
    void setSaveActionsEnabled(bool on);
    void refreshLoggedInDevice(quint16 id);
    void connectLiveActions();
    void tileSelected(int iIndex, int tile);
    bool tileOfAction(const QAction *action, int *tab, settings::VMCameoInfo *cameo) const;

    int m_iFullScreenTab = -1;
    std::unique_ptr<Ui_MainWindow> ui;
    DialogScheduleBackup *m_pDialogScheduleBackup = nullptr;
    DialogAddressBookManager *m_pDialogAddressBookManager = nullptr;
    DialogDeviceManager *m_pDialogDeviceManager = nullptr;
    DialogDeviceSearch *m_pDialogDeviceSearch = nullptr;
    VMDockWidget *m_pDockControlPanel = nullptr;
    MainWindowRight *m_pMainWindowRight = nullptr;
    VMTreeWidget *m_pVMTreeWidget = nullptr;
    int m_iScreenMaxWidth = 0;
    int m_iScreenMaxHeight = 0;
    CAudioOutputMgr *m_pAudioOutputMgr = nullptr;
    QClientMgr *m_pClientMgr = nullptr;
    QPTZControl *m_pPTZControl = nullptr;
    bool m_bControlPanelVisible = true;
    bool m_bEventViewVisible = false;
    bool m_bLogViewVisible = false;
    QString m_strAppPath;
    QList<settings::VMTabInfo> m_listTabInfo;
    settings::DeviceGroupLists m_lists;   // m_listDeviceInfo and m_listGroupInfo
    QList<settings::USERINFO> m_listUserInfo;
    QString m_strLoginUser;
    bool m_bLogin = false;
    bool m_bInitOK = false;
    bool m_bEndWithoutAsking = false;
    bool m_bApplyFromAddressBook = false; // the list take-over under way comes from the address book
    std::array<QPushButton *, kPresetCount> m_apPushButtonPreset{};
    std::array<int, DEVICEINFO::kMaxDevices> m_aiBytesPerSecond{};
    std::array<int, DEVICEINFO::kMaxDevices> m_aiFramesPerSecond{};
    settings::SYSTEMSETUPINFO m_SystemSetupInfo;
    QTimer m_TimerConnectingStatus;
    QTimer m_TimerUpdateList;
    quint32 m_dwUserAuthority = 0;
    QDisplayStatus *m_pDisplayStatus = nullptr;
    app::ListFileIo m_io;
    // The live road: made before any client exists, read by the clients' threads.
    std::unique_ptr<QCodecMgr> m_pCodecMgr;
    std::unique_ptr<QCodecMgr> m_pEmapCodecMgr;   // the E-map popups' own slots
    // The popup frame buffer: 32 equal slots, slot k for E-map item k, made with the window. A slot is held
    // while a picture is decoded into it and handed on.
    static constexpr int kPopupSlots = 32;
    std::unique_ptr<uchar[]> m_pPopupFrameBuffer;
    int m_iPopupFrameBufferSize = 0;
    std::array<std::mutex, kPopupSlots> m_popupSlotLocks;
    void drawPopupFrames(const LiveTargets &targets, quint16 wDeviceID, STREAM_FRAME_HEADER &header, const char *data);
    static void handToEmaps(const LiveTargets &targets, quint16 wDeviceID, int channel, const uchar *picture,
                            QSize size, const STREAM_FRAME_HEADER &header);
    std::vector<std::shared_ptr<EmapFrameRegistry>> emapRegistries() const;
    static constexpr int kKeepBgraFormat = 2;     // QCodecMgr::Initialize: keep its BGRA (RGB32) output
    // Replaced whole under the lock; a client thread copies the pointer and keeps its snapshot alive.
    mutable std::mutex m_liveTargetsLock;
    std::shared_ptr<const LiveTargets> m_liveTargets;
    // Held shared by a client's thread while it draws into the page its snapshot names; a page is deleted
    // only after new routing was published under it exclusively.
    std::shared_mutex m_livePageUse;
    TabListController *m_pTabList = nullptr;
    std::shared_ptr<const LiveTargets> liveTargets() const
    {
        const std::lock_guard lock(m_liveTargetsLock);
        return m_liveTargets;
    }
    std::array<std::atomic<QClientSocket *>, DEVICEINFO::kMaxDevices> m_liveClients{};
    std::atomic<bool> m_bDisconnectingAll{false};
    // Tiles are targets 0-63, E-map popup slots 64 onwards.
    static constexpr int kPopupOrderTargets = 64;
    app::FrameOrderGate m_frameOrder;
    // Set while the current tab changes: the live road drops frames until the new tab's streams are asked for.
    std::atomic<bool> m_bTabSwitching{false};
    DialogErrorMessage *m_pDialogErrorMessage = nullptr;
    DialogTutorial *m_pDialogTutorial = nullptr;
    int m_iSocketErrorCount = 0;
    bool m_bBlinkPhase = false;
    std::function<quint32()> m_clock;
    int m_iCurrentTab = 0;
    int m_iRequestedChannelCount = 0;
    // Media state the tab switch and the tile menu read; the audio and talk work keeps it.
    bool m_bLiveAudioOn = false;
    bool m_bTwoWayAudioOn = false;

    // ---- Live audio and talk, PTZ, snapshots and live AVI recording (MainWindowMedia.cpp) ----
public:
    void ToggleLiveAudio(unsigned char tile);
    // False when no microphone opened in the recorder's format.
    bool StartAudioInput(unsigned short wDeviceID);
    bool StartAVISave(unsigned short wDeviceID, int iCh, const QString &strFolder, const QString &strName);
    void StopAVISave(unsigned short wDeviceID, int iCh);
    // The sound card the window plays and captures with; tests give fake devices before connecting.
    void SetAudioDevices(std::shared_ptr<IAudioDevices> devices);
    // The live-audio source (-1, -1 when none) and the talk device (-1 when none).
    int LiveAudioDevice() const;
    int LiveAudioChannel() const;
    int TwoWayAudioDevice() const;

signals:
    void sig_AudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample,
                              unsigned short wSamplesPerSec, unsigned short wAudioBufferSize,
                              unsigned char btSampleType);
    void sig_AVISaveErrorMessage(unsigned short wDeviceID, int iCh, QString strMessage);

public slots:
    // Runs on the client's thread: reads one audio frame, records and plays it.
    void OnLiveReceiveDataNotifyAudio(unsigned short wDeviceID);
    void OnLiveTwoWayAudioConnectedEvent(unsigned short wDeviceID);
    void OnLiveTwoWayAudioDisconnectedEvent(unsigned short wDeviceID);
    void OnLiveTwoWayAudioErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strLocalError);
    void OnAudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample, unsigned short wSamplesPerSec,
                            unsigned short wAudioBufferSize, unsigned char btSampleType);
    void On_AudioInputRead(const char *data, qint64 len);
    void OnAVISaveErrorMessage(unsigned short wDeviceID, int iCh, QString strMessage);
    void OnAudioControl();
    void OnMicControl();
    void on_pushButton_FocusNear_pressed();
    void on_pushButton_FocusNear_released();
    void on_pushButton_FocusFar_pressed();
    void on_pushButton_FocusFar_released();
    void on_pushButton_ZoomIn_pressed();
    void on_pushButton_ZoomIn_released();
    void on_pushButton_ZoomOut_pressed();
    void on_pushButton_ZoomOut_released();
    void on_pushButton_IrisOpen_pressed();
    void on_pushButton_IrisOpen_released();
    void on_pushButton_IrisClose_pressed();
    void on_pushButton_IrisClose_released();
    void on_pushButton_PresetSet_clicked();
    void OnPresetMove();
    void on_pushButton_MenuOpen_clicked();
    void OnPTZControlClickEvent(unsigned short wDeviceID, int iDirection, bool bPressed);
    void OnPTZControlMoveEvent(unsigned short wDeviceID, int iDirection, int iMoveDistance, int iMoveDistanceMAX);
    void on_actionScreenPTZ_triggered();
    void OnSaveImage();
    void on_actionSaveImageAs_triggered();
    void OnSaveAvi();
    void on_actionSaveAviAs_triggered();
    void OnMenuSave_AviShow();

private:
    void makeMediaConnections();
    void saveSnapshot(bool chooseFolder);
    void saveAvi(bool chooseFolder);
    void markAviTiles(unsigned short wDeviceID, int iCh, bool on);
    // Live audio that cannot play: switched off and reported.
    void failLiveAudio();
    // Client thread: hands a live video frame to the camera's recording, if any; call before any display work.
    void recordVideoFrame(unsigned short wDeviceID, const STREAM_FRAME_HEADER &header, const char *data);
    int speedSlider() const;
    const settings::VMCameoInfo *ptzCameo(DEVICEINFO *d, QDrawScreen **screen);
    std::unique_ptr<app::LiveMediaState> m_media;

    // ---- Device manager and list take-over (MainWindowDeviceList.cpp) ----
public:
    // Polls of 500 ms the take-over waits for clients to disconnect before it releases the rest (10 s).
    static constexpr int kUpdateListPolls = 20;
    DialogDeviceManager *GetDeviceManager() const { return m_pDialogDeviceManager; }
    DialogAddressBookManager *GetAddressBookManager() const { return m_pDialogAddressBookManager; }

public slots:
    void OnDeviceManager();
    void OnDeviceManagerApply();
    void OnAddressBookManagerOpen();
    void OnAddressBookManagerApply();

private:
    void makeDeviceListConnections();
    void startListApply(QWidget *waitParent);
    // Takes the lists of an apply still waiting for its disconnections over now, its busy clients released;
    // writes no file. True when lists were taken over.
    bool finishListApply();
    // The merge of the lists of the manager whose apply runs; false when its close asked for none.
    bool takeListEdits();
    void mergeDeviceLists(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices,
                          const std::function<bool(quint8)> &knowsGroup, const std::function<bool(quint16)> &knowsDevice);
    DialogWait *m_pDialogWait = nullptr;
    int m_iUpdateListPolls = 0;

    // ---- Setup programs and the windows on a recorder's stored data (MainWindowRemote.cpp) ----
public:
    // Opens the remote search of the device on one event-view tile at its event time plus iOffsetSeconds.
    void SearchBeforeEventTile(int iTab, int iTile, int iOffsetSeconds);
    struct SearchRequest
    {
        unsigned short device = 0xFFFF;
        quint32 time = 0;
    };
    // The last search request that passed the rights check, as asked for.
    SearchRequest LastSearchRequest() const { return m_lastSearchRequest; }
    WidgetTabSearch *GetSearchWindow() const;
    DialogLogView *GetLogViewDialog() const { return m_pDialogLogView; }
    DialogUpgrade *GetUpgradeDialog() const { return m_pDialogUpgrade; }
    DialogScheduleBackup *GetScheduleBackupDialog() const { return m_pDialogScheduleBackup; }
    SetupLauncher *GetSetupLauncher() const { return m_pSetupLauncher; }

public slots:
    void OnRequestRemoteSetupDevice(unsigned short wDeviceID);
    void OnRemoteSetup();
    void OnReceivedDeviceType(unsigned short wDeviceID);
    void OnRequestRemoteSearchDevice(unsigned short wDeviceID);
    void OnRequestRemoteSearchDevice(unsigned short wDeviceID, uint uiTime);
    void sl_EventTableCellDoubleClicked(unsigned short wDeviceID, uint uiSec);
    void OnRemoteSearch();
    void OnRequestRemoteBackupDevice(unsigned short wDeviceID);
    void OnRemoteBackup();
    void OnRequestRemoteLogView(unsigned short wDeviceID);
    void on_actionUpgrade_triggered();
    void OnScheduleBackup();

private:
    void makeRemoteConnections();
    void launchSetup(const SetupCommand &command);
    unsigned short searchWindowDevice() const;
    quint16 selectedTreeDevice() const;
    SetupLauncher *m_pSetupLauncher = nullptr;
    QPointer<WidgetTabSearch> m_pWidgetTabSearch;
    unsigned short m_wSearchWindowDevice = 0xFFFF;
    DialogLogView *m_pDialogLogView = nullptr;
    DialogUpgrade *m_pDialogUpgrade = nullptr;
    SearchRequest m_lastSearchRequest;
};
