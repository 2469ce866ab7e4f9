// The working half of the upgrade dialog: version check, upgrade run, connection events and the status tick.
#include "client/logs/upgrade/DialogUpgrade.h"

#include "client/logs/LogsLog.h"
#include "client/logs/upgrade/TickTimer.h"
#include "client/logs/upgrade/UpgradeStatus.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"

#include <QLineEdit>
#include <algorithm>
#include <QTableWidget>

using namespace UpgradeStatus;

namespace {

// Replaces only the two live-state bits of btState and keeps the others. It changes just the
// struct passed in, so callers store it with PutDeviceInfo afterwards. The event handlers use 0
// for disconnected and 2 for logged in; 1 is set before a connect.
void SetConnectionState(DEVICEINFO &d, int state)
{
    d.btState = quint8((d.btState & ~(3u << DeviceInfoBits::kLiveStateShift)) |
                       ((state & 3) << DeviceInfoBits::kLiveStateShift));
}

QString DeviceName(const DEVICEINFO &d)
{
    return TextField::Get(d.szDeviceName, sizeof d.szDeviceName);
}

// A row in the middle of an upgrade: connecting, connected, sending or writing.
bool IsUpgrading(const UpgradeRow &row)
{
    // Relies on the codes from UpgradeConnecting (3) to WritingMemory (6) being consecutive.
    return row.status >= UpgradeConnecting && row.status <= WritingMemory;
}

} // namespace

// Puts the rows back to an unread state and starts one connection per row. The results arrive
// later: OnLiveLogInInfoEvent fills in the version, and OnCheckStatus gives up on recorders that
// do not log in.
void DialogUpgrade::on_pushButton_CheckVersion_clicked()
{
    StartTimer();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        UpgradeRow &row = m_rows[size_t(r)];
        row.white = false;
        row.version.clear();
        row.channels.clear();
        row.statusText.clear();
        row.selection = UpgradeRow::NotSelectable;
        row.status = VersionCheck;
        // In VersionCheck this is the tick counter for the timeout, so it has to start from 0.
        row.shown = 0;
        DEVICEINFO copy;
        GetDeviceInfo(m_listDeviceInfo, row.deviceId, &copy);
        // A handle kept in the list from an earlier connection is used again; one is created only
        // when there is none.
        if (!copy.pNetworkHandle)
            copy.pNetworkHandle =
                m_pClientMgr->CreateDeviceHandle(DeviceModelType(copy), row.deviceId, this, QClientMgr::CONNECT_UPGRADE);
        if (!copy.pNetworkHandle) {
            SetConnectionState(copy, 0);
            PutDeviceInfo(copy);
            ShowRow(r);
            return;
        }
        // A copy still logged in from an earlier upgrade is connected anew as well: waiting for a login that
        // already happened would end in "Can not connect". A new connect replaces the old one quietly.
        row.statusText = Text(VersionCheck);
        SetConnectionState(copy, 1);
        // Stored before the connect, because the event handlers read and write the list's entry:
        // storing this copy afterwards could overwrite a state they had set.
        PutDeviceInfo(copy);
        ShowRow(r);
        m_pClientMgr->ConnectToServerLive(copy.wDeviceID, copy.pNetworkHandle, &copy);
    }
    // Check and start must both be off here: UpgradeTick::Run does not look for the end of a run
    // while either is on.
    SetButtons({false, false, false});
    m_iRunMode = UpgradeTick::Checking;
}

// Serves both kinds of connection, and the row's status tells them apart. A row in VersionCheck
// has what it needs and is disconnected; a row in UpgradeConnecting goes on to send the firmware
// file. Any other status is left as it is.
void DialogUpgrade::OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSysteminfoHeader)
{
    DEVICEINFO copy;
    if (!GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy))
        return;
    SetConnectionState(copy, 2);
    // Without a header, the system info already stored for the device is shown again.
    if (pSysteminfoHeader)
        copy.stSystemInfo = *pSysteminfoHeader;
    PutDeviceInfo(copy);
    qCDebug(lcLogs) << "OnLiveLogInInfoEvent" << DeviceName(copy);
    const int r = FindRow(wDeviceID);
    if (r < 0)
        return;
    UpgradeRow &row = m_rows[size_t(r)];
    const quint32 v = copy.stSystemInfo.dwFirmwareVersion;
    row.version = m_iFirmwareFamily == DEVICE_SERIES_VELMAR
                      ? QStringLiteral("%1.%2.%3.%4").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF).arg(v >> 24)
                      : QStringLiteral("%1.%2.%3").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
    row.channels = QString::number(copy.stSystemInfo.btCameraCount);
    // Makes shown differ from VersionRead, so that the next tick writes the text and makes the row
    // selectable.
    row.shown = 0;
    if (row.status == VersionCheck) {
        row.status = VersionRead;
        ShowRow(r);
        // The disconnect that follows does not spoil the result, because OnLiveDisconnectedEvent
        // leaves the status of a VersionRead row alone.
        emit sig_RequestDisconnectUpgrade(wDeviceID);
    } else if (row.status == UpgradeConnecting) {
        row.status = UpgradeConnected;
        ShowRow(r);
        // The client may refuse the file at once and report before this call returns.
        m_pClientMgr->RequestUpgrade(wDeviceID, copy.pNetworkHandle, m_strFirmwarePath);
    } else {
        qCDebug(lcLogs) << "Unknown Start";
        ShowRow(r);
    }
}

