#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QList>
#include <QMainWindow>

class QVBoxLayout;
class VMDockWidget;
class VMEventTable;
class VMSystemLogTable;
class VMTabWidget;
class WidgetToolbar;

// The viewing area on the main window's right: the tool bar above the tab container, and the "Event View" and
// "Log View" docks below. The main window reaches tabs, lists and tool bar only through this pane.
class MainWindowRight : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindowRight(QWidget *parent = nullptr);
    ~MainWindowRight() override;

    void SetFullScreen(int iIndex, bool bFullScreen, int type);

    void SetSetupAuthority(bool on);
    void SetLiveAuthority(bool on);
    void SetRemoteSetupAuthority(bool on);
    void SetRemoteSearchAuthority(bool on);
    void SetBackupAuthority(bool on);
    void SetRecordDataAuthority(bool on);

    bool IsEventViewVisible() const;
    bool IsLogViewVisible() const;
    void SetEventViewVisible(bool visible);
    void SetLogViewVisible(bool visible);

    VMEventTable *GetEventTable() const { return m_pEventTable; }
    VMSystemLogTable *GetSystemLogTable() const { return m_pLogTable; }
    WidgetToolbar *GetToolbar() const { return m_pToolbar; }
    // Null until the tabs were initialised.
    VMTabWidget *GetTabWidget() const;
    int GetTabCount() const;
    int GetCurrentTabIndex() const;

    // devices: the main window's device list (the event view reads it); width x height: the full picture size
    // digital zoom works in.
    void InitializeTabs(const QList<settings::VMTabInfo> &tabs, const QList<DEVICEINFO> *devices = nullptr,
                        int width = 0, int height = 0);
    void SetEventDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
    void AppendSystemLog(unsigned short wDeviceID, int iLogType, const QString &text);

signals:
    void sig_NormalScreen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    WidgetToolbar *m_pToolbar = nullptr;
    VMTabWidget *m_pTabWidget = nullptr;
    VMDockWidget *m_pDockEvent = nullptr;
    VMDockWidget *m_pDockLog = nullptr;
    VMEventTable *m_pEventTable = nullptr;
    VMSystemLogTable *m_pLogTable = nullptr;
    QVBoxLayout *m_pVerticalLayout = nullptr;
};
