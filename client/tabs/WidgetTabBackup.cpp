/*
 * Runs a tab page that downloads a time range of recordings from one recorder and writes it to
 * disk as block files or AVI. A connection moves forward by replies: the login leads to the
 * recording dates, the dates to the hour table of the latest day, and then a range can be chosen
 * and the backup started. Frames come in on the client's thread and go straight to m_recorder,
 * while widgets are updated through queued signals. An error or disconnect leads to Ending, which
 * takes the client out of its atomic pointer, deletes it later, closes the writers on a helper
 * thread and then reports.
 */
#include "client/tabs/WidgetTabBackup.h"
#include "client/tabs/WidgetTabBackupForm.h"

#include "client/devices/VMTreeItemInfo.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/logs/QFileDialogExt.h"
#include "client/net/QClientMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/net/TextField.h"
#include "client/search/BackupChannelRules.h"
#include "client/search/BackupPaths.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QTimeTable.h"
#include "client/tabs/TabsLog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <utility>

namespace {
// Bit tested in dwUserRights of the login reply; without it the page disconnects instead of asking
// for the recording dates.
constexpr std::uint32_t kRightRemoteBackup = 0x200;
const char kTreeMime[] = "application/DeviceListTree";

// Fills in the date only; the time fields keep whatever TIMESTRUCT starts with. The result serves
// as both the first and the last day of a connection request.
TIMESTRUCT today()
{
    const QDate d = QDate::currentDate();
    TIMESTRUCT t;
    t.wYear = std::uint16_t(d.year());
    t.btMonth = std::uint8_t(d.month());
    t.btDay = std::uint8_t(d.day());
    return t;
}

// Pads each field with zeros, so 5 March 2024, 7:09 becomes "2024-03-05 07:09". Seconds are left
// out, so an end time of 10:05:59 shows as 10:05.
QString rangeText(const TIMESTRUCT &t)
{
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(t.wYear, 4, 10, QLatin1Char('0'))
        .arg(t.btMonth, 2, 10, QLatin1Char('0'))
        .arg(t.btDay, 2, 10, QLatin1Char('0'))
        .arg(t.btHour, 2, 10, QLatin1Char('0'))
        .arg(t.btMinute, 2, 10, QLatin1Char('0'));
}

// Reads the fields as a UTC clock, whatever the zone of this computer.
qint64 utcSeconds(const TIMESTRUCT &t)
{
    return QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond), QTimeZone::utc())
        .toSecsSinceEpoch();
}

// Reads the same fields as a clock in this computer's zone. One hour east of UTC, 12:00 gives a
// value 3600 smaller here than in utcSeconds.
qint64 localSeconds(const TIMESTRUCT &t)
{
    return QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond)).toSecsSinceEpoch();
}
} // namespace

// One hook shared by all pages, handed out by reference so that it can be assigned. While it is
// empty the real dialog is run; otherwise its return value stands for the dialog result.
std::function<int(DialogSelectBackupTime &)> &WidgetTabBackup::TimeDialogRunner()
{
    static std::function<int(DialogSelectBackupTime &)> runner;
    return runner;
}

// Same pattern for the file dialog: it gets the proposed path and the filter, and an empty return
// counts as cancelled.
std::function<QString(const QString &, const QString &)> &WidgetTabBackup::SaveChooser()
{
    static std::function<QString(const QString &, const QString &)> chooser;
    return chooser;
}