// Works in two passes over the same rows: the first counts the devices to upgrade and has the main
// window release them, the second opens the upgrade connections. From then on the login event
// requests the upload, and the tick decides when the run is over.
void DialogUpgrade::on_pushButton_UpgradeStart_clicked()
{
    if (Ask(tr("Do you want to proceed it surely")) != 1)
        return;
    // Asking for shown as well as status means that the tick must already have displayed the
    // version result.
    const auto qualifies = [](const UpgradeRow &row) {
        return row.selection == UpgradeRow::Checked && row.status == VersionRead && row.shown == VersionRead;
    };
    // The main window lets go of each recorder before any upgrade connection starts.
    int counted = 0;
    for (const UpgradeRow &row : m_rows) {
        DEVICEINFO main;
        if (!qualifies(row) || !m_pMainDeviceList || !GetDeviceInfo(*m_pMainDeviceList, row.deviceId, &main))
            continue;
        if (DeviceModelType(main) != m_iFirmwareFamily)
            continue;
        ++counted;
        // Any state but 0 counts, so a main connection that is still being set up is released too.
        if (DeviceLiveState(main) != 0)
            emit sig_RequestDisconnectDevice(row.deviceId);
    }
    // With no matching device in the main list, the buttons and the run mode stay as they were.
    if (counted == 0)
        return;
    SetButtons({false, false, false});
    for (int r = 0; r < int(m_rows.size()); ++r) {
        UpgradeRow &row = m_rows[size_t(r)];
        if (!qualifies(row))
            continue;
        DEVICEINFO copy;
        GetDeviceInfo(m_listDeviceInfo, row.deviceId, &copy);
        if (DeviceModelType(copy) != m_iFirmwareFamily)
            continue;
        if (!copy.pNetworkHandle)
            copy.pNetworkHandle =
                m_pClientMgr->CreateDeviceHandle(DeviceModelType(copy), row.deviceId, this, QClientMgr::CONNECT_UPGRADE);
        // A checked row that cannot be upgraded ends with its reason, so that the run can still complete.
        if (!copy.pNetworkHandle) {
            PutDeviceInfo(copy);
            // CannotConnect is a final code, so the tick counts this row as finished.
            row.status = CannotConnect;
            row.shown = 0;
            ShowRow(r);
            continue;
        }
        if (m_iFirmwareFamily == DEVICE_SERIES_MB40NN || m_iFirmwareFamily == DEVICE_SERIES_NVR) {
            // Text that is not a plain number reads as 0. With "4" in the field, a recorder
            // reporting 8 cameras ends as ChannelsDiffer without being connected.
            const int fileChannels = FieldText("lineEdit_ChannelCount").toInt();
            if (fileChannels != copy.stSystemInfo.btCameraCount) {
                PutDeviceInfo(copy);
                row.status = ChannelsDiffer;
                row.shown = 0;
                ShowRow(r);
                continue;
            }
        }
        row.status = UpgradeConnecting;
        row.shown = 0;
        SetConnectionState(copy, 1);
        PutDeviceInfo(copy);
        ShowRow(r);
        m_pClientMgr->ConnectToServerLive(copy.wDeviceID, copy.pNetworkHandle, &copy);
    }
    m_iRunMode = UpgradeTick::Upgrading;
}

// Stores the client's code unchanged. Clearing shown restarts the dots of a progress code and lets
// the text of a final code appear on the next tick.
void DialogUpgrade::OnLiveUpgradeStatus(unsigned short wDeviceID, int iStatus)
{
    const int r = FindRow(wDeviceID);
    if (r < 0)
        return;
    m_rows[size_t(r)].shown = 0;
    m_rows[size_t(r)].status = iStatus;
    ShowRow(r);
}

