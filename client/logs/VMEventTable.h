#pragma once

#include "client/logs/EventList.h"
#include "client/logs/LogTableBase.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QHash>
#include <QList>
#include <QPair>

// The event list of the main window: motion, sensor, alarm and video-loss changes of the live clients,
// newest on top, filtered by device and kind. A double click asks for the remote search of the event's
// device 30 seconds before the event.
class VMEventTable : public LogTableBase
{
    Q_OBJECT

public:
    static constexpr int kRebuildBatch = 51;
    static constexpr int kRebuildPauseMs = 10;
    static constexpr int kFilterDelayMs = 100;
    static constexpr int kSearchLeadSeconds = 30;

    explicit VMEventTable(QWidget *parent = nullptr);
    ~VMEventTable() override;

    void SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
    void ReInitializeGroupList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
    void OnMotionStatus(quint16 wDeviceID, quint32 mask, quint16 count);
    void OnSensorStatus(quint16 wDeviceID, quint32 mask, quint16 count);
    void OnAlarmStatus(quint16 wDeviceID, quint32 mask, quint16 count);
    void OnVideolossStatus(quint16 wDeviceID, quint32 mask, quint16 count);
    void ResetDeviceEventStatus(quint16 wDeviceID) { m_events.ResetDevice(wDeviceID); }

    const EventList &Events() const { return m_events; }
    bool IsRebuildPending() const { return m_rebuildPending; }
    QComboBox *DeviceChoice() const { return m_deviceChoice; }
    QComboBox *KindChoice() const { return m_kindChoice; }
    QComboBox *TimeChoice() const { return TimeFormatChoice(); }

    // Local wall-clock time of the event read as UTC, less 30 seconds: what the search window expects.
    static uint SearchSeconds(quint32 eventSecondsUtc);

signals:
    void sig_EventTableCellDoubleClicked(unsigned short wDeviceID, uint uiSec);

public slots:
    void sl_CellDoubleClicked(int row, int column);
    void sl_UpdateShowList();
    void sl_DeviceIdChanged(int iIndex);
    void sl_EventTypeChanged(int iIndex);
    void sl_TimeTypeChanged(int iIndex);

protected:
    void changeEvent(QEvent *event) override;

private:
    void OnStatus(EventList::Kind kind, quint16 deviceId, quint32 mask, quint16 count);
    void AddNewRow(const EVENT_ENTRY &e, quint64 serial);
    void FillRow(int row, const EVENT_ENTRY &e, quint64 serial);
    bool PassesRebuildFilter(const EVENT_ENTRY &e) const;
    void RequestRebuild(int delayMs);
    void RebuildDeviceEntries(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices, bool trace);
    void RefillDeviceChoice();
    void RetranslateTexts();
    QString KindName(int kind) const;

    EventList m_events;
    QList<QPair<quint16, QString>> m_deviceEntries;
    QHash<QString, quint16> m_nameMap;
    QIcon m_icons[4];
    QComboBox *m_deviceChoice = nullptr;
    QComboBox *m_kindChoice = nullptr;
    bool m_allDevices = true;
    quint16 m_selectedDevice = 0;
    quint8 m_kindFilter = 0;
    bool m_rebuildPending = false;
    quint64 m_resumeSerial = 0; // serial of the next entry a running rebuild handles; 0: start afresh
};