WidgetTabBackup::WidgetTabBackup(QWidget *parent)
    : VMTabPage(parent), m_form(std::make_unique<Form>())
{
    m_form->setup(this);
    setAcceptDrops(true);
    // A year of 0xFFFF marks that no range has been chosen yet; the Start handler refuses to run
    // while the start time carries it.
    m_stStartTime.wYear = 0xFFFF;
    m_stEndTime.wYear = 0xFFFF;
    m_form->progressBar_Backup->setValue(0);
    m_pClientMgr = new QClientMgr(this);
    m_pTimeDialog = std::make_unique<DialogSelectBackupTime>();
    m_pTimeDialog->setMinimumSize(1018, 250);
    m_pTimeDialog->setMaximumSize(1018, 250);
    connect(m_pTimeDialog.get(), &DialogSelectBackupTime::sig_CalendarSelectDayEvent, this,
            &WidgetTabBackup::OnCalendarSelectDayEvent);
    m_form->checkBox_selectAll->setChecked(true);
    // The index is the channel number used in the mask and in the recorder's table, while the
    // label counts from 1: box 0 reads "1" and stands for bit 0.
    for (int i = 0; i < 16; ++i) {
        auto *box = new QCheckBox(QString::number(i + 1), m_form->widget_Group2);
        box->setObjectName(QStringLiteral("checkBox_Camera%1").arg(i));
        connect(box, &QCheckBox::clicked, this, &WidgetTabBackup::on_checkBox_SelectChannel);
        m_form->horizontalLayout_ChannelCheck->addWidget(box);
        m_apCheckBoxCamera[std::size_t(i)] = box;
    }
    m_form->checkBox_Audio->setChecked(true);
    connect(m_form->checkBox_Audio, &QCheckBox::clicked, this, &WidgetTabBackup::on_checkBox_SelectChannel);
    connect(this, &WidgetTabBackup::sig_SetPercentage, this, &WidgetTabBackup::on_SetPercentage, Qt::QueuedConnection);
    connect(this, &WidgetTabBackup::sig_AVISaveErrorMessage, this, &WidgetTabBackup::OnAVISaveErrorMessage,
            Qt::QueuedConnection);
    // A write failure ends the backup: the connection is closed from the GUI thread.
    connect(this, &WidgetTabBackup::sig_BackupFailed, this, [this](const QString &error) {
        // The first cause is kept, so that errors raised while the connection closes do not
        // replace the reason given in the report.
        if (m_strEndError.isEmpty())
            m_strEndError = error;
        DisconnectDevice(m_stDeviceInfo.wDeviceID);
    }, Qt::QueuedConnection);
    m_form->checkBox_IncludePlayer->setChecked(true);
    m_form->checkBox_IncludePlayer->setEnabled(true);
    m_form->radioButton_BackupType_local->setChecked(true);
    m_form->radioButton_BackupType_avi->setChecked(false);

    connect(m_form->pushButton_Connect, &QPushButton::clicked, this, &WidgetTabBackup::on_pushButton_Connect_clicked);
    connect(m_form->pushButton_Disconnect, &QPushButton::clicked, this,
            &WidgetTabBackup::on_pushButton_Disconnect_clicked);
    connect(m_form->pushButton_SearchStartTime, &QPushButton::clicked, this,
            &WidgetTabBackup::on_pushButton_SearchStartTime_clicked);
    connect(m_form->pushButton_SearchBackupPath, &QPushButton::clicked, this,
            &WidgetTabBackup::on_pushButton_SearchBackupPath_clicked);
    connect(m_form->pushButton_Start, &QPushButton::clicked, this, &WidgetTabBackup::on_pushButton_Start_clicked);
    connect(m_form->pushButton_Cancel, &QPushButton::clicked, this, &WidgetTabBackup::on_pushButton_Cancel_clicked);
    connect(m_form->checkBox_selectAll, &QCheckBox::clicked, this, &WidgetTabBackup::on_checkBox_selectAll_clicked);
    connect(m_form->radioButton_BackupType_avi, &QRadioButton::clicked, this,
            &WidgetTabBackup::on_radioButton_BackupType_avi_clicked);
    connect(m_form->radioButton_BackupType_local, &QRadioButton::clicked, this,
            &WidgetTabBackup::on_radioButton_BackupType_local_clicked);
    connect(m_form->actionRename, &QAction::triggered, this, &WidgetTabBackup::on_actionRename_triggered);
    connect(m_form->actionInitialize_Tab, &QAction::triggered, this, &WidgetTabBackup::on_actionInitialize_Tab_triggered);

    // The folder opener and the player location are held as function objects, so both can be
    // replaced from outside; the places that use them also cope with an empty one.
    openFolder = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    playerSource = [] { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TessarPlayer")); };
    // These callbacks may run on the thread that writes frames, so they only emit. The queued
    // connections above carry the work on widgets and connection over to the GUI thread.
    m_recorder.onPercent = [this](int percent) { emit sig_SetPercentage(percent); };
    m_recorder.onAviError = [this](int channel, const QString &message) {
        // The atomic id is read here and not m_stDeviceInfo, which the GUI thread rewrites on a
        // new connection.
        emit sig_AVISaveErrorMessage(m_wDeviceID.load(), channel, message);
    };
    m_recorder.onFailure = [this](const QString &error) { emit sig_BackupFailed(error); };
    // Has to come last: it uses the camera boxes and the time dialog created above.
    ResetBackupControls();
}

WidgetTabBackup::~WidgetTabBackup()
{
    // Must run while m_pClientMgr still exists, because it disconnects and deletes the client
    // through it. If it was already called before destruction, the client pointer is null and that
    // step is skipped.
    EndForExit();
    delete m_pClientMgr;
    m_pClientMgr = nullptr;
    CloseWaitDialog();
}

// Ends everything before it returns and shows no report, unlike Ending, which leaves the work to
// queued calls and a helper thread.
void WidgetTabBackup::EndForExit()
{
    // Set first, because the finished handler of the closing thread and ShowMessage both look at
    // it to hold back a report.
    m_bEndedForExit = true;
    CloseTimeDialog();
    // The client goes first: deleting it stops its thread, so no frame is being written while the writers are
    // closed, and closes its connection.
    if (QClientSocket *client = m_pClient.exchange(nullptr)) {
        m_pClientMgr->DisconnectToServerVod(m_stDeviceInfo.wDeviceID, client);
        m_pClientMgr->DeleteDeviceHandle(m_stDeviceInfo.wDeviceID, client, this);
    }
    m_iConnectionState = 0;
    // A closing already under way on its own thread is waited for: it works on this page's recorder.
    if (m_pCloser)
        m_pCloser->wait();
    // Runs only after the client is gone and the closing thread has been waited for, so nothing
    // else is using the recorder at this point.
    m_recorder.Finish();
    m_bBackupRunning = false;
    m_bCancelled = false;
}

// ---- hand-over from the container ----

void WidgetTabBackup::InitTabBackupWidget(const QString &name, const QString &saveAviPath,
                                          const QList<DEVICEINFO> *devices, int, int)
{
    m_strTabName = name;
    // Two copies are kept: m_strBackupFolder follows the operator's choice in the save dialog, and
    // the default brings it back at each accepted login.
    m_strBackupFolder = BackupPaths::NormalFolder(saveAviPath);
    m_strDefaultBackupFolder = m_strBackupFolder;
    // Only the pointer is kept, so the list has to outlive its use by this page. FindDevice reads
    // it again on each lookup, and the combo box holds nothing but names.
    m_pDeviceList = devices;
    m_form->comboBox_deviceList->clear();
    if (devices)
        for (const DEVICEINFO &d : *devices)
            if (d.szDeviceName[0] != '\0')
                m_form->comboBox_deviceList->addItem(TextField::Get(d.szDeviceName, sizeof d.szDeviceName));
}

void WidgetTabBackup::EditTabBackupWidget(const QString &name, const QString &saveAviPath,
                                          const QList<DEVICEINFO> *devices)
{
    if (name.isEmpty()) {
        qCDebug(lcTabs) << "TabName is Null( EditTabBackupWidget )";
        // An empty name is reported but still stored, and the rest of the method runs once the box
        // is closed.
        ShowMessage(QStringLiteral("TabName is Null( EditTabBackupWidget )"));
    }
    m_strTabName = name;
    m_strBackupFolder = BackupPaths::NormalFolder(saveAviPath);
    m_strDefaultBackupFolder = m_strBackupFolder;
    // A null list keeps the earlier list and combo entries; InitTabBackupWidget in the same case
    // stores the null and leaves the combo empty.
    if (!devices)
        return;
    m_pDeviceList = devices;
    m_form->comboBox_deviceList->clear();
    for (const DEVICEINFO &d : *devices)
        if (d.szDeviceName[0] != '\0')
            m_form->comboBox_deviceList->addItem(TextField::Get(d.szDeviceName, sizeof d.szDeviceName));
}

void WidgetTabBackup::SelectDevice(const QString &deviceName)
{
    // While a client exists the combo box names the connected recorder, so the choice must not
    // move.
    if (m_pClient.load())
        return;
    const int index = m_form->comboBox_deviceList->findText(deviceName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_form->comboBox_deviceList->setCurrentIndex(index);
}

void WidgetTabBackup::SetPermissionRemoteBackup(bool on)
{
    VMTabPage::SetBackupAuthority(on);
    // Remembered as well as applied, since ResetBackupControls and the Connect handler consult it
    // later.
    m_bRightBackup = on;
    m_form->pushButton_Connect->setEnabled(on);
    m_form->comboBox_deviceList->setEnabled(on);
    m_form->pushButton_Disconnect->setEnabled(false);
}

// The timer lets the caller return before the menu starts its own blocking loop; the menu then
// opens wherever the cursor is 100 ms later.
void WidgetTabBackup::RequestContextMenu()
{
    QTimer::singleShot(100, this, &WidgetTabBackup::sl_CreateContextManu);
}

void WidgetTabBackup::sl_CreateContextManu()
{
    QMenu menu(this);
    menu.addAction(m_form->actionRename);
    menu.exec(QCursor::pos());
}

// ---- device choice and connection ----

const DEVICEINFO *WidgetTabBackup::FindDevice(const QString &name) const
{
    if (!m_pDeviceList || name.isEmpty())
        return nullptr;
    // Names are compared in decoded form and the first match wins when two devices share a name.
    // The returned pointer leads into the list itself, so callers copy what they need and do not
    // store it.
    for (const DEVICEINFO &d : *m_pDeviceList)
        if (d.szDeviceName[0] != '\0' && TextField::Get(d.szDeviceName, sizeof d.szDeviceName) == name)
            return &d;
    return nullptr;
}

// Taken from the page's own copy of the record, so it names the recorder last used for a
// connection attempt, not the current choice in the combo box.
QString WidgetTabBackup::DeviceName() const
{
    return TextField::Get(m_stDeviceInfo.szDeviceName, sizeof m_stDeviceInfo.szDeviceName);
}

int WidgetTabBackup::CameraCount() const
{
    // The limit of 16 matches the camera boxes and the bits of the channel mask: a reported 32 is
    // treated as 16.
    return std::clamp(int(m_stDeviceInfo.stSystemInfo.btCameraCount), 0, 16);
}

// Accepts the drag only when its data can be read and describes a device; Qt delivers no drop for
// a drag that was not accepted.
void WidgetTabBackup::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kTreeMime)))
        return;
    const auto info = VMTreeItemInfo::FromBytes(event->mimeData()->data(QLatin1String(kTreeMime)));
    if (info && info->Kind() == VMTreeItemInfo::KindDevice)
        event->acceptProposedAction();
}

