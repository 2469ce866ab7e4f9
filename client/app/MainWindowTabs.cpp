// The main window's side of the live pages: mapping cameras onto tiles, the pages' screen events, the tile
// menu, tab selection with the single view following the tree, and the stream requests that follow them.
#include "client/app/AppLog.h"
#include "client/app/MainWindow.h"
#include "client/app/StreamRequest.h"
#include "client/app/TabMapping.h"
#include "client/app/Ui_MainWindow.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogMessageBox.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/ScreenLayout.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/FixedText.h"
#include "client/settings/UserInfo.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/TabUnmapping.h"
#include "client/tabs/VMTabWidget.h"

#include <QCursor>
#include <QDateTime>
#include <QMenu>
#include <QToolBox>

#include <algorithm>

using namespace settings;

namespace {

constexpr int kNotMapped = 255;

// Must pass before a pair is used to index TileIndex or the camera table, or before the camera
// number is used as a shift count. The device number is unsigned and needs only the upper test.
bool validCamera(ushort device, int camera)
{
    return device < kMaxDevices && camera >= 0 && camera < kMaxCameras;
}

// Accepts the whole span of kinds from KindDevice to KindAlarm, so it depends on the order of
// those values: a kind inserted between them would count as belonging to a device. Callers then
// use the row's wDeviceID.
bool isTreeDeviceKind(const VMTreeItemInfo &item)
{
    const int kind = item.btItemType & 0x0F;
    return kind >= VMTreeItemInfo::KindDevice && kind <= VMTreeItemInfo::KindAlarm;
}

} // namespace

// ---- Pages ----

WidgetTabLive *MainWindow::livePage(int iIndex) const
{
    // The record's type decides which of the entry's page pointers is returned. Null means no such
    // tab or a tab without live tiles, such as an E-map or backup tab. Event views are returned
    // too, so callers that must leave them alone test the type themselves.
    const VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr;
    const VMTabPageEntry *e = tabs ? tabs->GetTabPageEntry(iIndex) : nullptr;
    if (!e || iIndex < 0 || iIndex >= m_listTabInfo.size())
        return nullptr;
    switch (m_listTabInfo[iIndex].Type) {
    case TAB_TYPE_MULTI_LIVE:
        return e->pWidgetTabLive;
    case TAB_TYPE_SINGLE_LIVE:
        return e->pWidgetTabLiveSingle;
    case TAB_TYPE_EVENT_VIEW:
        return e->pWidgetTabEventView;
    default:
        return nullptr;
    }
}

int MainWindow::currentTabIndex() const
{
    // Without a tab widget the answer is -1, which livePage and tabType both treat as outside the
    // list.
    const VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr;
    return tabs ? tabs->GetCurrentTabIndex() : -1;
}

qint32 MainWindow::tabType(int iIndex) const
{
    return iIndex >= 0 && iIndex < m_listTabInfo.size() ? m_listTabInfo[iIndex].Type : 21;
}

// Commits a changed record in three steps: the list, then the page, then the picture routing if
// the tab is the one in front. Callers edit a copy and pass it here. The index is not tested, so
// it must already be valid, and saving and stream requests are left to the caller.
void MainWindow::writeTab(int iIndex, const VMTabInfo &record)
{
    m_listTabInfo[iIndex] = record;
    if (VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget())
        tabs->EditTabWidget(iIndex, record);
    if (iIndex == currentTabIndex())
        updateLiveTargets();
}

void MainWindow::resetTile(WidgetTabLive *page, int tile)
{
    page->InitializeTile(tile);
    // White is the colour of a tile that does not belong to the chosen device;
    // OnRequestSelectDevice paints the same.
    page->SetTileColor(tile, 255, 255, 255);
}

// ---- Mapping ----

