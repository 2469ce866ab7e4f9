/*
 * Shows recorded status changes as table rows, newest at the top, below a row of filter choices. A
 * status report goes through OnStatus into m_events, and AddNewRow gives each entry made a row at
 * once if it passes the filters. A change of filter, time format or language instead schedules
 * sl_UpdateShowList, which builds the rows anew from m_events in timed batches. Each event row
 * carries its entry's serial, which leads a double click back to the entry although row numbers
 * keep changing.
 */
#include "client/logs/VMEventTable.h"

#include "client/logs/LogsLog.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QTimer>

#include <cstring>

namespace {

QString DeviceName(const DEVICEINFO &d)
{
    // The length is bounded by the field, so a name that fills it without a terminating zero is
    // not read past its end.
    return QString::fromUtf8(d.szDeviceName, qsizetype(strnlen(d.szDeviceName, sizeof d.szDeviceName)));
}

QString GroupName(const GROUPINFO &g)
{
    return QString::fromUtf8(g.szGroupName, qsizetype(strnlen(g.szGroupName, sizeof g.szGroupName)));
}

} // namespace

VMEventTable::VMEventTable(QWidget *parent)
    : LogTableBase(parent)
{
    SetUpTable(4);
    m_deviceChoice = MakeChoice(this);
    m_deviceChoice->addItem(QString());
    m_kindChoice = MakeChoice(this);
    for (int i = 0; i <= 4; ++i)
        m_kindChoice->addItem(QString());
    // The empty items added above are the ones this call gives their texts. The signals are
    // connected further down, so filling the choices requests no rebuild.
    RetranslateTexts();
    insertRow(0);
    setRowHeight(0, 16);
    setCellWidget(0, 0, TimeFormatChoice());
    setCellWidget(0, 1, m_deviceChoice);
    setCellWidget(0, 2, m_kindChoice);

    connect(m_deviceChoice, &QComboBox::currentIndexChanged, this, &VMEventTable::sl_DeviceIdChanged);
    connect(m_kindChoice, &QComboBox::currentIndexChanged, this, &VMEventTable::sl_EventTypeChanged);
    connect(TimeFormatChoice(), &QComboBox::currentIndexChanged, this, &VMEventTable::sl_TimeTypeChanged);
    ConnectScrollBack();
    connect(this, &QTableWidget::cellDoubleClicked, this, &VMEventTable::sl_CellDoubleClicked);

    static const char *const kIcons[4] = {"motion_on.png", "sensor_on.png", "alarm_on.png", "videoloss_on.png"};
    for (int i = 0; i < 4; ++i)
        m_icons[i] = MainFrameIcon(kIcons[i]);
}

VMEventTable::~VMEventTable() = default;

void VMEventTable::RetranslateTexts()
{
    setHorizontalHeaderLabels({tr("Time"), tr("Device"), tr("Type"), tr("Description")});
    m_deviceChoice->setItemText(0, tr("All"));
    m_kindChoice->setItemText(0, tr("All"));
    for (int kind = 1; kind <= 4; ++kind)
        m_kindChoice->setItemText(kind, KindName(kind));
}

QString VMEventTable::KindName(int kind) const
{
    switch (kind) {
    case EventList::Motion:
        return tr("Motion");
    case EventList::Sensor:
        return tr("Sensor");
    case EventList::Alarm:
        return tr("Alarm");
    case EventList::VideoLoss:
        return tr("Video Loss");
    default:
        return {};
    }
}

void VMEventTable::OnMotionStatus(quint16 wDeviceID, quint32 mask, quint16 count)
{
    OnStatus(EventList::Motion, wDeviceID, mask, count);
}

void VMEventTable::OnSensorStatus(quint16 wDeviceID, quint32 mask, quint16 count)
{
    OnStatus(EventList::Sensor, wDeviceID, mask, count);
}

void VMEventTable::OnAlarmStatus(quint16 wDeviceID, quint32 mask, quint16 count)
{
    OnStatus(EventList::Alarm, wDeviceID, mask, count);
}

void VMEventTable::OnVideolossStatus(quint16 wDeviceID, quint32 mask, quint16 count)
{
    OnStatus(EventList::VideoLoss, wDeviceID, mask, count);
}

