#pragma once

#include "client/devices/DeviceManagerModel.h"

#include <QDialog>

#include <memory>

class QAction;
class QTableWidgetItem;
class Ui_DialogDeviceManager;
class WidgetTableDragAndDrop;

// The device and group manager: the groups on the left, the devices of the chosen group on the right, all
// edited on working copies. Nothing reaches the main window's lists while it is open; its close type tells
// the main window whether to take the copies over (1 OK with changes, 2 Apply) or to open the address book (3).
class DialogDeviceManager : public QDialog
{
    Q_OBJECT

public:
    enum CloseType { CloseCancel = 0, CloseOK = 1, CloseApply = 2, CloseAddressBook = 3 };

    explicit DialogDeviceManager(QWidget *parent = nullptr);
    ~DialogDeviceManager() override;

    // Fills the dialog from the main window's lists; called before every run.
    void SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
    int GetCloseType() const { return m_iCloseType; }
    const QList<GROUPINFO> &GetGroupList() const { return m_model.Groups(); }
    const QList<DEVICEINFO> &GetDeviceList() const;
    int FindGroupID(quint8 id) const { return m_model.FindGroupID(id); }
    int FindDeviceID(quint16 id) const { return m_model.FindDeviceID(id); }
    void RetranslateUi();

    // A DialogRunner answers in tests.
    int exec() override;

    WidgetTableDragAndDrop *GroupTable() const { return m_pTableWidgetGroup; }
    WidgetTableDragAndDrop *DeviceTable() const { return m_pTableWidgetDevice; }
    const devices::DeviceManagerModel &Model() const { return m_model; }

signals:
    void sig_DeviceManager_Apply();

public slots:
    void OnDropItemsDevices(int iDropRow);
    void OnGroupCurrentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void sl_MoveGroup();
    void sl_CreateContextMenu(QWidget *pWidget);
    void OnDeviceCellDoubleClicked(int row, int column);
    void OnGroupCellDoubleClicked(int row, int column);
    void OnDeviceDn();
    void OnDeviceUp();
    void OnGroupDn();
    void OnGroupUp();
    void OnApply();
    void OnAddressBook();
    void OnDeviceAdd();
    void OnDeviceEdit();
    void OnDeviceDelete();
    void OnGroupAdd();
    void OnGroupEdit();
    void OnGroupDelete();
    void OnCancel();
    void OnOK();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setHeaders();
    void RefreshGroupTable();
    void selectGroupRow(int row);
    void selectDeviceRow(int row);
    int currentGroupId() const;
    int groupRowOf(int groupId) const;
    quint16 deviceOfRow(int row) const;
    QList<quint16> selectedDevices() const;
    void message(const QString &text);
    bool confirm(const QString &question);

    std::unique_ptr<Ui_DialogDeviceManager> ui;
    WidgetTableDragAndDrop *m_pTableWidgetGroup = nullptr;
    WidgetTableDragAndDrop *m_pTableWidgetDevice = nullptr;
    QAction *m_pActionContextMenu = nullptr;
    devices::DeviceManagerModel m_model;
    int m_iCloseType = CloseCancel;
};