bool MainWindow::MappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iTile)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || !validCamera(wDeviceID, iCamera))
        return false;
    // All changes go into this copy until writeTab stores it, so a refusal further down leaves the
    // stored record as it was.
    VMTabInfo record = m_listTabInfo[iIndex];
    if (app::TabMapping::CountMappedDevices(m_listTabInfo) >= app::TabMapping::kMaxMappedDevices) {
        notify(tr("It has exceeded the number of mapping equipment."));
        return false;
    }
    WidgetTabLive *page = livePage(iIndex);
    if (!page)
        return false;
    // A device that is not logged in is refused before any tile is touched, so a refused drop leaves the page
    // as it was instead of blanking tiles the record still maps.
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || DeviceLiveState(d) != 2)
        return false;
    const int tile = iTile >= 0 && iTile < kMaxTiles ? iTile : -1;
    if (tile < 0)
        return false;
    // MakeRoom changes the copied record and names the tiles it emptied, and the page is blanked
    // to match. This comes before Place, so a target tile that was in use is cleared first and
    // then filled.
    for (int emptied : app::TabMapping::MakeRoom(record.Live, wDeviceID, iCamera, tile))
        page->InitializeTile(emptied);
    qCDebug(lcApp) << "/////////////// MappingCamera" << wDeviceID << iCamera << tile;
    app::TabMapping::Place(record.Live, d, iCamera, tile);
    const SYSTEMINFO_CAMERA_ENTRY &camera = d.stSystemInfo.astCamera[iCamera];
    // The names are read back from the record after Place has filled it, so the tile shows what is
    // stored.
    const VMCameoInfo &c = record.Live.Cameo[tile];
    page->SetTileDeviceName(tile, QString::fromUtf8(fixedText(c.DeviceName)));
    page->SetTileCameraName(tile, QString::fromUtf8(fixedText(c.CameraName)));
    page->SetTileAudio(tile, camera.btAudio != 0);
    // On an event view the colour, video loss and PTZ marks are left alone.
    if (record.Type != TAB_TYPE_EVENT_VIEW) {
        page->SetTileColor(tile, 90, 200, 255);
        // Each camera has one bit in the mask: camera 3 is lost when the bit of value 8 is set.
        // The validCamera test above keeps the shift below kMaxCameras.
        page->SetTileVideoLoss(tile, (d.dwVideoLossMask & (1u << iCamera)) != 0);
        page->SetTilePTZ(tile, camera.btPTZ != 0);
    }
    writeTab(iIndex, record);
    return true;
}

void MainWindow::OnLiveRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo)
{
    DEVICEINFO d{};
    if (tabType(iIndex) != TAB_TYPE_MULTI_LIVE || !validCamera(wDeviceID, iCamera) || !GetDeviceInfo(wDeviceID, &d)
        || !app::TabMapping::CameraOffered(d, iCamera))
        return;
    // Saving and asking for streams happen only after a successful drop. All devices are asked,
    // not just this one, because making room may have taken another device's camera off the page.
    if (MappingCamera(iIndex, wDeviceID, iCamera, iMappingCameo)) {
        m_io.saveTabs(m_listTabInfo);
        OnUpdateStreamRequestAll();
    }
}

void MainWindow::OnLiveRequestTabMappingDevice(int iIndex, unsigned short wDeviceID, int iMappingCameo)
{
    DEVICEINFO d{};
    if (wDeviceID >= kMaxDevices || !GetDeviceInfo(wDeviceID, &d))
        return;
    // DeviceDrop turns the drop into pairs of camera and tile. The first refusal ends the loop,
    // and the cameras placed before it stay. Streams and saving follow once for the whole device,
    // not once for each camera.
    for (const auto &[camera, tile] : app::TabMapping::DeviceDrop(d, tabType(iIndex), iMappingCameo))
        if (!MappingCamera(iIndex, wDeviceID, camera, tile))
            break;
    OnUpdateStreamRequestAll();
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::OnEventViewRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera,
                                                    int iMappingCameo)
{
    DEVICEINFO d{};
    if (tabType(iIndex) != TAB_TYPE_EVENT_VIEW || !validCamera(wDeviceID, iCamera) || !GetDeviceInfo(wDeviceID, &d)
        || !app::TabMapping::CameraOffered(d, iCamera))
        return;
    // An event view's mapping is not written to the saved tabs here, and only the device concerned
    // has its streams asked for again.
    if (MappingCamera(iIndex, wDeviceID, iCamera, iMappingCameo))
        UpdateStreamRequest(wDeviceID);
}

void MainWindow::OnEventViewRequestTabUnMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int)
{
    // Taking a camera off is never refused: a camera switched off or a device gone meanwhile must not leave
    // its last picture on the tile.
    if (tabType(iIndex) != TAB_TYPE_EVENT_VIEW || !validCamera(wDeviceID, iCamera))
        return;
    // The page has already let the tile go; the routing follows under the exclusive lock, which waits for a
    // picture in flight, so nothing is drawn on the tile once it has been emptied.
    if (iIndex == currentTabIndex()) {
        // The inner scope releases the lock as soon as the new routing is in place, before the
        // record and the tile are changed below.
        const std::unique_lock use(m_livePageUse);
        updateLiveTargets();
    }
    VMTabInfo record = m_listTabInfo[iIndex];
    const int tile = TabUnmapping::ClearCameraTile(record.Live, wDeviceID, iCamera);
    if (WidgetTabLive *page = livePage(iIndex); page && tile >= 0) {
        // The playing tile is asked for before resetTile initialises the tile, while the page can
        // still tell which one it was.
        if (page->GetAudioPlayingTile() == tile)
            StopLiveAudio();
        resetTile(page, tile);
    }
    writeTab(iIndex, record);
    UpdateStreamRequest(wDeviceID);
}