// An entry's serial follows from its place in the batch: with three entries made, the first has
// SerialAt(2) and the last SerialAt(0).
void VMEventTable::OnStatus(EventList::Kind kind, quint16 deviceId, quint32 mask, quint16 count)
{
    const QList<EVENT_ENTRY> made = m_events.OnStatus(kind, deviceId, mask, count, Now());
    // The entries made were pushed one after another: the last one is the newest.
    for (int i = 0; i < made.size(); ++i)
        AddNewRow(made[i], m_events.SerialAt(int(made.size()) - 1 - i));
}

void VMEventTable::AddNewRow(const EVENT_ENTRY &e, quint64 serial)
{
    // Until a device list has supplied names, live events are recorded without getting a row.
    bool pass = !m_nameMap.isEmpty();
    if (pass && !m_allDevices) {
        m_selectedDevice = m_nameMap.value(m_deviceChoice->currentText(), 0);
        pass = e.wDeviceID == m_selectedDevice;
    }
    if (pass && m_kindFilter != 0 && m_kindFilter != e.btKind)
        pass = false;
    if (pass) {
        insertRow(1);
        FillRow(1, e, serial);
    }
    TrimOneRow();
}

void VMEventTable::FillRow(int row, const EVENT_ENTRY &e, quint64 serial)
{
    QTableWidgetItem *time = TimeItem(e.dwTime);
    time->setData(Qt::UserRole, serial);
    setItem(row, 0, time);

    const QString name = m_nameMap.key(e.wDeviceID);
    if (name.isEmpty())
        qCDebug(lcLogs) << "str Device ID" << e.wDeviceID;
    setItem(row, 1, TextItem(name));

    const QString kind = KindName(e.btKind);
    QTableWidgetItem *type = TextItem(kind);
    if (e.btKind >= 1 && e.btKind <= 4)
        type->setIcon(m_icons[e.btKind - 1]);
    setItem(row, 2, type);

    QString noun;
    switch (e.btKind) {
    case EventList::Sensor:
        noun = tr("Sensor");
        break;
    case EventList::Alarm:
        noun = tr("Alarm");
        break;
    default:
        noun = tr("Camera");
        break;
    }
    // All three values go into one arg() call, so a percent sign in a translated kind is not taken
    // for a placeholder. Motion on channel 3 gives " Motion Event occurred in 3 Camera ".
    const QString pattern = e.bReleased ? tr(" %1 Event released in %2 %3 ") : tr(" %1 Event occurred in %2 %3 ");
    setItem(row, 3, TextItem(pattern.arg(kind, QString::number(e.btChannel), noun)));
}

bool VMEventTable::PassesRebuildFilter(const EVENT_ENTRY &e) const
{
    return (m_allDevices || e.wDeviceID == m_selectedDevice) && (m_kindFilter == 0 || m_kindFilter == e.btKind);
}

// Walks the list from newest to oldest, one batch per call, and appends the rows that pass the
// filter. New events may shift the indexes between two batches, so the place to go on from is kept
// as a serial. Serials start at 1, which leaves 0 free to mean a fresh start that removes all rows
// but the choices.
void VMEventTable::sl_UpdateShowList()
{
    int index = 0;
    if (m_resumeSerial == 0) {
        setRowCount(1);
    } else {
        // If the next entry was at index 50 and 5 events arrived during the pause, it is now found
        // at 55.
        index = m_events.IndexOf(m_resumeSerial);
        if (index < 0) // everything not yet walked was dropped meanwhile
            index = m_events.Size();
    }
    const int end = std::min(index + kRebuildBatch, m_events.Size());
    for (; index < end; ++index) {
        const EVENT_ENTRY &e = m_events.At(index);
        if (!PassesRebuildFilter(e))
            continue;
        const int row = rowCount();
        insertRow(row);
        FillRow(row, e, m_events.SerialAt(index));
    }
    if (index < m_events.Size()) {
        m_resumeSerial = m_events.SerialAt(index);
        m_rebuildPending = true;
        QTimer::singleShot(kRebuildPauseMs, this, &VMEventTable::sl_UpdateShowList);
    } else {
        m_resumeSerial = 0;
        m_rebuildPending = false;
    }
}

