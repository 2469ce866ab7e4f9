/*
 * Plays recorded video and sound from one recorder in a tiled window, driven by the OnVod slots of
 * its playback connection. A video notification makes the window read one frame, pass it through
 * the GOP filter, decode it into a shared buffer at the size of its rectangle and hand the pixels
 * to the tile that the tab description names. The time stamps of those frames move the timetable
 * marker and trigger the request for another day's table. Sound takes a parallel path through the
 * codec manager, which the video path creates, so sound stays silent until a usable video frame
 * has come.
 */
#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"
#include "client/net/TimeStruct.h"
#include "client/screen/ScreenTabDescription.h"
#include "client/search/GatheredSoundTrim.h"
#include "client/search/GopFilter.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CAudioOutputMgr;
class DialogSelectDate;
class DialogWait;
class IAudioDevices;
class QAction;
class QActionGroup;
class QAudioDisplay;
class QClientMgr;
class QClientSocket;
class QCodecMgr;
class QDrawScreen;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QComboBox;
class QTimeTable;
class QToolButton;

// The remote search window: one recorder's recorded days and minutes, played back on up to 16 tiles through a
// playback connection of its own. The main window makes it, calls InitSearchTab once and SetSearchDevice or
// SearchDeviceAtTime for each search request. The rules that need no widget live in SearchPlayRules.
class WidgetTabSearch : public QWidget
{
    Q_OBJECT

public:
    // Passed to the audio decoder as the room available in m_pAudioBuffer, so the vector must hold
    // at least this many bytes before sound arrives.
    static constexpr int kAudioBufferSize = 64000;

    explicit WidgetTabSearch(QWidget *parent = nullptr, std::shared_ptr<IAudioDevices> audioDevices = {});
    // Must be defined where Form and QCodecMgr are complete types, because the unique_ptr members
    // cannot delete types that are only declared here.
    ~WidgetTabSearch() override;

    void SetWindowStyle();
    void SetPermissionSetup(bool on) { m_bPermissionSetup = on; }
    // Besides its name, this flag gates the search window's own actions: SaveImage returns empty
    // without it, and sl_ScreenEvent then handles nothing but a resize.
    void SetPermissionRemoteLive(bool on) { m_bPermissionRemoteLive = on; }
    void SetPermissionRemoteSearch(bool on);
    void SetPermissionRemoteSetup(bool on) { m_bPermissionRemoteSetup = on; }
    void SetPermissionRemoteBackup(bool on) { m_bPermissionRemoteBackup = on; }
    void SetDisplayDeviceTitle(bool on);
    void SetDisplayCameraTitle(bool on);
    void SetDisplayCameraStatus(bool on);
    void SetDisplayTime(bool on);
    void SetOSDFontSize(int size);
    void SetDisplayTimeFormat(const QString &format);
    void ClearSearchDate();
    void InitSearchTab(const QString &tabName, const ScreenTabDescription &tab, const QList<DEVICEINFO> *devices,
                       const QString &saveImagePath, const QString &saveImageType, int zoomWidth, int zoomHeight);
    void SetSearchDevice(unsigned short wDeviceID, const DEVICEINFO *device, TIMESTRUCT startTime);
    void SearchDeviceAtTime(unsigned short wDeviceID, TIMESTRUCT time);
    unsigned short GetDeviceID() const { return m_stDeviceInfo.wDeviceID; }

    // Seams and views for tests and the main window.
    bool IsLoggedIn() const;
    QDrawScreen *Screen() const { return m_pDrawScreen; }
    QTimeTable *TimeTable() const { return m_pTimeTable; }
    // The index is not checked: it must lie in 0 to 6, the range of the seven-entry array.
    QPushButton *PlayButton(int index) const { return m_apPushButtonPlay[std::size_t(index)]; }
    QString StatusText() const;
    QString DateText() const;
    const DEVICEINFO &SearchDevice() const { return m_stDeviceInfo; }
    int AudioChannel() const { return m_iAudioChannel; }
    QAudioDisplay *AudioDisplay() const { return m_pAudioDisplay; }
    void OnPlayButtonClick(int index);
    // Saves the selected tile's picture; the path written, or empty when nothing was written.
    QString SaveImage();
    // Opens a folder; QDesktopServices by default.
    std::function<void(const QUrl &)> openFolder;
    // The date dialog's run; exec() by default.
    static std::function<int(DialogSelectDate &)> &DateDialogRunner();

signals:
    // FollowFrameTime emits event 2 with the minute of the day, 0 to 1439, when the marker has to
    // move.
    void sig_TimeTableEvent(int iEventID, int iMinutes);
    void sig_CameoContextMenu(int iCameo);
    // Emitted by the audio handler when a block for the heard channel arrives and the output is
    // not running. It carries that block's own format, so the output is opened to match the sound
    // actually received.
    void sig_AudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample,
                              unsigned short wSamplesPerSec, unsigned short wAudioBufferSize,
                              unsigned char btASampleType);
    void sig_RequestTabMappingCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_RequestTabMappingDevice(QWidget *pWidgetTab, unsigned short wDeviceID, int iMappingCameo);