// Builds an empty record and carries over only what a reset should keep: type and name, the layout
// and first tile of a live page, or the base image of an E-map. Camera placements are lost, and
// the result is shown, asked for and saved at once.
void MainWindow::OnRequestTabInit(int iTab)
{
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(iTab) : nullptr;
    if (!entry || iTab >= m_listTabInfo.size())
        return;
    VMTabInfo record{};
    record.Type = entry->Type;
    record.Name = m_listTabInfo[iTab].Name;
    if (entry->Type == TAB_TYPE_MULTI_LIVE && entry->pWidgetTabLive) {
        // Layout and first tile come from the page, so the reset keeps the arrangement now on the
        // screen.
        record.Live.Layout = entry->pWidgetTabLive->Live().Layout;
        record.Live.PageFirstTile = entry->pWidgetTabLive->Live().PageFirstTile;
        record.Live.clearMapping();
    } else if (entry->Type == TAB_TYPE_EMAP && entry->pWidgetTabEmap) {
        // Zero is a valid tile, device and camera number, so the zeroed record has to be filled
        // with the explicit empty marks.
        for (auto &row : record.EMap.CameraIndex)
            row.fill(kNoTile);
        for (VMEMapItemInfo &item : record.EMap.Items) {
            item.DeviceID = kNoDevice;
            item.Channel = kNoCamera;
        }
        record.EMap.BaseImage = m_listTabInfo[iTab].EMap.BaseImage;
    }
    writeTab(iTab, record);
    OnUpdateStreamRequestAll();
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::OnEmapRequestEditModeChange(int iIndex, unsigned char btEditMode)
{
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(iIndex) : nullptr;
    if (iIndex < 0 || iIndex >= m_listTabInfo.size())
        return;
    if (entry && entry->Type == TAB_TYPE_EMAP && entry->pWidgetTabEmap) {
        VMTabInfo &record = m_listTabInfo[iIndex];
        // The page's placements are copied first and the mode is set on top of them, as the copy
        // brings the page's own EditMode along. The page then gets the finished record back. Any
        // non-zero btEditMode is stored as 1.
        record.EMap = *entry->pWidgetTabEmap->GetEmapTabInfo();
        record.EMap.EditMode = btEditMode ? 1 : 0;
        tabs->SetEmapEditMode(iIndex, btEditMode, record.EMap);
    }
    // Cameras placed only on a map in edit mode are not asked for; leaving it asks for them again.
    OnUpdateStreamRequestAll();
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::takeEmapEdits()
{
    // Placements made in edit mode live on the page until edit mode ends; an exit in the middle of it keeps them,
    // and the map opens in edit mode again.
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; tabs && i < m_listTabInfo.size(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        // Only maps still in edit mode are taken over. This changes the records in memory and does
        // not save them, so it has to run before the tabs are written.
        if (entry && entry->Type == TAB_TYPE_EMAP && entry->pWidgetTabEmap
            && entry->pWidgetTabEmap->EmapTabInfo().EditMode)
            m_listTabInfo[i].EMap = entry->pWidgetTabEmap->EmapTabInfo();
    }
}

void MainWindow::OnRequestTabEdit(int iTab)
{
    VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(iTab) : nullptr;
    if (!entry || iTab < 0 || iTab >= m_listTabInfo.size())
        return;
    // Here the data flows from the page into the record. Name, type and contents are taken from a
    // multi live, single live or E-map page; for other types the record goes back through writeTab
    // unchanged.
    VMTabInfo record = m_listTabInfo[iTab];
    const WidgetTabLive *page = entry->Type == TAB_TYPE_MULTI_LIVE    ? entry->pWidgetTabLive
                                : entry->Type == TAB_TYPE_SINGLE_LIVE ? entry->pWidgetTabLiveSingle
                                                                      : nullptr;
    if (page) {
        TabRecords::SetName(record, entry->NameText()); // whole characters within the record
        record.Type = entry->Type;
        record.Live = page->Live();
    } else if (entry->Type == TAB_TYPE_EMAP && entry->pWidgetTabEmap) {
        TabRecords::SetName(record, entry->NameText()); // whole characters within the record
        record.Type = TAB_TYPE_EMAP;
        record.EMap = *entry->pWidgetTabEmap->GetEmapTabInfo();
        qCDebug(lcApp) << "btItemCount " << record.EMap.ItemCount;
    }
    writeTab(iTab, record);
    OnUpdateStreamRequestAll();
    m_io.saveTabs(m_listTabInfo);
}

// ---- Single view ----

void MainWindow::UnmapSingleViewCamera(int iIndex, ushort wDeviceID)
{
    WidgetTabLive *page = livePage(iIndex);
    if (!page || tabType(iIndex) != TAB_TYPE_SINGLE_LIVE || wDeviceID >= kMaxDevices)
        return;
    VMTabInfo record = m_listTabInfo[iIndex];
    // Clears all tiles of the device, not one camera, and the tiles returned are the ones to blank
    // on the page. Saving and stream requests are left to the caller.
    for (int tile : TabUnmapping::ClearDeviceTiles(record.Live, wDeviceID))
        resetTile(page, tile);
    writeTab(iIndex, record);
}

void MainWindow::fillSingleView(int iIndex, ushort wDeviceID, bool treeSelection)
{
    // The cast gives null for a missing page and for one that is not a single view, and both end
    // the call.
    auto *page = qobject_cast<WidgetTabLiveSingle *>(livePage(iIndex));
    if (!page)
        return;
    // The device on tile 0 is taken as the one the view shows now. If it differs from the
    // requested one, its tiles are emptied before the new cameras are placed.
    const ushort shown = m_listTabInfo[iIndex].Live.Cameo[0].DeviceID;
    if (shown != kNoDevice && shown != wDeviceID) {
        UnmapSingleViewCamera(iIndex, shown);
        if (treeSelection)
            StopLiveAudio();
    }
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d) || DeviceLiveState(d) != 2) {
        // Without a login there is no camera count to use, so the view falls back to 16 channels
        // and nothing is mapped.
        page->SetChannelCount(16);
        return;
    }
    // The recorder's own count is capped because it drives the indexing below. Camera c goes on
    // tile c, so a camera not offered leaves a gap: with cameras 0, 1 and 3 offered, tile 2 stays
    // empty.
    const int cameras = std::min<int>(d.stSystemInfo.btCameraCount, kMaxCameras);
    // A camera switched off in the device record, or not offered by the recorder, stays off the single view
    // whichever way the device got there.
    for (int c = 0; c < cameras; ++c)
        if (app::TabMapping::CameraOffered(d, c))
            MappingCamera(iIndex, wDeviceID, c, c);
    page->SetChannelCount(cameras);
    if (m_pMainWindowRight->GetToolbar())
        m_pMainWindowRight->GetToolbar()->SetMicEnabled(true);
}

