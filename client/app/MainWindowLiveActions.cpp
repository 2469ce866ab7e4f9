// The main window's live actions: the Layout and Zoom menus, Freeze Screen, the event view's search actions and
// what a login refreshes on the pages.
#include "client/app/AppLog.h"
#include "client/app/MainWindow.h"
#include "client/app/TabMapping.h"
#include "client/app/Ui_MainWindow.h"
#include "client/devices/VMTreeWidget.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/FixedText.h"
#include "client/settings/UserInfo.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/VMTabWidget.h"

#include <QImage>

#include <cstring>
#include <vector>

using namespace settings;

void MainWindow::connectLiveActions()
{
    const QList<QAction *> layouts{ui->actionLayout_1X1, ui->actionLayout_2X2, ui->actionLayout_3X3,
                                   ui->actionLayout_4X4, ui->actionLayout_5X5, ui->actionLayout_6X6,
                                   ui->actionLayout_8X8};
    for (int i = 0; i < layouts.size(); ++i)
        connect(layouts[i], &QAction::triggered, this, [this, i] { ChangeCurrentLayout(i); });
    const QList<QAction *> zooms{ui->actionZoom_mode_x_1, ui->actionZoom_mode_x_2, ui->actionZoom_mode_x_3,
                                 ui->actionZoom_mode_x_4};
    for (int i = 0; i < zooms.size(); ++i)
        connect(zooms[i], &QAction::triggered, this, [this, i] { ToggleZoom(i + 1); });
    connect(ui->actionFreeze_Screen, &QAction::triggered, this, &MainWindow::OnFreezeScreen,
            Qt::QueuedConnection);
    // The tile menu's Connect and Disconnect act on the device of the tile it was opened on.
    for (QAction *a : {ui->actionConnect, ui->actionDisconnect})
        connect(a, &QAction::triggered, this, [this, a] {
            int tab = -1;
            VMCameoInfo cameo{};
            if (!tileOfAction(a, &tab, &cameo))
                return;
            if (a == ui->actionConnect)
                emit sig_RequestDeviceConnect(cameo.DeviceID);
            else
                emit sig_RequestDeviceDisconnect(cameo.DeviceID);
        });
    const QList<QAction *> searches{ui->actionSearch_1, ui->actionSearch_2, ui->actionSearch_3};
    for (int i = 0; i < searches.size(); ++i)
        connect(searches[i], &QAction::triggered, this, [this, i, a = searches[i]] {
            // The tile menu leaves the tab in the high half of the data and the tile in its low byte.
            bool ok = false;
            const int value = a->data().toInt(&ok);
            // Exactly the seconds the action's text names before the event's first picture.
            SearchBeforeEventTile(ok ? value >> 16 : 0, ok ? value & 0xFF : 0, -10 * (i + 1));
        });
}

void MainWindow::ChangeCurrentLayout(int layout)
{
    if (VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget())
        tabs->ChangeTabLayout(tabs->GetCurrentTabIndex(), layout);
}

void MainWindow::ToggleZoom(int factor)
{
    const int current = currentTabIndex();
    const qint32 type = tabType(current);
    WidgetTabLive *page = livePage(current);
    if (!page || (type != TAB_TYPE_MULTI_LIVE && type != TAB_TYPE_SINGLE_LIVE))
        return;
    page->SetZoomMode(factor <= 1 || page->GetZoomMode() == factor ? 0 : factor);
}

void MainWindow::OnFreezeScreen()
{
    int tab = -1;
    VMCameoInfo cameo{};
    if (!tileOfAction(ui->actionFreeze_Screen, &tab, &cameo))
        return;
    const int current = currentTabIndex();
    const qint32 type = tabType(current);
    WidgetTabLive *page = livePage(current);
    if (!page || (type != TAB_TYPE_MULTI_LIVE && type != TAB_TYPE_SINGLE_LIVE))
        return;
    const int tile = page->GetLiveTabInfo()->TileIndex[cameo.DeviceID][cameo.CameraID];
    if (tile >= kMaxTiles)
        return;
    if (page->IsTileFrozen(tile)) {
        page->SetTileFreeze(tile, false, nullptr, 0, 0);
        return;
    }
    // The tile freezes on the picture it shows, as packed RGB24 rows.
    const QImage shown = page->GetTileImage(tile).convertToFormat(QImage::Format_RGB888);
    if (shown.isNull())
        return;
    std::vector<uchar> rows(size_t(shown.width()) * 3 * size_t(shown.height()));
    for (int y = 0; y < shown.height(); ++y)
        std::memcpy(rows.data() + size_t(y) * shown.width() * 3, shown.constScanLine(y), size_t(shown.width()) * 3);
    page->SetTileFreeze(tile, true, rows.data(), shown.width(), shown.height());
}

