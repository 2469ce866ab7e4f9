// The tab list's own requests: adding, deleting, moving and renaming tabs, the E-map's records and the
// device tree's unmapping, all kept by the tab list controller on the window's records.
#include "client/app/MainWindow.h"
#include "client/app/SystemSetupFlow.h"
#include "client/devices/VMTreeWidget.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabListController.h"
#include "client/tabs/VMTabWidget.h"

void MainWindow::makeTabListConnections()
{
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    if (!tabs)
        return;
    TabListController::Hooks hooks;
    hooks.save = [this] { m_io.saveTabs(m_listTabInfo); };
    hooks.message = [this](const QString &text) { ask(text); }; // a box over the window; only OK matters
    hooks.confirm = [this](const QString &question) { return ask(question); };
    // Every page is handed the display settings again, not only the new one.
    hooks.pagesAdded = [this, tabs] { app::SystemSetupFlow::ApplyDisplayOptions(m_SystemSetupInfo, tabs); };
    hooks.pageDeleted = [this] { retireDeletedPage(); };
    hooks.unmapped = [this] {
        updateLiveTargets();
        OnUpdateStreamRequestAll();
    };
    m_pTabList = new TabListController(&m_listTabInfo, tabs, std::move(hooks), this);
    m_pTabList->Connect();
    // The pages' full-screen button and Escape, and an E-map's change made outside edit mode.
    connect(tabs, &VMTabWidget::sig_LiveRequestTabFullScreen, this, &MainWindow::OnLiveRequestTabFullScreen,
            Qt::QueuedConnection);
    connect(tabs, &VMTabWidget::sig_EmapRequestEditTab, this, &MainWindow::OnRequestTabEdit, Qt::QueuedConnection);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestDeviceUnMapping, m_pTabList,
            &TabListController::OnRequestUnMappingDevice);
    connect(m_pVMTreeWidget, &VMTreeWidget::sig_RequestGroupUnMapping, this,
            [this](int iGroupID) { m_pTabList->OnRequestUnMappingGroup(iGroupID, m_lists.groups); });
}

void MainWindow::retireDeletedPage()
{
    // The page itself goes with the next turn of the event loop, but a client's thread may be drawing into
    // it right now: the routing that no longer names it is published under the exclusive lock, which waits
    // for the frames in flight, so no thread reaches the page once it is gone.
    {
        const std::unique_lock use(m_livePageUse);
        updateLiveTargets();
    }
    OnUpdateStreamRequestAll();
}