void MainWindow::selectBackupDevice(int iIndex, ushort wDeviceID)
{
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    const VMTabPageEntry *entry = tabs ? tabs->GetTabPageEntry(iIndex) : nullptr;
    DEVICEINFO d{};
    // The backup page is given the device's name, not its number. The field size bounds the read.
    if (entry && entry->pWidgetTabBackup && GetDeviceInfo(wDeviceID, &d))
        entry->pWidgetTabBackup->SelectDevice(TextField::Get(d.szDeviceName, sizeof d.szDeviceName));
}

void MainWindow::OnRequestSelectDevice(unsigned short wDeviceID, unsigned short)
{
    const int current = currentTabIndex();
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    // What a selection does depends on the tab in front: a multi live page only recolours its
    // tiles, a single view is refilled with the device, and a backup page selects it.
    WidgetTabLive *page = livePage(current);
    switch (tabType(current)) {
    case TAB_TYPE_MULTI_LIVE:
        if (!page)
            return;
        for (int t = 0; t < kMaxTiles; ++t) {
            // Tiles of the selected device become 90, 200, 255 and the others 255, 255, 255. The
            // mapping itself is not touched.
            const bool mine = page->Live().Cameo[t].DeviceID == wDeviceID;
            page->SetTileColor(t, mine ? 90 : 255, mine ? 200 : 255, 255);
        }
        if (DeviceLiveState(d) == 2)
            m_pMainWindowRight->GetToolbar()->SetMicEnabled(true);
        break;
    case TAB_TYPE_SINGLE_LIVE:
        if (!page)
            return;
        // The true marks a choice made in the tree, which also stops live audio when the view
        // changes device. ChangeTab passes false.
        fillSingleView(current, wDeviceID, true);
        OnUpdateStreamRequestAll();
        break;
    case TAB_TYPE_BACKUP:
        selectBackupDevice(current, wDeviceID);
        break;
    default:
        break;
    }
}

// ---- Tab selection ----

