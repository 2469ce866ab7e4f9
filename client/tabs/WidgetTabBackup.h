#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"
#include "client/net/TimeStruct.h"
#include "client/search/BackupRecorder.h"
#include "client/tabs/VMTabPage.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class DiskSpace;
}

class DialogSelectBackupTime;
class DialogWait;
class QCheckBox;
class QClientMgr;
class QClientSocket;
class QThread;

// The backup page: one recorder's recorded range of chosen channels copied into AVI files or a block file
// through a backup connection of its own. The rules live in BackupPaths, BackupChannelRules and
// BackupRecorder; this page wires them to its form and to the connection.
class WidgetTabBackup : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabBackup(QWidget *parent = nullptr);
    ~WidgetTabBackup() override;

    // The program ends: a running backup ends here and now, not on the recorder's answer. Its connection is
    // closed and its files are finished with their trailers before this returns; no report is shown, since
    // nobody may be left to answer it.
    void EndForExit();

    virtual void InitTabBackupWidget(const QString &name, const QString &saveAviPath, const QList<DEVICEINFO> *devices,
                                     int width, int height);
    virtual void EditTabBackupWidget(const QString &name, const QString &saveAviPath, const QList<DEVICEINFO> *devices);
    virtual QString GetBackupPath() const { return m_strBackupFolder; }
    void SelectDevice(const QString &deviceName);
    void SetPermissionSetup(bool on) { SetSetupAuthority(on); }
    void SetPermissionRemoteLive(bool on) { SetLiveAuthority(on); }
    void SetPermissionRemoteSearch(bool on) { SetRemoteSearchAuthority(on); }
    void SetPermissionRemoteSetup(bool on) { SetRemoteSetupAuthority(on); }
    void SetPermissionRemoteBackup(bool on);
    void SetBackupAuthority(bool on) override { SetPermissionRemoteBackup(on); }
    void RequestContextMenu() override;

    // Seams and views for tests.
    static std::function<int(DialogSelectBackupTime &)> &TimeDialogRunner();
    static std::function<QString(const QString &proposal, const QString &filter)> &SaveChooser();
    // Shows a folder in the desktop's file browser; false when the desktop could not.
    std::function<bool(const QUrl &)> openFolder;
    // What the operator reads when the folder of a backup could not be shown.
    static QString FolderNotOpenedMessage(const QString &folder);
    std::function<QString()> playerSource; // the player program to copy beside a Local backup
    const platform::DiskSpace *diskSpace = nullptr; // free space of the disks a backup writes to; null: the system's
    // Called on the client's thread before each read of a frame (tests hold the page's reader there).
    std::function<void()> beforeFrameRead;
    QCheckBox *ChannelBox(int i) const { return m_apCheckBoxCamera[std::size_t(i)]; }
    QString TargetText() const;
    QString RangeText() const;
    int Progress() const;
    int ConnectionState() const { return m_iConnectionState; }
    bool IsBackupRunning() const { return m_bBackupRunning; }
    const DEVICEINFO &BackupDevice() const { return m_stDeviceInfo; }
    TIMESTRUCT RangeStart() const { return m_stStartTime; }
    TIMESTRUCT RangeEnd() const { return m_stEndTime; }
    quint32 ChannelMask() const { return m_dwChannelMask; }
    DialogSelectBackupTime *TimeDialog() const { return m_pTimeDialog.get(); }
    QClientSocket *Client() const { return m_pClient.load(); }

signals:
    void sig_SetPercentage(int iPercentage);
    void sig_AVISaveErrorMessage(unsigned short wDeviceID, int iCh, QString strMessage);
    void sig_BackupFailed(QString strError);