void WidgetTabBackup::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kTreeMime)))
        return;
    const auto info = VMTreeItemInfo::FromBytes(event->mimeData()->data(QLatin1String(kTreeMime)));
    if (!info || info->Kind() != VMTreeItemInfo::KindDevice)
        return;
    // Camera drops and drops while a backup runs change nothing.
    if (m_bBackupRunning)
        return;
    m_form->pushButton_Connect->setEnabled(false);
    m_form->pushButton_Disconnect->setEnabled(true);
    // The dropped data supplies only the name; the record used for the connection comes from the
    // page's device list.
    if (const DEVICEINFO *d = FindDevice(QString::fromUtf8(info->szDeviceName)))
        RequestConnectDevice(d->wDeviceID, *d);
}

void WidgetTabBackup::on_pushButton_Connect_clicked()
{
    if (!m_bRightBackup)
        return;
    const QString name = m_form->comboBox_deviceList->currentText();
    m_form->pushButton_Connect->setEnabled(false);
    m_form->pushButton_Disconnect->setEnabled(true);
    if (const DEVICEINFO *d = FindDevice(name))
        RequestConnectDevice(d->wDeviceID, *d);
    // An earlier wait dialog is removed before the pointer is reused. The new one does not block:
    // the connection goes on behind it, and the date reply, a refusal or an ending takes it down.
    CloseWaitDialog();
    m_pDialogWait = new DialogWait(this);
    m_pDialogWait->show();
}

// DisconnectDevice only asks for the end of a connection, and Ending clears the state later. The
// 500 ms give that time to happen before the new attempt.
void WidgetTabBackup::RequestConnectDevice(unsigned short wDeviceID, const DEVICEINFO &record)
{
    DisconnectDevice(wDeviceID);
    SelectDevice(TextField::Get(record.szDeviceName, sizeof record.szDeviceName));
    QTimer::singleShot(500, this, &WidgetTabBackup::sl_RequestConnectDeviceBackup);
}

void WidgetTabBackup::sl_RequestConnectDeviceBackup()
{
    const TIMESTRUCT day = today();
    // A state other than 0 means the previous connection has not ended yet; the attempt is dropped
    // so that a page never holds two clients.
    if (m_iConnectionState != 0)
        return;
    // Looked up again by the combo text, because the list or the selection may have changed during
    // the delay.
    const DEVICEINFO *d = FindDevice(m_form->comboBox_deviceList->currentText());
    if (!d) {
        CloseWaitDialog();
        return;
    }
    m_stDeviceInfo = *d;
    // The page works with its own copy of the record and must not carry over a network handle
    // belonging to the list's entry.
    m_stDeviceInfo.pNetworkHandle = nullptr;
    if (!QClientMgr::IsSupportRemoteSearch(DeviceModelType(m_stDeviceInfo))) {
        CloseWaitDialog();
        ShowMessage(tr("This model does not support Backupes."));
        ResetBackupControls();
        return;
    }
    // A separate atomic copy for the frame handlers, which compare ids on the client's thread.
    m_wDeviceID = m_stDeviceInfo.wDeviceID;
    QClientSocket *client = m_pClientMgr->CreateDeviceHandle(DeviceModelType(m_stDeviceInfo), m_stDeviceInfo.wDeviceID,
                                                             this, QClientMgr::CONNECT_BACKUP);
    // Stored before the connection is opened, since the reply handlers give up when m_pClient is
    // null.
    m_pClient = client;
    m_pClientMgr->ConnectToServerVod(m_stDeviceInfo.wDeviceID, client, &m_stDeviceInfo, day, day);
    // The state is 0 without a connection, 1 from here until the login reply and 2 afterwards;
    // Start requires 2.
    m_iConnectionState = 1;
}

// Only asks the client to close. m_pClient and the state stay as they are until the disconnect or
// error event reaches Ending. An id other than the current one, or no connection, makes this do
// nothing.
void WidgetTabBackup::DisconnectDevice(unsigned short wDeviceID)
{
    QClientSocket *client = m_pClient.load();
    if (wDeviceID != m_stDeviceInfo.wDeviceID || m_iConnectionState == 0 || !client)
        return;
    m_pClientMgr->RequestVodPlayControl(wDeviceID, client, 1);
    m_pClientMgr->DisconnectToServerVod(wDeviceID, client);
}

void WidgetTabBackup::on_pushButton_Disconnect_clicked()
{
    DisconnectDevice(m_stDeviceInfo.wDeviceID);
}

void WidgetTabBackup::on_pushButton_Cancel_clicked()
{
    // Set before the disconnect, so that the events it causes already find the flag. Without a
    // running backup it stays false, as no report would follow to clear it.
    if (m_bBackupRunning)
        m_bCancelled = true;
    DisconnectDevice(m_stDeviceInfo.wDeviceID);
}

void WidgetTabBackup::OnVodConnectedEvent(unsigned short)
{
    m_form->progressBar_Backup->setRange(0, 100);
    m_form->progressBar_Backup->setValue(0);
}