int MainWindow::ChangeTab()
{
    // Leaves the old tab before entering the new one: save and audio controls off, sequence and
    // media stopped, single view emptied; then the new tab is filled from the tree's selection. It
    // sends no stream requests itself, so the caller has to.
    const VMTabWidget *tabs = m_pMainWindowRight ? m_pMainWindowRight->GetTabWidget() : nullptr;
    if (!tabs)
        return m_iCurrentTab;
    const int previous = m_iCurrentTab;
    const int current = tabs->GetCurrentTabIndex();
    qCDebug(lcApp) << "<<OnChangeTabSelect " << current << previous;
    // Selecting the same tab again only refreshes the routing; media and mappings carry on.
    if (current == previous) {
        qCDebug(lcApp) << "OnChangeTabSelect >> ";
        updateLiveTargets();
        return previous;
    }
    const VMTreeItemInfo selected = m_pVMTreeWidget->GetSelectedItemInfo();
    const qint32 before = tabType(previous);
    if (before == TAB_TYPE_MULTI_LIVE || before == TAB_TYPE_SINGLE_LIVE) {
        if (WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar()) {
            toolbar->SetImageSaveEnabled(false);
            toolbar->SetAVISaveEnabled(false);
            toolbar->SetAudioEnabled(false);
        }
        setSaveActionsEnabled(false);
        if (WidgetTabLive *page = livePage(previous)) {
            // ToggleSequence flips the state, so it is called only while a sequence is running;
            // otherwise leaving the tab would start one.
            if (before == TAB_TYPE_MULTI_LIVE && page->IsSequence())
                page->ToggleSequence();
            StopTabMedia();
        }
        // The single view follows the tree, so its mapping does not outlive the visit; coming back
        // fills it from whatever is selected then.
        if (before == TAB_TYPE_SINGLE_LIVE && previous < m_listTabInfo.size()) {
            const ushort shown = m_listTabInfo[previous].Live.Cameo[0].DeviceID;
            if (shown != kNoDevice)
                UnmapSingleViewCamera(previous, shown);
        }
    }
    m_iCurrentTab = current;
    switch (tabType(current)) {
    case TAB_TYPE_SINGLE_LIVE:
        if (isTreeDeviceKind(selected) && livePage(current))
            fillSingleView(current, selected.wDeviceID, false);
        break;
    case TAB_TYPE_BACKUP:
        if (isTreeDeviceKind(selected))
            selectBackupDevice(current, selected.wDeviceID);
        break;
    default:
        break;
    }
    // Needed for the tabs that map nothing on entry as well, such as an E-map or backup tab;
    // otherwise the routing would go on naming the page just left.
    updateLiveTargets();
    qCDebug(lcApp) << "OnChangeTabSelect >> ";
    return current;
}

void MainWindow::OnLiveRequestTabSequence(int iIndex, int)
{
    // An event view is also a live page to livePage, so its type has to be ruled out separately.
    if (WidgetTabLive *page = livePage(iIndex); page && tabType(iIndex) != TAB_TYPE_EVENT_VIEW)
        page->ToggleSequence();
}

// ---- Screen events ----

void MainWindow::setSaveActionsEnabled(bool on)
{
    for (QAction *a : {ui->actionSaveImage, ui->actionSaveImageAs, ui->actionSaveImageDefault, ui->actionSaveAvi,
                       ui->actionSaveAviAs, ui->actionSaveAviDefault})
        a->setEnabled(on);
}

void MainWindow::OnLiveRequestTabScreenEvent(int iIndex, int iEventType, int iValue1, int iValue2, int iValue3)
{
    if (iIndex < 0 || iIndex >= m_listTabInfo.size())
        return;
    // The meaning of the three values depends on the event: iValue1 is a tile for the menu,
    // release, PTZ and audio events, but the new layout when the layout has changed, with iValue2
    // as the first tile.
    VMTabInfo record = m_listTabInfo[iIndex];
    const qint32 type = record.Type;
    if (type != TAB_TYPE_MULTI_LIVE && type != TAB_TYPE_SINGLE_LIVE && type != TAB_TYPE_EVENT_VIEW)
        return;
    WidgetTabLive *page = livePage(iIndex);
    switch (iEventType) {
    case SME_CONTEXT_MENU:
        if (m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_LIVE)
            OnCameoContextMenu(iIndex, iValue1);
        break;
    case SME_RELEASE:
        if (type != TAB_TYPE_EVENT_VIEW)
            tileSelected(iIndex, iValue1);
        break;
    case SME_DOUBLECLICK:
        if (!page)
            break;
        // A double-click switches between one tile and the layout before it. Going in, the third
        // argument is the selected tile; going back, it is the page of the earlier layout that
        // holds that tile.
        if (page->GetLayout() != ScreenLayout::kLayout1x1)
            page->ChangeLayout(ScreenLayout::kLayout1x1, true, page->GetSelectedTile());
        else
            page->ChangeLayout(page->GetPrevLayout(), true, page->GetSelectedTilePage(page->GetPrevLayout()));
        break;
    case SME_SCREEN_LAYOUT_CHANGED:
        if (type == TAB_TYPE_EVENT_VIEW)
            m_bTabSwitching = false;
        record.Live.Layout = iValue1;
        record.Live.PageFirstTile = iValue2;
        m_listTabInfo[iIndex] = record;
        if (page && type != TAB_TYPE_EVENT_VIEW)
            page->ReInitializeTab(page->TabName(), record.Live);
        // The tiles now stand for other places on the page, so pictures from the old layout are
        // cleared before new ones arrive.
        if (page)
            page->ClearAllTileImages();
        if (iIndex == currentTabIndex())
            updateLiveTargets();
        // Layout and first tile are part of what UpdateStreamRequest computes from, so a new
        // layout can change the cameras asked of each device.
        OnUpdateStreamRequestAll();
        break;
    case SME_SCREEN_LAYOUT_CHANGING:
        if (page)
            page->ClearAllTileImages();
        break;
    case SME_PTZ_CONTROL:
        // The tile number indexes Cameo in the next step, so it is checked first. A tile whose
        // device is unknown or not logged in sends no command.
        if (iValue1 >= 0 && iValue1 < kMaxTiles && page) {
            DEVICEINFO d{};
            if (GetDeviceInfo(record.Live.Cameo[iValue1].DeviceID, &d) && DeviceLiveState(d) == 2)
                SendPTZCommand(iValue2, iValue3, 4, 0);
        }
        break;
    case SME_AUDIO_CLICK:
        ToggleTileAudio(iValue1);
        break;
    case SME_SCREEN_RESIZE:
        if (iIndex == currentTabIndex())
            updateLiveTargets();
        break;
    case SME_ZOOM_CHANGED:
        if (page)
            page->SetZoomMode(iValue2);
        break;
    default:
        break;
    }
}