public slots:
    // The playback connection (connection kind 2 of the client manager).
    void OnVodConnectedEvent(unsigned short wDeviceID);
    void OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void OnVodReceiveDataNotifyRecDates(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay);
    void OnVodReceiveDataNotifyVideo(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyAudio(unsigned short wDeviceID);
    void OnVodReceiveBackupSize(unsigned short, unsigned long long *) {}
    void OnVodCompleteBackup(unsigned short wDeviceID);
    void OnVodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnVodDisconnectedEvent(unsigned short wDeviceID);
    void OnReceiveBytesPerSecondEventVod(unsigned short, int, int) {}

    void sl_RequestConnectDeviceSearch();
    void OnSearchTimeTableEvent(int iEventID, int iMinutes);
    void On_Playbutton_Clicked();
    void OnAudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample,
                            unsigned short wSamplesPerSec, unsigned short wAudioBufferSize,
                            unsigned char btASampleType);
    void on_actionAudioControl_triggered();
    void on_actionSaveImageAs_triggered();
    void on_actionZoom_mode_x_1_triggered();
    void on_actionZoom_mode_x_2_triggered();
    void on_actionZoom_mode_x_3_triggered();
    void on_actionZoom_mode_x_4_triggered();
    void on_pushButton_ConnectSearch_clicked();
    void on_pushButton_DisconnectSearch_clicked();
    void on_pushButton_Calendar_clicked();
    void on_pushButton_ScaleUp_released();
    void on_pushButton_ScaleDown_released();
    void on_pushButton_Extension_clicked() {}
    void sl_ChangeLayout(QAction *pActionChangeLayout);
    void sl_ChangeLayoutPage(QAction *pActionChangeLayoutPage);
    void sl_ScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3);
    void OnCameoContextMenu(int iCameo);
    void sl_RequestTabMappingCamera(unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sl_RequestTabMappingDevice(unsigned short wDeviceID, int iMappingCameo);
    void sl_Minimize();
    void sl_Max();
    void sl_Restore();
    void sl_Exit();
    void sl_Comback() {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;

    void BuildLayoutButtons();
    void BuildPlayButtons();
    void ResetControls();
    void CloseSearch(unsigned short wDeviceID);
    void GiveUpConnecting();
    // Disconnects the window's client and deletes it once the current handler has returned.
    void ReleaseClient();
    void MapChannelToTile(unsigned short wDeviceID, int channel, int tile);
    void ResetTileEntry(int tile);
    void UnmapDevice(unsigned short wDeviceID);
    void ApplyChannelLayout(int channelCount, quint32 channelMask);
    void ShowRecordTable(const TIMESTRUCT &day, const RECORD_TABLE &table);
    void SendChannelSelection();
    void SelectAudioChannels(unsigned short wDeviceID, int mask);
    void StopAudioOutput();
    void ToggleTileAudio(int tile);
    void ChangeSearchLayout(int layout, bool flag);
    void ClearPlayback();
    void UpdateScreenDrawRect();
    // The offset counts bytes from the start of m_pDecodeBuffer and must be the one the frame was
    // decoded to. The header serves for the time stamp and marker; the source size comes
    // separately, because the header may hold zero there.
    void DrawTileFrame(int channel, int width, int height, int offset, int srcWidth, int srcHeight,
                       const STREAM_FRAME_HEADER &header);
    void FollowFrameTime(const STREAM_FRAME_HEADER &header);
    void UpdateStatusText(int playState, int speedIndex);
    void ShowWaitDialog();
    void CloseWaitDialog();
    void ShowMessage(const QString &text, QWidget *parent);
    void SetLoggedIn(bool on);
    bool CurrentClientReply(unsigned short wDeviceID) const;
    // Null while there is no connection, so the frame handlers test it before they read.
    QClientSocket *Client() const { return m_stDeviceInfo.pNetworkHandle; }

    std::unique_ptr<Form> m_form;
    QDrawScreen *m_pDrawScreen = nullptr;
    // Layout in force at the last video frame. The video handler compares it with the screen's
    // layout to notice a change, which a layout event alone does not record here.
    int m_iLayoutIndex = 3;
    const QList<DEVICEINFO> *m_pDeviceList = nullptr;
    QTimeTable *m_pTimeTable = nullptr;
    // A QPointer turns null by itself when the dialog is deleted, so it cannot dangle.
    QPointer<DialogWait> m_pDialogWait;
    // The connection asked for a moment after the window was given its device; a close stops it.
    QTimer m_connectTimer;
    // While false, video frames are still read from the client but neither decoded nor drawn.
    bool m_bShown = true;
    QString m_strTabName;
    ScreenTabDescription m_stLiveTabInfo;
    std::vector<char> m_pAudioBuffer;
    // Recorder channel being heard, or -1 for none. It is compared with the channel in the audio
    // header, not with a tile number.
    int m_iAudioChannel = -1;
    CAudioOutputMgr *m_pAudioOutputMgr = nullptr;
    QClientMgr *m_pClientMgr = nullptr;
    DEVICEINFO m_stDeviceInfo;
    // Speed index last reported by a video frame. The audio handler drops blocks unless it equals
    // kNormalSpeed.
    int m_iPlaySpeed = 7;
    int m_iPlayState = 0;
    // While this is kPause, UpdateStatusText keeps the shown state at pause whatever state the
    // arriving frames report.
    int m_iPlayControl = 0;
    // Day that frame dates are compared with. A year of 0 means no day is known yet, and the next
    // frame examined then supplies it.
    TIMESTRUCT m_stTableDay;
    TIMESTRUCT m_stRequestDay;
    // True while a day's table is awaited. It stops FollowFrameTime from sending the same request
    // again for later frames of that day.
    bool m_bNewDay = true;
    std::array<QPushButton *, 7> m_apPushButtonPlay {};
    QPushButton *m_pBtnAudioControlSearch = nullptr;
    QAudioDisplay *m_pAudioDisplay = nullptr;
    QPushButton *m_pBtnImageSaveSearch = nullptr;
    std::array<QToolButton *, 4> m_pBtnLayout {};
    std::array<QMenu *, 4> m_pMenuLayout {};
    QActionGroup *m_pActionGroupLayout = nullptr;
    // One group per layout, 0 to 3. An action's position in its group is the page it selects, so
    // the actions must be added in page order.
    std::array<QActionGroup *, 4> m_apActionGroupLayoutPage {};
    // Created by the first video frame that passes the checks, with the zoom size held at that
    // moment. Sound decoding and SaveImage do nothing before that.
    std::unique_ptr<QCodecMgr> m_pCodecMgr;
    QWidget *m_pWidgetTimelineScrollMargin = nullptr;
    QScrollBar *m_pScrollBarTimeLine = nullptr;
    // With m_iZoomHeight this sizes both the codec manager and the decode buffer, which are set up
    // once. It has to be set before the first frame arrives.
    int m_iZoomWidth = 0;
    int m_iZoomHeight = 0;
    QString m_strSaveImageType;
    QString m_strSaveImagePath;
    bool m_bPermissionSetup = false;
    bool m_bPermissionRemoteLive = false;
    bool m_bPermissionRemoteSearch = false;
    bool m_bPermissionRemoteSetup = false;
    bool m_bPermissionRemoteBackup = false;
    TIMESTRUCT m_stStartTime;
    int m_iChannelCount = 0;
    bool m_bDaysReceived = false; // the recorded days of this connection have arrived

    // The display's own members.
    std::array<QRect, 16> m_rcDrawRect {};
    // One buffer shared by the channels; each picture is decoded at an offset that depends on the
    // layout and the channel's place on the page.
    std::vector<uchar> m_pDecodeBuffer;
    GopFilter m_aiGopId;
    // Time stamp of the last frame examined by FollowFrameTime, so further frames within the same
    // second cost nothing there.
    quint32 m_dwLastFrameSeconds = 0;
    GatheredSoundTrim m_gatheredSound; // Brenik sound: each sample once, not again in the gathered blocks
};