void WidgetTabBackup::OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader)
{
    // Only this page's current client reaches here; replies of an earlier one are dropped.
    if (!pSystemInfoHeader || wDeviceID != m_stDeviceInfo.wDeviceID
        || !m_pClientMgr->IsValidDeviceHandle(wDeviceID, m_pClient.load()))
        return;
    // From here on CameraCount and the camera mask go by what the recorder itself reported, not by
    // the stored device list.
    m_stDeviceInfo.stSystemInfo = *pSystemInfoHeader;
    if (m_stDeviceInfo.stSystemInfo.dwUserRights & kRightRemoteBackup) {
        // A folder picked for an earlier connection does not carry over to this one.
        m_strBackupFolder = m_strDefaultBackupFolder;
        m_pClientMgr->RequestVodRecDates(wDeviceID, m_pClient.load());
        m_iConnectionState = 2;
        return;
    }
    CloseWaitDialog();
    ShowMessage(tr("You do not have the authority of the device user."));
    m_iConnectionState = 2; // so that the disconnect below is sent
    DisconnectDevice(m_stDeviceInfo.wDeviceID);
}

void WidgetTabBackup::OnVodReceiveDataNotifyRecDates(unsigned short wDeviceID)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID || !m_pClient.load())
        return;
    CloseWaitDialog();
    // Which cameras can be chosen, and which start ticked, follows from the camera count and the
    // mask of the login reply.
    const BackupChannelRules::Boxes boxes =
        BackupChannelRules::ForRecorder(CameraCount(), m_stDeviceInfo.stSystemInfo.dwCameraMask);
    for (int i = 0; i < 16; ++i) {
        m_apCheckBoxCamera[std::size_t(i)]->setEnabled(boxes.enabled[std::size_t(i)]);
        m_apCheckBoxCamera[std::size_t(i)]->setChecked(boxes.checked[std::size_t(i)]);
    }
    m_pTimeDialog->SetChannelCount(CameraCount());
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_form->pushButton_SearchStartTime, m_form->checkBox_selectAll, m_form->checkBox_Audio,
             m_form->checkBox_IncludePlayer, m_form->radioButton_BackupType_local, m_form->radioButton_BackupType_avi,
             m_form->pushButton_SearchBackupPath})
        w->setEnabled(true);
    m_form->checkBox_selectAll->setChecked(true);
    // Start stays locked until a time range is accepted in the dialog.
    m_form->pushButton_Start->setEnabled(false);
    m_form->pushButton_Cancel->setEnabled(false);
    m_form->comboBox_deviceList->setEnabled(false);
    // Must follow the loop above, which has just enabled the player box; this call disables it
    // again when there is no player file.
    ShowPlayerPresence();
    m_form->lineEdit_BackupPath->clear();
    m_form->lineEdit_StartTime->clear();
    m_lstRecordDates.clear();
    m_pTimeDialog->ClearRecordData();
    TIMESTRUCT latest;
    if (const TIMESTRUCT_LIST *list = m_pClientMgr->GetVodRecDates(wDeviceID, m_pClient.load())) {
        // Turns a date into one number that sorts by day: 5 March 2024 gives 2024 * 10000 + 3 *
        // 100 + 5 = 20240305. The latest day is found this way whatever the order of the list.
        const auto key = [](const TIMESTRUCT &t) { return t.wYear * 10000 + t.btMonth * 100 + t.btDay; };
        for (const TIMESTRUCT &t : *list) {
            if (key(t) > key(latest))
                latest = t;
            m_pTimeDialog->AppendRecordDate(QStringLiteral("%1-%2-%3")
                                                .arg(t.wYear, 4, 10, QLatin1Char('0'))
                                                .arg(t.btMonth, 2, 10, QLatin1Char('0'))
                                                .arg(t.btDay, 2, 10, QLatin1Char('0')));
            m_lstRecordDates.append(t);
        }
    }
    // Only the latest day is fetched in advance; other days are requested when the operator
    // selects them in the calendar.
    m_pClientMgr->RequestVodRecHours(wDeviceID, m_pClient.load(), latest);
}

void WidgetTabBackup::OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID || !m_pClient.load())
        return;
    TIMESTRUCT day;
    day.wYear = std::uint16_t(iYear);
    day.btMonth = std::uint8_t(iMonth);
    day.btDay = std::uint8_t(iDay);
    // Without a table for that day the dialog keeps what it shows.
    if (const RECORD_TABLE *table = m_pClientMgr->GetVodRecHours(wDeviceID, m_pClient.load(), day))
        m_pTimeDialog->SetRecordTable(day, table);
}

// The answer comes back through OnVodReceiveDataNotifyRecHours, which hands the table to the
// dialog that is still open.
void WidgetTabBackup::OnCalendarSelectDayEvent(CALENDAR_DATE stDate)
{
    TIMESTRUCT day;
    day.wYear = stDate.wYear;
    day.btMonth = stDate.btMonth;
    day.btDay = stDate.btDay;
    m_pClientMgr->RequestVodRecHours(m_stDeviceInfo.wDeviceID, m_pClient.load(), day);
}

// ---- range, channels, type, target ----

void WidgetTabBackup::on_pushButton_SearchStartTime_clicked()
{
    m_pTimeDialog->setWindowTitle(QStringLiteral("Backup Time Range"));
    m_pTimeDialog->ResetRange();
    const auto &runner = TimeDialogRunner();
    // exec runs its own event loop, so hour tables keep arriving while the dialog is open. If the
    // connection ends meanwhile, CloseTimeDialog rejects it and the old range stays.
    const int result = runner ? runner(*m_pTimeDialog) : m_pTimeDialog->exec();
    if (result != QDialog::Accepted)
        return;
    m_stStartTime = m_pTimeDialog->GetStartTime();
    // The range covers whole minutes, the last one included: choosing 10:00 to 10:05 gives
    // 10:00:00 to 10:05:59.
    m_stStartTime.btSecond = 0;
    m_stEndTime = m_pTimeDialog->GetEndTime();
    m_stEndTime.btSecond = 59;
    m_form->lineEdit_StartTime->setText(rangeText(m_stStartTime) + QStringLiteral(" ~ ") + rangeText(m_stEndTime));
    // Comes after the start time is stored, because the proposed file name is built from it.
    ShowTargetPath();
    m_form->pushButton_SearchBackupPath->setEnabled(true);
    m_form->pushButton_Start->setEnabled(true);
}

// Builds the proposal anew from folder, device, start time and type. It therefore replaces a file
// name chosen in the save dialog, though the chosen folder is kept.
void WidgetTabBackup::ShowTargetPath()
{
    m_form->lineEdit_BackupPath->setText(BackupPaths::TargetPath(m_strBackupFolder, DeviceName(), m_stStartTime, Avi()));
}