void MainWindow::tileSelected(int iIndex, int tile)
{
    if (tile < 0 || tile >= kMaxTiles)
        return;
    const VMTabInfo &record = m_listTabInfo[iIndex];
    DEVICEINFO d{};
    const bool known = GetDeviceInfo(record.Live.Cameo[tile].DeviceID, &d);
    WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
    // The controls are switched off first and earned back below, so each early return leaves a
    // tile that cannot be used with its controls off. Microphone and audio stay enabled while they
    // are running, so that they can still be switched off.
    toolbar->SetImageSaveEnabled(false);
    toolbar->SetAVISaveEnabled(false);
    if (!m_bTwoWayAudioOn)
        toolbar->SetMicEnabled(false);
    if (!m_bLiveAudioOn)
        toolbar->SetAudioEnabled(false);
    setSaveActionsEnabled(false);
    ui->toolBoxMain->widget(1)->setEnabled((m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_PTZ) != 0);
    WidgetTabLive *page = livePage(iIndex);
    if (!page)
        return;
    const VMCameoInfo &c = page->Live().Cameo[tile];
    // On a multi live page a click on a tile also selects its device, through the signal that
    // names the tile's DeviceID.
    if (record.Type == TAB_TYPE_MULTI_LIVE)
        emit sig_RequestSelectDevice(c.DeviceID);
    if (!known || DeviceLiveState(d) != 2)
        return;
    toolbar->SetMicEnabled(true);
    const int camera = c.CameraID;
    // The range test has to come first, because the tests after it use the camera number as an
    // index and as a shift count.
    if (camera >= kMaxCameras || !app::TabMapping::CameraOffered(d, camera) || (d.dwVideoLossMask & (1u << camera)))
        return;
    // On a single view audio is enabled without looking at btAudio; on the other pages the camera
    // must report it.
    if (record.Type == TAB_TYPE_SINGLE_LIVE || d.stSystemInfo.astCamera[camera].btAudio)
        toolbar->SetAudioEnabled(true);
    toolbar->SetImageSaveEnabled(true);
    toolbar->SetAVISaveEnabled(true);
    if (m_dwUserAuthority & settings::USER_PERMISSION_RECORD_DATA)
        setSaveActionsEnabled(true);
}

// ---- Tile menu ----