void MainWindow::refreshLoggedInDevice(quint16 id)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(id, &d))
        return;
    const int current = currentTabIndex();
    const VMTreeItemInfo tree = m_pVMTreeWidget->GetSelectedItemInfo();
    const bool treeShowsIt = (tree.btItemType & 0x0F) >= VMTreeItemInfo::KindDevice
        && (tree.btItemType & 0x0F) <= VMTreeItemInfo::KindAlarm && tree.wDeviceID == id;
    if (WidgetTabLive *page = livePage(current); page && tabType(current) == TAB_TYPE_MULTI_LIVE) {
        // The selected tile's camera can be saved now that its device is back.
        const int selected = page->GetSelectedTile();
        WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
        if (selected >= 0 && selected < kMaxTiles && page->GetLiveTabInfo()->Cameo[selected].DeviceID == id
            && (m_dwUserAuthority & USER_PERMISSION_RECORD_DATA)) {
            toolbar->SetImageSaveEnabled(true);
            toolbar->SetAVISaveEnabled(true);
            setSaveActionsEnabled(true);
        }
        if (treeShowsIt)
            toolbar->SetMicEnabled(true);
    }
    if (tabType(current) == TAB_TYPE_SINGLE_LIVE && treeShowsIt)
        fillSingleView(current, id, false);
    // Camera titles as the recorder now reports them reach every multi-live tab that shows the camera.
    const int cameras = std::min<int>(d.stSystemInfo.btCameraCount, kMaxCameras);
    for (int i = 0; i < m_listTabInfo.size(); ++i) {
        WidgetTabLive *page = livePage(i);
        if (!page || tabType(i) != TAB_TYPE_MULTI_LIVE || cameras == 0)
            continue;
        VMTabInfo record = m_listTabInfo[i];
        bool changed = false;
        for (int c = 0; c < cameras; ++c) {
            const quint8 tile = record.Live.TileIndex[id][c];
            if (tile >= kMaxTiles)
                continue;
            const SYSTEMINFO_CAMERA_ENTRY &camera = d.stSystemInfo.astCamera[c];
            const QByteArray title(camera.szTitle, int(qstrnlen(camera.szTitle, 63)));
            VMCameoInfo &cameo = record.Live.Cameo[tile];
            if (fixedText(cameo.CameraName) != title) {
                cameo.CameraName.fill(0);
                setFixedText(cameo.CameraName, title);
                changed = true;
            }
            page->SetTileDeviceName(tile, QString::fromUtf8(fixedText(cameo.DeviceName)));
            page->SetTileCameraName(tile, QString::fromUtf8(title));
            if (camera.btPTZ)
                page->SetTilePTZ(tile, true);
            // The camera's 9-byte attribute block, from its valid flag on, shapes the tile's mask.
            page->Screen()->SetTileCameraInfo(tile, &camera.btStatusValid);
            page->SetTileAudio(tile, camera.btAudio != 0);
        }
        if (changed) {
            writeTab(i, record);
            m_io.saveTabs(m_listTabInfo);
        }
    }
    // E-map icons carry the camera titles too; the page's copy takes them (the tab file is not written for
    // them) and its canvas redraws the device's items from it.
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; tabs && cameras > 0 && i < tabs->GetTabCount(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        if (!entry || !entry->pWidgetTabEmap)
            continue;
        VMTabInfoEMap *emap = entry->pWidgetTabEmap->GetEmapTabInfo();
        for (int c = 0; c < cameras; ++c) {
            const quint8 item = emap->CameraIndex[id][c];
            if (item >= emap->ItemCount || item >= kMaxEMapItems)
                continue;
            const SYSTEMINFO_CAMERA_ENTRY &camera = d.stSystemInfo.astCamera[c];
            emap->Items[item].ItemName.fill(0);
            setFixedText(emap->Items[item].ItemName, QByteArray(camera.szTitle, int(qstrnlen(camera.szTitle, 63))));
        }
        entry->pWidgetTabEmap->SetDeviceConnectState(id, 2);
    }
    m_pMainWindowRight->AppendSystemLog(
        id, 2, tr("%1 : connected").arg(QString::fromUtf8(d.szDeviceName, int(qstrnlen(d.szDeviceName, 63)))));
}