// The widget states are copied into a plain structure, the rule is applied there and the ticks are
// written back. setChecked does not emit clicked, so on_checkBox_SelectChannel is not triggered in
// return.
void WidgetTabBackup::on_checkBox_selectAll_clicked(bool checked)
{
    BackupChannelRules::Boxes boxes;
    for (int i = 0; i < 16; ++i) {
        boxes.enabled[std::size_t(i)] = m_apCheckBoxCamera[std::size_t(i)]->isEnabled();
        boxes.checked[std::size_t(i)] = m_apCheckBoxCamera[std::size_t(i)]->isChecked();
    }
    BackupChannelRules::ApplySelectAll(boxes, CameraCount(), checked);
    for (int i = 0; i < 16; ++i)
        m_apCheckBoxCamera[std::size_t(i)]->setChecked(boxes.checked[std::size_t(i)]);
}

// The reverse direction: derives the "select all" tick from the camera boxes. The audio box is
// connected here too, but it plays no part in the result.
void WidgetTabBackup::on_checkBox_SelectChannel(bool)
{
    BackupChannelRules::Boxes boxes;
    for (int i = 0; i < 16; ++i) {
        boxes.enabled[std::size_t(i)] = m_apCheckBoxCamera[std::size_t(i)]->isEnabled();
        boxes.checked[std::size_t(i)] = m_apCheckBoxCamera[std::size_t(i)]->isChecked();
    }
    m_form->checkBox_selectAll->setChecked(BackupChannelRules::SelectAllState(boxes, CameraCount()));
}

void WidgetTabBackup::on_radioButton_BackupType_avi_clicked()
{
    m_bBackupType = true;
    // The player is copied only for local backups; the tick itself is kept for a switch back.
    m_form->checkBox_IncludePlayer->setEnabled(false);
    ShowTargetPath();
}

void WidgetTabBackup::on_radioButton_BackupType_local_clicked()
{
    m_bBackupType = false;
    m_form->checkBox_IncludePlayer->setEnabled(true);
    // Follows the enabling above and takes it back when no player file is found.
    ShowPlayerPresence();
    ShowTargetPath();
}

bool WidgetTabBackup::PlayerPresent() const
{
    const QString source = playerSource ? playerSource() : QString();
    // An unset source function, an empty path and a directory all count as no player.
    return !source.isEmpty() && QFileInfo(source).isFile();
}

void WidgetTabBackup::ShowPlayerPresence()
{
    // Without a player to copy the box cannot be kept: it is unticked and the note says why.
    const bool present = PlayerPresent();
    // A player that is found only hides the note; a tick removed earlier is not put back.
    m_form->label_PlayerMissing->setVisible(!present);
    if (!present) {
        m_form->checkBox_IncludePlayer->setChecked(false);
        m_form->checkBox_IncludePlayer->setEnabled(false);
    }
}

void WidgetTabBackup::on_pushButton_SearchBackupPath_clicked()
{
    const QString proposal = BackupPaths::TargetPath(m_strBackupFolder, DeviceName(), m_stStartTime, Avi());
    const QString filter = Avi() ? QStringLiteral("*.avi") : QStringLiteral("*.vqb");
    const auto &chooser = SaveChooser();
    const QString chosen =
        chooser ? chooser(proposal, filter) : QFileDialogExt::getSaveFileName(this, tr("Open"), proposal, filter);
    if (chosen.isEmpty())
        return;
    const BackupPaths::Choice choice = BackupPaths::FromChosenPath(chosen, DeviceName());
    // Applies until the next accepted login, and is the folder that Start later measures the
    // target path against.
    m_strBackupFolder = choice.backupFolder;
    const QString device = BackupPaths::DeviceFolder(DeviceName());
    // The path is put together from its parts, so the extension follows the backup type. No
    // separator is added after m_strBackupFolder, so it has to end in one already: "/data/" with
    // device folder "Gate" and name "x" gives "/data/Gate/x.vqb".
    m_form->lineEdit_BackupPath->setText(m_strBackupFolder + (device.isEmpty() ? QString() : device + u'/')
                                         + choice.baseName + (Avi() ? QStringLiteral(".avi") : QStringLiteral(".vqb")));
}

// ---- start ----