std::unique_ptr<QMenu> MainWindow::BuildCameoMenu(int iIndex, int iCameo)
{
    // Builds the menu without showing it; OnCameoContextMenu does that. The actions belong to the
    // window's ui and are shared between menus, so their data, checks and enabled states are set
    // anew each time, and deleting the menu leaves them in place. A bad index or tab type gives
    // null; an unmapped tile gets only the full-screen entry.
    if (iIndex < 0 || iIndex >= m_listTabInfo.size() || iCameo < 0 || iCameo >= kMaxTiles)
        return nullptr;
    const VMTabInfo &record = m_listTabInfo[iIndex];
    const qint32 type = record.Type;
    if (type != TAB_TYPE_MULTI_LIVE && type != TAB_TYPE_SINGLE_LIVE && type != TAB_TYPE_EVENT_VIEW)
        return nullptr;
    auto menu = std::make_unique<QMenu>(m_pMainWindowRight);
    ui->actionFull_Screen->setData(iIndex);
    ui->actionFull_Screen->setCheckable(true);
    ui->actionFull_Screen->setChecked(m_iFullScreenTab >= 0);
    menu->addAction(ui->actionFull_Screen);
    const VMCameoInfo &cameo = record.Live.Cameo[iCameo];
    // Both directions must agree that the tile is in use: the tile names a camera, and the
    // camera's TileIndex entry names a tile. validCamera comes first because the second test
    // indexes with its values.
    const bool mapped = validCamera(cameo.DeviceID, cameo.CameraID)
        && record.Live.TileIndex[cameo.DeviceID][cameo.CameraID] != kNoTile;
    WidgetTabLive *page = livePage(iIndex);
    if (!mapped || !page)
        return menu;
    // The tab goes with the tile entry, so the chosen action acts on the tab that was clicked.
    const QVariantList tileData{QByteArray(reinterpret_cast<const char *>(&cameo), sizeof cameo), iIndex};
    DEVICEINFO d{};
    GetDeviceInfo(cameo.DeviceID, &d);
    const bool loggedIn = DeviceLiveState(d) == 2;
    const int camera = cameo.CameraID;
    if (type == TAB_TYPE_EVENT_VIEW) {
        menu->addSeparator();
        // Tab and tile are packed into one number: tab 2 with tile 5 gives 2 * 65536 + 5 = 131077.
        // The mask keeps the tab within 0 to 255.
        const int value = (iIndex & 255) * 65536 + iCameo;
        for (QAction *a : {ui->actionSearch_1, ui->actionSearch_2, ui->actionSearch_3}) {
            a->setData(value);
            menu->addAction(a);
        }
        return menu;
    }
    // The data is a byte copy of the tile entry together with the tab index, in the form
    // tileOfAction unpacks. As a copy, it still names the clicked camera if the record changes
    // while the menu is open.
    for (QAction *a : {ui->actionUnmapping_Screen, ui->actionFreeze_Screen, ui->actionConnect, ui->actionDisconnect,
                       ui->actionSaveImage, ui->actionSaveAvi})
        a->setData(tileData);
    ui->actionFreeze_Screen->setCheckable(true);
    ui->actionFreeze_Screen->setChecked(page->IsTileFrozen(iCameo));
    if (type == TAB_TYPE_MULTI_LIVE) {
        menu->addAction(ui->actionUnmapping_Screen);
    } else {
        menu->addAction(ui->actionFreeze_Screen);
    }
    // Without a login there is no picture to save, zoom or steer, so the menu ends here; a multi
    // live page still offers to connect.
    if (!loggedIn) {
        if (type == TAB_TYPE_MULTI_LIVE) {
            menu->addSeparator();
            ui->actionConnect->setEnabled(true);
            ui->actionDisconnect->setEnabled(false);
            menu->addAction(ui->actionConnect);
            menu->addAction(ui->actionDisconnect);
        }
        return menu;
    }
    if (type == TAB_TYPE_MULTI_LIVE) {
        // A camera with video loss has no moving picture to freeze, so the entry is left out.
        if (!(d.dwVideoLossMask & (1u << camera)))
            menu->addAction(ui->actionFreeze_Screen);
        menu->addSeparator();
        ui->actionConnect->setEnabled(false);
        ui->actionDisconnect->setEnabled(true);
        menu->addAction(ui->actionConnect);
        menu->addAction(ui->actionDisconnect);
    }
    WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
    toolbar->SetImageSaveEnabled(true);
    toolbar->SetAVISaveEnabled(true);
    toolbar->SetAudioEnabled(true);
    if (m_dwUserAuthority & settings::USER_PERMISSION_RECORD_DATA)
        setSaveActionsEnabled(true);
    menu->addSeparator();
    ui->actionSaveAvi->setCheckable(true);
    ui->actionSaveAvi->setChecked(IsCameraRecording(cameo.DeviceID, camera));
    menu->addAction(ui->actionSaveImage);
    menu->addAction(ui->actionSaveAvi);
    if (page->GetLayout() == ScreenLayout::kLayout1x1) {
        menu->addSeparator();
        const int zoom = page->GetZoomMode();
        QAction *zooms[] = {ui->actionZoom_mode_x_1, ui->actionZoom_mode_x_2, ui->actionZoom_mode_x_3,
                            ui->actionZoom_mode_x_4};
        // The four zoom actions are all cleared before one is checked, so a mark from an earlier
        // menu cannot remain.
        for (QAction *a : zooms) {
            a->setCheckable(true);
            a->setChecked(false);
        }
        // Modes 2 to 4 map to positions 1 to 3, so mode 3 checks actionZoom_mode_x_3. Any other
        // value, such as 0 or 7, checks the first.
        zooms[zoom >= 2 && zoom <= 4 ? zoom - 1 : 0]->setChecked(true);
        for (QAction *a : zooms)
            menu->addAction(a);
    }
    if (page->IsTilePTZ(iCameo)) {
        menu->addSeparator();
        ui->actionScreenPTZ->setCheckable(true);
        ui->actionScreenPTZ->setChecked(page->IsPTZMode());
        // Three things must hold together: the local operator's right, the recorder's right for
        // its user, and a single tile on the page. Otherwise the entry is shown but disabled.
        ui->actionScreenPTZ->setEnabled((m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_PTZ)
                                        && app::DeviceUserAllows(d, ::USER_PERMISSION_REMOTE_PTZ)
                                        && page->GetLayout() == ScreenLayout::kLayout1x1);
        menu->addAction(ui->actionScreenPTZ);
    }
    return menu;
}

void MainWindow::OnCameoContextMenu(int iIndex, int iCameo)
{
    // The pointer owns the menu while exec() waits for a choice and deletes it on return.
    const std::unique_ptr<QMenu> menu = BuildCameoMenu(iIndex, iCameo);
    if (!menu)
        return;
    qCDebug(lcApp) << "MenuScreen = " << QCursor::pos();
    menu->exec(QCursor::pos());
}

