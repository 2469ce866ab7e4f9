#pragma once

#include "client/logs/upgrade/UpgradeRow.h"
#include "client/logs/upgrade/UpgradeTick.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class QClientMgr;
class QTableWidget;
class TickTimer;

// The firmware upgrade dialog: the operator opens a firmware file, the dialog recognises the recorder family it
// is made for and lists the recorders of that family, reads their running versions and upgrades the checked
// ones at the same time, each over a connection of its own, while a one-second tick shows every row's progress.
//
// The dialog works on its own copies of the main window's devices and groups and reaches the recorders only
// through its own client manager (upgrade connections). The rules live in FirmwareFile, UpgradeDeviceRows and
// UpgradeTick; the rows here are the source of what the table shows.
class DialogUpgrade : public QDialog
{
    Q_OBJECT

public:
    explicit DialogUpgrade(QWidget *parent = nullptr);
    // With the timer that drives the status display (tests hand in a ManualTickTimer).
    DialogUpgrade(QWidget *parent, std::unique_ptr<TickTimer> timer);
    ~DialogUpgrade() override;

    // The main window's groups (copied) and its device list (kept by pointer and read again at Upgrade Start;
    // it must outlive the dialog). Ignored while a version check or an upgrade runs.
    void SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> *devices);

    // Views for tests and the opener.
    QTableWidget *Table() const;
    const std::vector<UpgradeRow> &Rows() const { return m_rows; }
    int FirmwareFamily() const { return m_iFirmwareFamily; }
    int RunMode() const { return m_iRunMode; }
    QString FirmwarePath() const { return m_strFirmwarePath; }
    UpgradeTick::Buttons Buttons() const;
    QString FieldText(const char *objectName) const;
    TickTimer &StatusTimer() const { return *m_pTimer; }
    // The dialog's copy of a device (all zero when it has none).
    DEVICEINFO DeviceCopy(unsigned short wDeviceID) const;

signals:
    void sig_RequestDisconnectUpgrade(unsigned short wDeviceID);
    void sig_RequestDisconnectDevice(unsigned short wDeviceID);

public slots:
    void on_pushButton_Open_clicked();
    void on_pushButton_CheckVersion_clicked();
    void on_pushButton_UpgradeStart_clicked();
    void on_pushButton_UpgradeEnd_clicked();
    void on_cellClicked(int row, int column);
    void on_sectionClicked(bool bCheck);
    void OnCheckStatus();

    void OnLiveConnectedEvent(unsigned short wDeviceID);
    void OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSysteminfoHeader);
    void OnLiveUpgradeStatus(unsigned short wDeviceID, int iStatus);
    void OnLiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnLiveDisconnectedEvent(unsigned short wDeviceID);
    void OnRequestDisconnectUpgrade(unsigned short wDeviceID);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;

    // Device copies, indexed by device id.
    bool GetDeviceInfo(const QList<DEVICEINFO> &list, unsigned short wDeviceID, DEVICEINFO *out) const;
    void PutDeviceInfo(const DEVICEINFO &copy);
    void AddDeviceInfo(unsigned short wDeviceID, const QString &name, int modelType, const QString &address,
                       unsigned short port1, unsigned short port2, const QString &user, const QString &password,
                       int dualStreamMode);
    void ReleaseDeviceList();
    void FillDeviceTable(int family);

    int FindRow(unsigned short wDeviceID) const;
    void ShowRow(int row);
    void ShowRows();
    void SetButtons(const UpgradeTick::Buttons &buttons);
    void StartTimer();
    int Ask(const QString &text);
    void ClearFirmwareFields(bool withPath);

    std::unique_ptr<Form> m_form;
    const QList<DEVICEINFO> *m_pMainDeviceList = nullptr;
    QList<DEVICEINFO> m_listDeviceInfo;
    QList<GROUPINFO> m_listGroupInfo;
    QClientMgr *m_pClientMgr = nullptr;
    int m_iFirmwareFamily = 0;
    int m_iRunMode = UpgradeTick::Idle;
    std::unique_ptr<TickTimer> m_pTimer;
    QString m_strFirmwarePath;
    std::vector<UpgradeRow> m_rows;
};
