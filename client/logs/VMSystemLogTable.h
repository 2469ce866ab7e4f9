#pragma once

#include "client/logs/LogTableBase.h"

#include <QString>

#include <deque>

// One line of the client log.
struct SYSTEM_LOG_ENTRY
{
    quint16 wDeviceID = 0; // kept with the line, never shown
    quint8 btKind = 0;     // 1 System, 2 Network, 3 Device
    quint32 dwTime = 0;    // seconds since 1970 UTC
    QString strText;
};

// The client log of the main window: logins and the live connections made, lost or failed, newest on top,
// at most 3000 lines, filtered by kind.
class VMSystemLogTable : public LogTableBase
{
    Q_OBJECT

public:
    enum Kind : quint8 { System = 1, Network = 2, Device = 3 };
    static constexpr int kFilterDelayMs = 100;

    explicit VMSystemLogTable(QWidget *parent = nullptr);
    ~VMSystemLogTable() override;

    void AppendLog(quint16 wDeviceID, quint8 kind, const QString &text);

    const std::deque<SYSTEM_LOG_ENTRY> &Lines() const { return m_lines; }
    QComboBox *KindChoice() const { return m_kindChoice; }
    QComboBox *TimeChoice() const { return TimeFormatChoice(); }

public slots:
    void sl_LogTimeChanged(int iIndex);
    void sl_LogTypeChanged(int iIndex);
    void sl_UpdateShowList();

protected:
    void changeEvent(QEvent *event) override;

private:
    void FillRow(int row, const SYSTEM_LOG_ENTRY &line);
    bool Passes(const SYSTEM_LOG_ENTRY &line) const { return m_kindFilter == 0 || m_kindFilter == line.btKind; }
    QString KindName(int kind) const;
    void RetranslateTexts();

    QIcon m_icons[3];
    QComboBox *m_kindChoice = nullptr;
    std::deque<SYSTEM_LOG_ENTRY> m_lines;
    quint8 m_kindFilter = 0;
};