bool MainWindow::tileOfAction(const QAction *action, int *tab, VMCameoInfo *cameo) const
{
    const QVariantList data = action->data().toList();
    // Undoes the packing done in BuildCameoMenu. An action whose data was never set gives an empty
    // list and is refused here; the byte length is checked next, before the copy, so that exactly
    // one VMCameoInfo is read.
    if (data.size() != 2)
        return false;
    const QByteArray bytes = data[0].toByteArray();
    if (bytes.size() != int(sizeof(VMCameoInfo)))
        return false;
    std::memcpy(static_cast<void *>(cameo), bytes.constData(), sizeof(VMCameoInfo));
    *tab = data[1].toInt();
    // The outputs may already be filled when this is false, so callers must go by the result and
    // not by the values.
    return validCamera(cameo->DeviceID, cameo->CameraID);
}

void MainWindow::OnUnmappingScreen()
{
    int tab = -1;
    VMCameoInfo cameo{};
    if (!tileOfAction(ui->actionUnmapping_Screen, &tab, &cameo))
        return;
    // The order matters: the mapping has to be gone before the streams are worked out and the tabs
    // are saved, or both would still include the camera.
    UnmapCamera(tab, cameo.DeviceID, cameo.CameraID);
    OnUpdateStreamRequestAll();
    m_io.saveTabs(m_listTabInfo);
}

void MainWindow::UnmapCamera(int iIndex, ushort wDeviceID, int iCamera)
{
    WidgetTabLive *page = livePage(iIndex);
    const qint32 type = tabType(iIndex);
    if (!page || (type != TAB_TYPE_MULTI_LIVE && type != TAB_TYPE_SINGLE_LIVE) || !validCamera(wDeviceID, iCamera))
        return;
    VMTabInfo record = m_listTabInfo[iIndex];
    const int tile = TabUnmapping::ClearCameraTile(record.Live, wDeviceID, iCamera);
    // A negative tile means the camera is not on this tab, perhaps because it was taken off while
    // the menu was open. Page and record then stay as they are.
    if (tile < 0)
        return;
    resetTile(page, tile);
    writeTab(iIndex, record);
}

// ---- Stream requests ----

int MainWindow::UpdateStreamRequest(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return 0;
    const int current = currentTabIndex();
    // The mask is collected over the tab list, with the current tab passed along, and holds one
    // bit per camera of this device. The page in front is described separately in shown, and
    // Compute combines the two.
    const quint32 mapped = app::StreamRequest::MappedCameraMask(m_listTabInfo, current, wDeviceID);
    if (mapped && !d.pNetworkHandle)
        qCDebug(lcApp) << "stDeviceInfo.pNetworkHandle";
    app::StreamRequest::Page shown;
    // The shared pointer keeps the page's data alive until the function ends, because shown.live
    // is only a raw pointer into it that Compute reads.
    const std::shared_ptr<const VMTabInfoLive> live = livePage(current) ? livePage(current)->GetLiveTabInfo() : nullptr;
    const qint32 type = tabType(current);
    if (live) {
        shown.type = type;
        shown.live = live.get();
        shown.layout = livePage(current)->GetLayout();
        shown.firstTile = livePage(current)->GetPageFirstTile();
    } else if (type == TAB_TYPE_EMAP) {
        shown.type = type;
        shown.emap = &m_listTabInfo[current].EMap;
    } else if (current >= 0 && current < m_listTabInfo.size()) {
        shown.type = type;
    }
    if (shown.live && DeviceLiveState(d) != 2)
        qCDebug(lcApp) << "ConnectStatusLive is Not connected";
    const app::StreamRequest::Request r = app::StreamRequest::Compute(d, mapped, shown, RecordedCameraMask(wDeviceID));
    if (!r.send)
        return 0;
    if (r.mask)
        qCDebug(lcApp) << "RequestLiveVideo " << TextField::Get(d.szDeviceName, sizeof d.szDeviceName) << r.mask;
    // An empty mask is still sent when Compute says so; only the log line above depends on the
    // mask. The return value is the number of cameras asked for, and 0 when nothing was sent.
    m_pClientMgr->RequestLiveVideo(wDeviceID, d.pNetworkHandle, r.secondStream ? 1 : 0, int(r.mask));
    return r.cameraCount();
}

void MainWindow::OnUpdateStreamRequest(unsigned short wDeviceID)
{
    UpdateStreamRequest(wDeviceID);
}

void MainWindow::OnUpdateStreamRequestAll(int)
{
    // The total is rebuilt from zero on each pass: two logged-in devices with 4 and 8 cameras
    // requested give 12. UpdateStreamRequest for a single device does not change it.
    m_iRequestedChannelCount = 0;
    for (const DEVICEINFO &d : m_lists.devices)
        if (DeviceLiveState(d) == 2)
            m_iRequestedChannelCount += UpdateStreamRequest(d.wDeviceID);
}