public slots:
    void OnAVISaveErrorMessage(unsigned short wDeviceID, int iCh, QString strMessage);
    void on_SetPercentage(int iPercentage);
    void on_checkBox_SelectChannel(bool);
    void on_checkBox_selectAll_clicked(bool checked);
    void on_radioButton_BackupType_avi_clicked();
    void on_radioButton_BackupType_local_clicked();
    void on_pushButton_Cancel_clicked();
    void on_pushButton_Start_clicked();
    void on_pushButton_SearchBackupPath_clicked();
    void on_pushButton_SearchStartTime_clicked();
    void on_pushButton_Disconnect_clicked();
    void on_pushButton_Connect_clicked();
    void on_actionInitialize_Tab_triggered() { emit sig_RequestInitTab(this); }
    void on_actionRename_triggered() { emit sig_RequestTabNameChange(this); }
    void sl_CreateContextManu();
    void sl_RequestConnectDeviceBackup();

    // The backup connection (connection kind 3 of the client manager).
    void OnVodConnectedEvent(unsigned short wDeviceID);
    void OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void OnVodReceiveDataNotifyVideo(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyAudio(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyRecDates(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay);
    void OnVodReceiveBackupSize(unsigned short, unsigned long long *) {}
    void OnVodCompleteBackup(unsigned short wDeviceID);
    void OnReceiveBytesPerSecondEventVod(unsigned short, int, int) {}
    void OnVodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnVodDisconnectedEvent(unsigned short wDeviceID);
    void OnCalendarSelectDayEvent(CALENDAR_DATE stDate);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;

    void DisconnectDevice(unsigned short wDeviceID);
    void RequestConnectDevice(unsigned short wDeviceID, const DEVICEINFO &record);
    void ResetBackupControls();
    void ShowTargetPath();
    bool PlayerPresent() const;
    void ShowPlayerPresence();
    void Ending(const QString &error);
    void ReportEnding(const BackupRecorder::Result &result);
    bool RangeShowsRecordings(quint32 mask) const;
    void ShowMessage(const QString &text);
    void CloseWaitDialog();
    void CloseTimeDialog();
    const DEVICEINFO *FindDevice(const QString &name) const;
    int CameraCount() const;
    QString DeviceName() const;
    bool Avi() const { return m_bBackupType; }

    std::unique_ptr<Form> m_form;
    const QList<DEVICEINFO> *m_pDeviceList = nullptr;
    QString m_strTabName;
    QString m_strDefaultBackupFolder;
    QString m_strBackupFolder = QStringLiteral("/");
    bool m_bBackupType = false; // true: AVI
    bool m_bBackupRunning = false;
    bool m_bCancelled = false;
    bool m_bClientError = false; // the client reported a fault of the running backup
    bool m_bRangeRecorded = false; // the minute table showed recordings of the chosen channels in the range
    bool m_bRightBackup = false;
    bool m_bEndedForExit = false; // a report of an ending under way is not shown any more
    QString m_strEndError;
    QClientMgr *m_pClientMgr = nullptr;
    DEVICEINFO m_stDeviceInfo;
    int m_iConnectionState = 0; // 0 idle, 1 connecting, 2 logged in
    std::atomic<QClientSocket *> m_pClient {nullptr}; // read by the frame handlers on the client's thread
    std::atomic<unsigned short> m_wDeviceID {0};
    TIMESTRUCT_LIST m_lstRecordDates;
    std::unique_ptr<DialogSelectBackupTime> m_pTimeDialog;
    TIMESTRUCT m_stStartTime;
    TIMESTRUCT m_stEndTime;
    quint32 m_dwChannelMask = 0;
    std::array<QCheckBox *, 16> m_apCheckBoxCamera {};
    BackupRecorder m_recorder;
    QPointer<DialogWait> m_pDialogWait;
    QPointer<QThread> m_pCloser; // finishes the writers of an ended backup
    int m_iBoxesOpen = 0; // message boxes of the page standing, each in its own modal loop
    // The report of a backup that ended while a box stood: it comes when the last box is closed, after the error
    // the operator was reading (an ending handled in that box's loop would put it on top).
    std::optional<BackupRecorder::Result> m_waitingReport;
};