void VMEventTable::RequestRebuild(int delayMs)
{
    // Changes made before the first timer fires share one rebuild, which reads the filter members
    // when it runs.
    if (m_rebuildPending)
        return;
    m_resumeSerial = 0;
    m_rebuildPending = true;
    QTimer::singleShot(delayMs, this, &VMEventTable::sl_UpdateShowList);
}

void VMEventTable::sl_TimeTypeChanged(int)
{
    RequestRebuild(kFilterDelayMs);
}

void VMEventTable::sl_EventTypeChanged(int iIndex)
{
    // An index of -1, meaning no selection, is treated like All.
    m_kindFilter = quint8(std::max(iIndex, 0));
    RequestRebuild(kFilterDelayMs);
}

void VMEventTable::sl_DeviceIdChanged(int iIndex)
{
    if (iIndex == 0) {
        m_allDevices = true;
    } else {
        m_allDevices = false;
        m_selectedDevice = m_nameMap.value(m_deviceChoice->currentText(), 0);
    }
    RequestRebuild(kFilterDelayMs);
}

void VMEventTable::SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    if (devices.isEmpty())
        return;
    // The serial counter keeps running over Clear(), so a row still on screen finds no entry
    // rather than a wrong one until the rebuild removes it.
    m_events.Clear();
    RebuildDeviceEntries(groups, devices, false);
    RefillDeviceChoice();
}

void VMEventTable::ReInitializeGroupList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    if (devices.isEmpty())
        return;
    setRowCount(1);
    RebuildDeviceEntries(groups, devices, true);
    RefillDeviceChoice();
}

void VMEventTable::RebuildDeviceEntries(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices,
                                        bool trace)
{
    m_deviceEntries.clear();
    for (const GROUPINFO &g : groups) {
        const int members = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
        for (int m = 0; m < members; ++m) {
            const quint16 id = g.awDeviceID[m];
            // A member id outside the device list names no device.
            const QString name = id < devices.size() ? DeviceName(devices[id]) : QString();
            m_deviceEntries.append({id, name});
            if (trace) {
                qCDebug(lcLogs).noquote() << "ReInitializeGroupList GroupName =" << id << GroupName(g)
                                          << g.wDeviceCount << devices.size();
            }
        }
    }
}

// Emptying the choice and adding All moves its current index to -1 and then to 0, and
// sl_DeviceIdChanged runs for both. The filter therefore ends on all devices with a rebuild
// requested, whatever was selected before.
void VMEventTable::RefillDeviceChoice()
{
    m_nameMap.clear();
    m_deviceChoice->clear();
    m_deviceChoice->addItem(tr("All"));
    for (const auto &[id, name] : std::as_const(m_deviceEntries)) {
        if (name.isEmpty())
            continue;
        m_deviceChoice->addItem(name);
        m_nameMap.insert(name, id);
    }
}

void VMEventTable::sl_CellDoubleClicked(int row, int)
{
    if (row < 1)
        return;
    const QTableWidgetItem *time = item(row, 0);
    if (!time)
        return;
    const int index = m_events.IndexOf(time->data(Qt::UserRole).toULongLong());
    if (index < 0)
        return;
    const EVENT_ENTRY &e = m_events.At(index);
    emit sig_EventTableCellDoubleClicked(e.wDeviceID, SearchSeconds(e.dwTime));
}

// Gives the event's local wall-clock time counted as if it were UTC, less the lead. In a zone one
// hour ahead of UTC, second 36000 is 11:00 local time, which read as UTC is 39600, and
// kSearchLeadSeconds is taken off that.
uint VMEventTable::SearchSeconds(quint32 eventSecondsUtc)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(eventSecondsUtc, Qt::LocalTime);
    const QDateTime asUtc(local.date(), local.time(), Qt::UTC);
    return uint(asUtc.toSecsSinceEpoch() - kSearchLeadSeconds);
}

void VMEventTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The header and choices change at once, while the cells already filled get their new
        // texts from the rebuild.
        RetranslateTexts();
        RequestRebuild(kRebuildPauseMs);
    }
    LogTableBase::changeEvent(event);
}