void WidgetTabBackup::on_pushButton_Start_clicked()
{
    // Needs a client, an accepted login and a chosen range, in case the button is reached in any
    // other state.
    if (!m_pClient.load() || m_iConnectionState != 2 || m_stStartTime.wYear == 0xFFFF)
        return;
    // One bit for each ticked camera: boxes "1" and "3" set bits 0 and 2, which gives 5.
    quint32 mask = 0;
    for (int i = 0; i < 16; ++i)
        if (m_apCheckBoxCamera[std::size_t(i)]->isChecked())
            mask |= 1u << i;
    // A backup of no camera would ask the recorder for nothing and end as an empty file.
    if (mask == 0) {
        ShowMessage(tr("Select at least one camera to back up."));
        return;
    }
    const bool audio = m_form->checkBox_Audio->isChecked();
    const bool avi = m_form->radioButton_BackupType_avi->isChecked();
    // The path is taken from the text field, so what the operator sees is what gets used. It must
    // lie inside the backup folder and not be too long.
    const BackupPaths::Split split = BackupPaths::SplitTarget(m_strBackupFolder, m_form->lineEdit_BackupPath->text());
    if (!split.ok) {
        ShowMessage(split.error == QLatin1String("length") ? tr("The backup path is too long.")
                                                           : tr("The backup path is not inside the backup folder."));
        return;
    }
    // Everything the backup needs on disk is made and checked before the recorder is asked for anything.
    if (!QDir().mkpath(split.absoluteFolder) || !QFileInfo(split.absoluteFolder).isWritable()) {
        ShowMessage(tr("The backup folder cannot be created.\n\n%1").arg(split.absoluteFolder));
        return;
    }
    BackupRecorder::Setup setup;
    setup.type = avi ? BackupRecorder::Type::Avi : BackupRecorder::Type::Local;
    if (!avi && m_form->checkBox_IncludePlayer->isChecked()) {
        const QString source = playerSource ? playerSource() : QString();
        const QString target = QDir(split.absoluteFolder).filePath(QStringLiteral("TessarPlayer"));
        // QFile::copy does not overwrite, so a player left by an earlier backup would make the
        // copy fail.
        QFile::remove(target);
        if (source.isEmpty() || !QFile::copy(source, target)) {
            ShowMessage(tr("The backup player cannot be copied.\n\n%1").arg(target));
            return;
        }
        // Adds the right to execute to the permissions the copy already has, so that the player
        // can be started from the backup folder.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    setup.channelMask = mask;
    const qint64 range = localSeconds(m_stEndTime) - localSeconds(m_stStartTime);
    // At least 1, because a range of zero or less would not survive the unsigned type: -60 would
    // turn into 4294967236. A range from 10:00:00 to 10:05:59 gives 359.
    setup.rangeSeconds = quint32(qMax<qint64>(1, range));
    // Both readings are handed over because frame stamps may be in UTC or in local time; the
    // result later says which through localStamps.
    setup.rangeStartSeconds = {utcSeconds(m_stStartTime), localSeconds(m_stStartTime)};
    setup.rangeEndSeconds = {utcSeconds(m_stEndTime), localSeconds(m_stEndTime)};
    setup.aviFolder = split.absoluteFolder;
    setup.aviBaseName = split.baseName;
    setup.sound = audio;
    setup.space = diskSpace;
    // Each start gets a fresh identifier, even when the same range is backed up again.
    setup.target = BackupPaths::MakeTarget(m_strBackupFolder, split, CameraCount(),
                                           QUuid::createUuid().toString(QUuid::WithBraces).toLatin1());
    // The recorder has to be ready before the request goes out, since frames may come in on the
    // other thread right after it. If it cannot start, nothing has been requested and the controls
    // stay usable.
    if (const QString error = m_recorder.Start(setup); !error.isEmpty()) {
        ShowMessage(error);
        return;
    }
    // From here Cancel is the only button left, so the settings on screen stay those of the
    // running backup.
    for (QCheckBox *b : m_apCheckBoxCamera)
        b->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_form->pushButton_SearchStartTime, m_form->checkBox_selectAll, m_form->checkBox_Audio,
             m_form->pushButton_SearchBackupPath, m_form->pushButton_Connect, m_form->pushButton_Disconnect,
             m_form->pushButton_Start, m_form->comboBox_deviceList, m_form->checkBox_IncludePlayer,
             m_form->radioButton_BackupType_local, m_form->radioButton_BackupType_avi})
        w->setEnabled(false);
    m_form->pushButton_Cancel->setEnabled(true);
    m_form->progressBar_Backup->setEnabled(true);
    // The flags are set before the request, so that an ending that follows quickly is treated as
    // the end of a backup and gets a report.
    m_bBackupType = avi;
    m_bBackupRunning = true;
    m_bCancelled = false;
    m_bClientError = false;
    m_strEndError.clear();
    m_dwChannelMask = mask;
    // Kept for ReportEnding: when nothing arrived for a range that shows recordings, the report
    // says interrupted and not "No data".
    m_bRangeRecorded = RangeShowsRecordings(mask);
    m_pClientMgr->RequestVodBackup(m_stDeviceInfo.wDeviceID, m_pClient.load(), m_stStartTime, m_stEndTime, int(mask),
                                   audio);
}

// True as soon as one chosen camera has a recorded minute inside the range. False means only that
// the table at hand shows none.
bool WidgetTabBackup::RangeShowsRecordings(quint32 mask) const
{
    // The minute table of the day the dialog shows last; minutes of other days of the range are not known here.
    const QTimeTable *table = m_pTimeDialog->TimeTable();
    if (!table)
        return false;
    const TIMESTRUCT day = table->GetTableDate();
    const QDate date(day.wYear, day.btMonth, day.btDay);
    if (!date.isValid())
        return false;
    // Drops the seconds, so the last minute counts: an end of 10:05:59 becomes 10:05, and minute
    // 10:05 is still inside. UTC is used only for comparing, because no minute is skipped or
    // repeated there by a clock change.
    const auto minuteOf = [](const TIMESTRUCT &t) {
        return QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute), QTimeZone::utc());
    };
    const QDateTime from = minuteOf(m_stStartTime);
    const QDateTime to = minuteOf(m_stEndTime);
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // The minute of the day is split for the lookup: 605 is 10:05.
        const QDateTime at(date, QTime(minute / 60, minute % 60), QTimeZone::utc());
        if (at < from || at > to)
            continue;
        for (int channel = 0; channel < 16; ++channel)
            if ((mask & (1u << channel)) && table->GetRecordKind(channel, minute / 60, minute % 60) > 0)
                return true;
    }
    return false;
}

// ---- frames (on the client's thread) ----

void WidgetTabBackup::OnVodReceiveDataNotifyVideo(unsigned short wDeviceID)
{
    // Loaded once into a local, because the GUI thread may set the member to null at any moment.
    // The object stays usable during this call, as its deletion stops this thread first.
    QClientSocket *client = m_pClient.load();
    if (wDeviceID != m_wDeviceID.load() || !client)
        return;
    // Optional hook that runs on the client's thread, after the client was picked up and before
    // its frame is read.
    if (beforeFrameRead)
        beforeFrameRead();
    STREAM_FRAME_HEADER header;
    // The page's client is its own: reader 0 is the one its pacing follows.
    const char *data = m_pClientMgr->ReadVodVideoFrame(wDeviceID, client, 0, &header);
    if (!data)
        return;
    // The video stream can carry sound as well, so the frame kind in the header decides where the
    // data goes.
    if (IsAudioFrameKind(header.dwFrameKind))
        m_recorder.WriteAudio(header, data);
    else
        m_recorder.WriteVideo(header, data);
}

void WidgetTabBackup::OnVodReceiveDataNotifyAudio(unsigned short wDeviceID)
{
    // Same rules as in the video handler, but whatever is read here is written as sound.
    QClientSocket *client = m_pClient.load();
    if (wDeviceID != m_wDeviceID.load() || !client)
        return;
    STREAM_FRAME_HEADER header;
    if (const char *data = m_pClientMgr->ReadVodAudioFrame(wDeviceID, client, 0, &header))
        m_recorder.WriteAudio(header, data);
}

// Only notes that the recorder has sent everything. The files are closed and the report is shown
// later, once the connection has ended.
void WidgetTabBackup::OnVodCompleteBackup(unsigned short wDeviceID)
{
    qCDebug(lcTabs) << "OnVodCompleteBackup";
    if (wDeviceID == m_stDeviceInfo.wDeviceID)
        m_recorder.MarkComplete();
}

void WidgetTabBackup::on_SetPercentage(int iPercentage)
{
    m_form->progressBar_Backup->setValue(iPercentage);
}

void WidgetTabBackup::OnAVISaveErrorMessage(unsigned short, int, QString strMessage)
{
    // The backup goes on behind this box. ShowMessage counts it as open, so a report that falls
    // due meanwhile waits until it is closed.
    ShowMessage(strMessage);
}

// ---- endings ----