// Final codes such as Success or CrcError survive the disconnect; only a row still waiting for a
// result becomes CannotConnect.
void DialogUpgrade::OnLiveDisconnectedEvent(unsigned short wDeviceID)
{
    DEVICEINFO copy;
    if (!GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy))
        return;
    SetConnectionState(copy, 0);
    PutDeviceInfo(copy);
    const int r = FindRow(wDeviceID);
    if (r < 0)
        return;
    UpgradeRow &row = m_rows[size_t(r)];
    // A connection that ends before its upgrade reported a final code has failed; left waiting, the row would
    // keep the run from completing.
    if (row.status == VersionCheck || row.status == CannotConnect || IsUpgrading(row)) {
        row.shown = 0;
        row.status = CannotConnect;
    } else if (row.status == Ended) {
        row.shown = 0;
    }
    ShowRow(r);
}

// Leaves the row's status alone and asks for a disconnect; turning a waiting row into
// CannotConnect is the work of OnLiveDisconnectedEvent.
void DialogUpgrade::OnLiveSocketErrorEvent(unsigned short wDeviceID, QString, QString)
{
    DEVICEINFO copy;
    if (!GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy))
        return;
    SetConnectionState(copy, 0);
    PutDeviceInfo(copy);
    if (FindRow(wDeviceID) >= 0)
        emit sig_RequestDisconnectUpgrade(wDeviceID);
}

// A device without a network handle has no connection to end, so the request is dropped.
void DialogUpgrade::OnRequestDisconnectUpgrade(unsigned short wDeviceID)
{
    DEVICEINFO copy;
    if (GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy) && copy.pNetworkHandle)
        m_pClientMgr->DisconnectToServerLive(wDeviceID, copy.pNetworkHandle);
}

// Only logs. The live state becomes 2 at login, not at this earlier event.
void DialogUpgrade::OnLiveConnectedEvent(unsigned short wDeviceID)
{
    DEVICEINFO copy;
    if (GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy))
        qCDebug(lcLogs) << "OnLiveConnectedEvent" << DeviceName(copy);
}

void DialogUpgrade::on_pushButton_UpgradeEnd_clicked()
{
    // Cutting a transfer, and above all a flash write, can leave a recorder unusable: ask first.
    const bool writing = std::any_of(m_rows.begin(), m_rows.end(),
                                     [](const UpgradeRow &row) { return row.status == WritingMemory; });
    // Covers connecting and sending rows as well as writing ones; a version check alone does not
    // bring up the question.
    const bool busy = std::any_of(m_rows.begin(), m_rows.end(), IsUpgrading);
    if (busy) {
        const QString question =
            writing ? tr("A recorder is writing the firmware to its memory. Ending the upgrade now can leave it "
                         "unable to start. Do you want to end the upgrade?")
                    : tr("The upgrade is still running. Do you want to end it?");
        if (Ask(question) != 1)
            return;
    }
    StartTimer();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        UpgradeRow &row = m_rows[size_t(r)];
        row.shown = 0;
        // Set before the disconnect is requested: OnLiveDisconnectedEvent would turn a row still
        // in progress into CannotConnect, but keeps Ended.
        row.status = Ended;
        ShowRow(r);
        DEVICEINFO copy;
        if (GetDeviceInfo(m_listDeviceInfo, row.deviceId, &copy) && copy.pNetworkHandle && DeviceLiveState(copy) != 0)
            emit sig_RequestDisconnectUpgrade(row.deviceId);
    }
    m_iRunMode = UpgradeTick::Idle;
    // Family 0 makes the next tick drop the rows and empty the table, which is why the timer is
    // started above.
    m_iFirmwareFamily = 0;
    ClearFirmwareFields(true);
    SetButtons({true, true, false});
}

// Runs the rules on a copy of the buttons and run mode, while the rows are changed in place. When
// the rows were cleared, Run has left that copy untouched, so returning early loses nothing.
void DialogUpgrade::OnCheckStatus()
{
    UpgradeTick::State state {m_iFirmwareFamily, m_iRunMode, Buttons()};
    const UpgradeTick::Result result = UpgradeTick::Run(m_rows, state);
    if (result.rowsCleared) {
        Table()->setRowCount(0);
        return;
    }
    ShowRows();
    SetButtons(state.buttons);
    m_iRunMode = state.runMode;
    // Requested last, so that a handler reacting at once finds the rows, buttons and run mode of
    // this tick already in place.
    for (unsigned short id : result.disconnect)
        emit sig_RequestDisconnectUpgrade(id);
}
