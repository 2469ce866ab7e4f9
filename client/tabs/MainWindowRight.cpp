/*
 * Builds the pane and passes calls on to its parts. The tool bar sits above the tab container in
 * one layout, and two docks hold the event and log tables below. Rights and full-screen state go
 * to tabs and tool bar alike, while log lines and the event device list go to the tables. Keys and
 * resizing are handled here: Escape becomes a signal for the owner, and a resize lifts the docks'
 * height cap.
 */
#include "client/tabs/MainWindowRight.h"

#include "client/logs/VMEventTable.h"
#include "client/logs/VMSystemLogTable.h"
#include "client/screen/VMDockWidget.h"
#include "client/screen/WidgetToolbar.h"
#include "client/tabs/TabsLog.h"
#include "client/tabs/VMTabWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kDockMaxSize = 65535;

void setUpDock(VMDockWidget *dock, QWidget *content)
{
    dock->setMinimumSize(350, 100);
    // Minimum and maximum height are both 100, so a dock is held at 100 pixels until resizeEvent
    // raises the maximum; the minimum stays.
    dock->setMaximumSize(524287, 100);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    dock->SetContentsMargins(3, 2, 2, 9);
    dock->AddWidget(content);
}

} // namespace

MainWindowRight::MainWindowRight(QWidget *parent)
    : QMainWindow(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindowRight"));
    // A hidden window gets its resize event only when it is shown, so resizeEvent runs after the
    // docks below exist.
    resize(946, 475);
    setFont(QFont(QStringLiteral("Verdana")));
    setDockOptions(QMainWindow::AnimatedDocks);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    setCentralWidget(central);

    m_pVerticalLayout = new QVBoxLayout(central);
    m_pVerticalLayout->setObjectName(QStringLiteral("m_pVerticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(2, 2, 2, 2);

    m_pToolbar = new WidgetToolbar(this);
    m_pToolbar->setMinimumHeight(60);
    m_pVerticalLayout->addWidget(m_pToolbar);
    m_pTabWidget = new VMTabWidget(central);
    m_pTabWidget->setMinimumHeight(400);
    // The stretch factor of 1 against the tool bar's 0 gives extra height to the tabs.
    m_pVerticalLayout->addWidget(m_pTabWidget, 1);

    m_pDockEvent = new VMDockWidget(this);
    m_pDockEvent->setObjectName(QStringLiteral("dockEventView"));
    m_pEventTable = new VMEventTable(this);
    setUpDock(m_pDockEvent, m_pEventTable);
    addDockWidget(Qt::BottomDockWidgetArea, m_pDockEvent);

    m_pDockLog = new VMDockWidget(this);
    m_pDockLog->setObjectName(QStringLiteral("dockLogView"));
    m_pLogTable = new VMSystemLogTable(this);
    setUpDock(m_pDockLog, m_pLogTable);
    addDockWidget(Qt::BottomDockWidgetArea, m_pDockLog);

    setAutoFillBackground(false);
    // Must stay behind the creation of both docks, whose titles it sets through their pointers.
    retranslateUi();
}

MainWindowRight::~MainWindowRight()
{
    // Deletes these two ahead of the docks and tables, which go later with their Qt parent. A
    // deleted child leaves its parent's list, so neither is deleted twice.
    delete m_pToolbar;
    delete m_pTabWidget;
}

void MainWindowRight::retranslateUi()
{
    setWindowTitle(tr("maindowRight"));
    m_pDockEvent->SetTitle(tr("Event View"));
    m_pDockLog->SetTitle(tr("Log View"));
}

void MainWindowRight::SetFullScreen(int iIndex, bool bFullScreen, int type)
{
    qCDebug(lcTabs) << "MainWindowRight::SetFullScreen";
    m_pToolbar->setVisible(!bFullScreen);
    m_pTabWidget->SetFullScreen(iIndex, bFullScreen, type);
}

void MainWindowRight::SetSetupAuthority(bool on)
{
    m_pTabWidget->SetSetupAuthority(on);
    m_pToolbar->SetSetupAuthority(on);
}

void MainWindowRight::SetLiveAuthority(bool on)
{
    // The live right also switches the whole container on or off; without it no page takes input,
    // whatever the other rights say.
    m_pTabWidget->setEnabled(on);
    m_pTabWidget->SetLiveAuthority(on);
    m_pToolbar->SetLiveAuthority(on);
}

void MainWindowRight::SetRemoteSetupAuthority(bool on)
{
    m_pTabWidget->SetRemoteSetupAuthority(on);
    m_pToolbar->SetRemoteSetupAuthority(on);
}

void MainWindowRight::SetRemoteSearchAuthority(bool on)
{
    m_pTabWidget->SetRemoteSearchAuthority(on);
    m_pToolbar->SetRemoteSearchAuthority(on);
}

void MainWindowRight::SetBackupAuthority(bool on)
{
    m_pTabWidget->SetBackupAuthority(on);
    m_pToolbar->SetBackupAuthority(on);
}

void MainWindowRight::SetRecordDataAuthority(bool on)
{
    m_pTabWidget->SetRecordDataAuthority(on);
    m_pToolbar->SetRecordDataAuthority(on);
}

// isVisible() is also false while the pane or a window around it is hidden, so before the first
// show it answers false even for an open dock.
bool MainWindowRight::IsEventViewVisible() const { return m_pDockEvent->isVisible(); }
bool MainWindowRight::IsLogViewVisible() const { return m_pDockLog->isVisible(); }
void MainWindowRight::SetEventViewVisible(bool visible) { m_pDockEvent->setVisible(visible); }
void MainWindowRight::SetLogViewVisible(bool visible) { m_pDockLog->setVisible(visible); }

VMTabWidget *MainWindowRight::GetTabWidget() const
{
    return m_pTabWidget->IsInitialized() ? m_pTabWidget : nullptr;
}

int MainWindowRight::GetTabCount() const { return m_pTabWidget->GetTabCount(); }
int MainWindowRight::GetCurrentTabIndex() const { return m_pTabWidget->GetCurrentTabIndex(); }

void MainWindowRight::InitializeTabs(const QList<settings::VMTabInfo> &tabs, const QList<DEVICEINFO> *devices,
                                     int width, int height)
{
    m_pTabWidget->InitializeTabs(tabs, devices, width, height);
}

void MainWindowRight::SetEventDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    m_pEventTable->SetDeviceList(groups, devices);
}

void MainWindowRight::AppendSystemLog(unsigned short wDeviceID, int iLogType, const QString &text)
{
    // The log type is cut to eight bits: 257 would arrive as 1.
    m_pLogTable->AppendLog(wDeviceID, quint8(iLogType), text);
}

void MainWindowRight::keyPressEvent(QKeyEvent *event)
{
    qCDebug(lcTabs) << "MainWindowRight::keyPressEvent";
    // The base class is not called, so other keys that get here end here and are not passed to the
    // parent widget.
    if (event->key() == Qt::Key_Escape)
        emit sig_NormalScreen();
}

void MainWindowRight::resizeEvent(QResizeEvent *event)
{
    // The 100-pixel cap only shapes the first layout; afterwards the docks may take what the window allows.
    for (VMDockWidget *dock : {m_pDockEvent, m_pDockLog})
        dock->setMaximumSize(kDockMaxSize, kDockMaxSize);
    QMainWindow::resizeEvent(event);
}

void MainWindowRight::changeEvent(QEvent *event)
{
    // setFont in the constructor can already send a change event, before the docks exist; the type
    // test keeps retranslateUi from running then.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}