void WidgetTabBackup::OnVodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    qCDebug(lcTabs) << "OnVodSocketErrorEvent" << strSocketError << strClientError;
    CloseWaitDialog();
    CloseTimeDialog();
    // After Cancel the connection is being torn down on purpose: whatever it raises while closing (a frame cut
    // off in the middle, a reset by the recorder) is not how the backup ended, and no error box stands in front
    // of the report "Backup cancelled".
    if (m_bCancelled) {
        // Passes no error on; the report then says "Backup cancelled", whatever the recorder's
        // result is.
        Ending(QString());
        return;
    }
    // The client's own message goes before the socket's when both are given.
    const QString error = !strClientError.isEmpty() ? strClientError : strSocketError;
    if (m_bBackupRunning && m_strEndError.isEmpty())
        m_strEndError = error.isEmpty() ? tr("The connection was lost.") : error;
    // A socket may end after the whole range came; the client tells a fault of the backup itself.
    if (m_bBackupRunning && !strClientError.isEmpty())
        m_bClientError = true;
    // The backup ends at once, so that its files are closed while the operator reads the error; its report waits
    // for the box and comes after it.
    Ending(error.isEmpty() ? tr("The connection was lost.") : error);
    // The box runs an event loop, in which the deletion queued by Ending and the closing of the
    // files go on. A result that is ready before the box is closed waits in m_waitingReport.
    if (!error.isEmpty())
        ShowMessage(tr("%1 : \"%2\" error occurred.").arg(DeviceName(), error));
}

void WidgetTabBackup::OnVodDisconnectedEvent(unsigned short wDeviceID)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    qCDebug(lcTabs) << "OnVodDisconnectedEvent" << m_form->progressBar_Backup->maximum()
                    << m_form->progressBar_Backup->value();
    // Reached after a normal end as well as after a lost link, so no error is given here;
    // ReportEnding judges by what the recorder received.
    Ending(QString());
}

// Common path for errors and disconnects, and one connection may bring both. The first call does
// the work; a later one finds no client and at most resets the controls.
void WidgetTabBackup::Ending(const QString &error)
{
    CloseWaitDialog();
    CloseTimeDialog();
    if (!error.isEmpty() && m_strEndError.isEmpty())
        m_strEndError = error;
    // Taking the pointer out in one step makes frame handlers that start from now on return at
    // once, and leaves a single owner to delete the client.
    QClientSocket *client = m_pClient.exchange(nullptr);
    // Copied for the queued call, because m_stDeviceInfo may describe another recorder by the time
    // it runs.
    const unsigned short id = m_stDeviceInfo.wDeviceID;
    m_iConnectionState = 0;
    if (client) {
        // Deleting the client stops its thread and so the delivery of frames; it happens once this handler,
        // called from the client's own signal, has returned.
        m_pClientMgr->DisconnectToServerVod(id, client);
        QMetaObject::invokeMethod(this, [this, id, client] {
            m_pClientMgr->DeleteDeviceHandle(id, client, this);
            // Without a backup there are no files to close and nothing to report.
            if (!m_bBackupRunning) {
                ResetBackupControls();
                return;
            }
            // The writers are finished off the GUI thread; the wait dialog stands while they close.
            m_pDialogWait = new DialogWait(this);
            m_pDialogWait->show();
            // Shared by the thread that fills it and the handler that reads it afterwards, so it
            // lives until both are done.
            auto result = std::make_shared<BackupRecorder::Result>();
            QThread *closer = QThread::create([this, result] { *result = m_recorder.Finish(); });
            m_pCloser = closer;
            // With this page as the receiver the handler runs on the GUI thread, after Finish has
            // returned and the result is complete.
            connect(closer, &QThread::finished, this, [this, closer, result] {
                closer->deleteLater();
                CloseWaitDialog();
                if (m_bEndedForExit)
                    return;
                // A report must not open on top of an error box that is still being read;
                // ShowMessage shows it when the last box closes.
                if (m_iBoxesOpen > 0)
                    m_waitingReport = *result;
                else
                    ReportEnding(*result);
            });
            // Started only after the connection is made, so that a quick finish is not missed.
            closer->start();
        }, Qt::QueuedConnection);
        return;
    }
    // No client was left to remove. If a backup is still marked as running, the steps queued by
    // the first call will finish and report it.
    if (!m_bBackupRunning)
        ResetBackupControls();
}

namespace {
// What a report names: the files written, or their folder when there are more than a few of them.
QString writtenText(const QStringList &files)
{
    // Four files are listed by name, five or more by the folder of the first. An empty list gives
    // an empty text and never reaches constFirst.
    constexpr int kListedFiles = 4;
    if (files.size() <= kListedFiles)
        return files.join(u'\n');
    return QFileInfo(files.constFirst()).absolutePath() + u'/';
}
} // namespace

// Picks one text from the recorder's result and the page's flags, in a fixed order: cancelled,
// interrupted, no data, completed. The order matters, since a cancelled backup usually looks
// interrupted too.
void WidgetTabBackup::ReportEnding(const BackupRecorder::Result &result)
{
    const QString written = writtenText(result.files);
    QString text;
    if (m_bCancelled) {
        text = tr("Backup cancelled\n\n%1").arg(written);
    } else if (result.ending == BackupRecorder::Ending::Failed || result.ending == BackupRecorder::Ending::Interrupted
               || (result.ending == BackupRecorder::Ending::NoData
                   && (!m_strEndError.isEmpty() || m_bRangeRecorded))
               || (result.ending == BackupRecorder::Ending::Completed && m_bClientError)) {
        // Whatever broke the link, the backup is complete only when its video (and the sound asked for) reached
        // the end of the range and the client found no fault in it; and a range the recorder's table shows
        // recordings in is not empty because nothing came of it.
        QString reason = !result.error.isEmpty() ? result.error : m_strEndError;
        // Sound that never came is that of cameras without microphones: it is not cut, it is not there.
        const bool soundCut = !result.videoShort && result.soundShort && result.lastSoundMs > 0;
        // With no reason known, this case is reached only because the table shows recordings in
        // the range.
        if (reason.isEmpty() && result.ending == BackupRecorder::Ending::NoData) {
            reason = tr("Nothing arrived from the recorder, although its table shows recordings in the range.");
        } else if (reason.isEmpty() || result.ending == BackupRecorder::Ending::Interrupted
                   || (result.ending == BackupRecorder::Ending::Completed && soundCut)) {
            // Sound is named only when the video reached the end and the sound did not; in other
            // cases the last video frame tells how far the backup came.
            const qint64 lastMs = soundCut ? result.lastSoundMs : result.lastVideoMs;
            // The stamp is shown in the zone it was counted in, so that it can be compared with
            // the range the operator chose. Without any frame a dash stands in its place.
            const QString reached = lastMs > 0
                ? QDateTime::fromMSecsSinceEpoch(lastMs, result.localStamps ? QTimeZone::systemTimeZone()
                                                                             : QTimeZone::utc())
                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                : QStringLiteral("-");
            const QString cut = (soundCut ? tr("The sound ends at %1, before the end of the range (%2).")
                                          : tr("The recording ends at %1, before the end of the range (%2)."))
                                    .arg(reached, rangeText(m_stEndTime));
            // A known cause stays in front and the point reached goes on a line below it.
            reason = reason.isEmpty() ? cut : reason + u'\n' + cut;
        }
        if (!result.unfinished.isEmpty())
            reason += u'\n' + tr("Not finished, so the player cannot play it:\n%1").arg(result.unfinished.join(u'\n'));
        text = tr("Backup interrupted\n\n%1\n\n%2").arg(written, reason);
    } else if (result.ending == BackupRecorder::Ending::NoData)
        text = tr("No data. \n\n");
    else {
        // Fills the bar for a completed backup, as the last percentage received may have been
        // below 100.
        m_form->progressBar_Backup->setValue(m_form->progressBar_Backup->maximum());
        text = Avi() ? tr("Completed AVI Backup \n\n%1").arg(written) : tr("Completed Local Backup \n\n%1").arg(written);
    }
    if (!result.setAside.isEmpty())
        text += QStringLiteral("\n\n")
                + tr("Unfinished blocks of an earlier backup were renamed:\n%1").arg(result.setAside.join(u'\n'));
    // Cleared before the box opens: its event loop lets other handlers run, and they must see that
    // the backup is over. The texts above have already used these values.
    m_bBackupRunning = false;
    m_bCancelled = false;
    m_bClientError = false;
    m_strEndError.clear();
    // Open shows the backup folder, and only when something was written into it.
    const bool wrote = !result.files.isEmpty();
    // Opened directly and not through ShowMessage, so it is not counted in m_iBoxesOpen.
    DialogMessageBox box(this);
    box.SetMessage(text);
    if (wrote)
        box.AddButton(tr("Open"));
    box.exec();
    // The conditions are tested from left to right, so the folder is opened only after Open was
    // chosen, and the second box appears only when that call returns false.
    if (wrote && box.GetResult() == 2 && openFolder && !openFolder(QUrl::fromLocalFile(m_strBackupFolder))) {
        // A desktop without a file browser to hand the folder to says so only on the program's error output.
        DialogMessageBox failed(this);
        failed.SetMessage(FolderNotOpenedMessage(m_strBackupFolder));
        failed.exec();
    }
    // Left until the boxes are closed, so the range and path of the backup stay visible behind the
    // report.
    ResetBackupControls();
}

QString WidgetTabBackup::FolderNotOpenedMessage(const QString &folder)
{
    return tr("The backup folder cannot be opened.\n\n%1").arg(QDir::toNativeSeparators(folder));
}

// Returns the page to its unconnected look: Connect and the device list follow the user's right,
// and the other controls are locked. The camera boxes keep their ticks until the next date reply
// sets them.
void WidgetTabBackup::ResetBackupControls()
{
    m_form->pushButton_Connect->setEnabled(m_bRightBackup);
    m_form->comboBox_deviceList->setEnabled(m_bRightBackup);
    for (QCheckBox *b : m_apCheckBoxCamera)
        b->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_form->pushButton_Disconnect, m_form->pushButton_SearchStartTime, m_form->checkBox_selectAll,
             m_form->checkBox_Audio, m_form->pushButton_SearchBackupPath, m_form->pushButton_Start,
             m_form->pushButton_Cancel, m_form->checkBox_IncludePlayer, m_form->radioButton_BackupType_local,
             m_form->radioButton_BackupType_avi})
        w->setEnabled(false);
    m_form->lineEdit_StartTime->clear();
    m_form->lineEdit_BackupPath->clear();
    // setChecked does not emit clicked, so the radio button handlers do not run and the type flag
    // has to be set by hand below.
    m_form->radioButton_BackupType_local->setChecked(true);
    m_form->radioButton_BackupType_avi->setChecked(false);
    m_bBackupType = false; // as the buttons now say: the next target is named for a block file
    m_form->progressBar_Backup->setRange(0, 100);
    m_form->progressBar_Backup->setValue(0);
    m_form->progressBar_Backup->setEnabled(false);
    m_pTimeDialog->ClearRecordData();
}

void WidgetTabBackup::showEvent(QShowEvent *event)
{
    VMTabPage::showEvent(event);
    // Turning away and back drops a connection whose download has not started.
    if (m_bBackupRunning)
        return;
    // The controls are reset straight away, while the client itself goes later, when its
    // disconnect event reaches Ending.
    DisconnectDevice(m_stDeviceInfo.wDeviceID);
    ResetBackupControls();
}

void WidgetTabBackup::changeEvent(QEvent *event)
{
    VMTabPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslate(this);
}

void WidgetTabBackup::ShowMessage(const QString &text)
{
    DialogMessageBox box(this);
    box.SetMessage(text);
    // Boxes can be nested, because the event loop of one may lead to another. With two open,
    // closing the inner one leaves the count at 1 and the report waiting; closing the outer one
    // brings it to 0.
    ++m_iBoxesOpen;
    box.exec();
    --m_iBoxesOpen;
    if (m_iBoxesOpen == 0 && m_waitingReport && !m_bEndedForExit) {
        // The stored result is taken out before it is shown, so it cannot be reported a second
        // time.
        const BackupRecorder::Result result = *std::exchange(m_waitingReport, std::nullopt);
        ReportEnding(result);
    }
}

// Rejecting makes the waiting exec call return without acceptance, so its caller leaves range and
// path untouched.
void WidgetTabBackup::CloseTimeDialog()
{
    // A range chosen for a connection that has ended could not be backed up: the dialog goes with it, instead of
    // staying open behind the main window.
    if (m_pTimeDialog->isVisible())
        m_pTimeDialog->reject();
}

void WidgetTabBackup::CloseWaitDialog()
{
    if (m_pDialogWait) {
        m_pDialogWait->hide();
        // The guarded pointer becomes null by itself when the dialog is deleted, so calling this
        // again does nothing.
        delete m_pDialogWait.data();
    }
}

// The same text that Start splits into folder and file name; empty after a reset of the controls.
QString WidgetTabBackup::TargetText() const
{
    return m_form->lineEdit_BackupPath->text();
}

// Empty until a range has been accepted, and cleared again by a new list of dates or a reset.
QString WidgetTabBackup::RangeText() const
{
    return m_form->lineEdit_StartTime->text();
}

// Between 0 and 100, the limits set on connecting and on each reset.
int WidgetTabBackup::Progress() const
{
    return m_form->progressBar_Backup->value();
}
