/*
 * Drives a window that searches and plays a recorder's stored video over the network. One
 * connection runs as a chain of replies: connect, login, the days that hold records, the chosen
 * day's record table, then playback from a start time or a minute picked in the table.
 * m_stDeviceInfo carries the device id, the client handle and the login bits, and the reply
 * handlers compare against it so that late answers from another connection are dropped. Closing
 * only asks for the disconnect; OnVodDisconnectedEvent unmaps the tiles, releases the client and
 * returns the controls to their idle state.
 */
#include "client/search/WidgetTabSearch.h"
#include "client/search/WidgetTabSearchForm.h"

#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/media/QCodecMgr.h"
#include "client/media/audio/device/CAudioOutputMgr.h"
#include "client/net/QClientMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/net/TextField.h"
#include "client/screen/QAudioDisplay.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/QTimeTable.h"
#include "client/search/SaveImageName.h"
#include "client/search/SearchFrameChecks.h"
#include "client/search/SearchLog.h"
#include "client/search/SearchPlayRules.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The top two bits of btState hold the login state and the lower six belong to others. The value 2
// there means logged in, so 0x05 becomes 0x85 on login and 0x05 again afterwards.
constexpr std::uint8_t kLoginShift = 6;
constexpr std::uint8_t kLoginMask = 0xC0;
constexpr std::uint32_t kRightRemoteSearch = 0x100;
constexpr int kTimeTableHeight = 60;

// Writes only the date fields; the time fields keep whatever default construction gives them. The
// casts narrow, so callers must pass values that already fit.
TIMESTRUCT dayOf(int year, int month, int day)
{
    TIMESTRUCT t;
    t.wYear = std::uint16_t(year);
    t.btMonth = std::uint8_t(month);
    t.btDay = std::uint8_t(day);
    return t;
}

} // namespace

// One runner is shared by all windows, as it is a function-local static returned by reference.
// While it is empty the date dialog runs through its own exec(); assigning a function replaces
// that call and its result.
std::function<int(DialogSelectDate &)> &WidgetTabSearch::DateDialogRunner()
{
    static std::function<int(DialogSelectDate &)> runner;
    return runner;
}

WidgetTabSearch::WidgetTabSearch(QWidget *parent, std::shared_ptr<IAudioDevices> audioDevices)
    : QWidget(parent), m_form(std::make_unique<Form>())
{
    m_form->setup(this);
    m_pAudioBuffer.assign(kAudioBufferSize, 0);
    // Single shot, because the connect slot starts it again itself for as long as the old login
    // lasts.
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &WidgetTabSearch::sl_RequestConnectDeviceSearch);
    openFolder = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    m_pClientMgr = new QClientMgr(this);
    m_pAudioOutputMgr = new CAudioOutputMgr(this, std::move(audioDevices));
    m_pDrawScreen = new QDrawScreen(this);
    m_pDrawScreen->setObjectName(QStringLiteral("ScreenWidget"));
    m_pDrawScreen->SetDateTimeFormat(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
    m_pDrawScreen->SetSearchMode();
    m_form->verticalLayout_Screen->addWidget(m_pDrawScreen);

    // The order of these calls is the order on screen: layout buttons, then audio and save, then
    // the stretch that pushes them all to the top.
    BuildLayoutButtons();

    m_pBtnAudioControlSearch = new QPushButton(this);
    m_pBtnAudioControlSearch->setObjectName(QStringLiteral("m_pBtnAudioControlSearch"));
    m_pBtnAudioControlSearch->setCheckable(true);
    m_pBtnAudioControlSearch->setFixedSize(38, 30);
    m_pBtnAudioControlSearch->setToolTip(tr("Audio Control"));
    m_pAudioDisplay = new QAudioDisplay(m_pBtnAudioControlSearch);
    m_pAudioDisplay->setGeometry(33, 0, 5, 35);
    m_pAudioDisplay->SetBarColor(255, 255, 0);
    m_pAudioDisplay->SetBackgroundColor(100, 100, 100);
    m_pAudioDisplay->SetMaxLevel(99);
    m_form->verticalLayout_Layout->addWidget(m_pBtnAudioControlSearch);
    m_pBtnImageSaveSearch = new QPushButton(this);
    m_pBtnImageSaveSearch->setObjectName(QStringLiteral("m_pBtnImageSaveSearch"));
    m_pBtnImageSaveSearch->setFixedSize(38, 30);
    m_pBtnImageSaveSearch->setToolTip(tr("Save Image"));
    m_form->verticalLayout_Layout->addWidget(m_pBtnImageSaveSearch);
    m_form->verticalLayout_Layout->addStretch(1);
    BuildPlayButtons();

    m_form->lineEdit_CalendarDate->setEnabled(false);
    m_pTimeTable = new QTimeTable(this);
    m_pTimeTable->setObjectName(QStringLiteral("m_pTimeTable"));
    m_pTimeTable->setFixedHeight(kTimeTableHeight);
    m_form->horizontalLayout_TimeLine->addWidget(m_pTimeTable);
    // The scroll bar stands beside the rows only, so the table's top margin is taken off its
    // height and filled by a spacer. With a margin of 20, the bar is 60 - 20 = 40 high.
    const int top = m_pTimeTable->GetTopMargin();
    m_form->widget_TimelineMargin->setFixedHeight(top);
    m_pWidgetTimelineScrollMargin = new QWidget(this);
    m_pWidgetTimelineScrollMargin->setObjectName(QStringLiteral("widget_TimelineScrollMargin"));
    m_pWidgetTimelineScrollMargin->setFixedSize(20, top);
    m_pScrollBarTimeLine = new QScrollBar(Qt::Vertical, this);
    m_pScrollBarTimeLine->setObjectName(QStringLiteral("verticalScrollBar_TimeLine"));
    m_pScrollBarTimeLine->setFixedSize(20, kTimeTableHeight - top);
    // A starting range only: ApplyChannelLayout sets the one that fits the device when its rows
    // need scrolling.
    m_pScrollBarTimeLine->setRange(0, 12);
    m_form->verticalLayout_5->addWidget(m_pWidgetTimelineScrollMargin);
    m_form->verticalLayout_5->addWidget(m_pScrollBarTimeLine);

    // Queued, so the slot runs from the event loop after the screen's own event handler has
    // returned. A slot that opens a menu or a box, or rebuilds the screen, then does not do so in
    // the middle of that handler.
    connect(m_pDrawScreen, &QDrawScreen::sig_ScreenEvent, this, &WidgetTabSearch::sl_ScreenEvent, Qt::QueuedConnection);
    connect(m_pDrawScreen, &QDrawScreen::sig_RequestTabMappingCamera, this,
            &WidgetTabSearch::sl_RequestTabMappingCamera, Qt::QueuedConnection);
    connect(m_pDrawScreen, &QDrawScreen::sig_RequestTabMappingDevice, this,
            &WidgetTabSearch::sl_RequestTabMappingDevice, Qt::QueuedConnection);
    connect(this, &WidgetTabSearch::sig_CameoContextMenu, this, &WidgetTabSearch::OnCameoContextMenu,
            Qt::QueuedConnection);
    connect(this, &WidgetTabSearch::sig_AudioOutputStart, this, &WidgetTabSearch::OnAudioOutputStart);
    connect(m_pBtnAudioControlSearch, &QPushButton::clicked, this, &WidgetTabSearch::on_actionAudioControl_triggered,
            Qt::QueuedConnection);
    connect(m_pBtnImageSaveSearch, &QPushButton::clicked, this, &WidgetTabSearch::on_actionSaveImageAs_triggered,
            Qt::QueuedConnection);
    connect(m_pTimeTable, &QTimeTable::sig_TimeTableEvent, this, &WidgetTabSearch::OnSearchTimeTableEvent,
            Qt::QueuedConnection);
    // Not queued: within one thread the table handles the event before the emitting method goes on
    // to its next line.
    connect(this, &WidgetTabSearch::sig_TimeTableEvent, m_pTimeTable, &QTimeTable::OnTimeTableEvent);
    connect(m_form->pushButton_Minimize, &QPushButton::clicked, this, &WidgetTabSearch::sl_Minimize);
    connect(m_form->pushButton_Max, &QPushButton::clicked, this, &WidgetTabSearch::sl_Max);
    connect(m_form->pushButton_Restore, &QPushButton::clicked, this, &WidgetTabSearch::sl_Restore);
    connect(m_form->pushButton_AppExit, &QPushButton::clicked, this, &WidgetTabSearch::sl_Exit);
    connect(m_form->pushButton_ConnectSearch, &QPushButton::clicked, this,
            &WidgetTabSearch::on_pushButton_ConnectSearch_clicked);
    connect(m_form->pushButton_DisconnectSearch, &QPushButton::clicked, this,
            &WidgetTabSearch::on_pushButton_DisconnectSearch_clicked);
    connect(m_form->pushButton_Calendar, &QPushButton::clicked, this, &WidgetTabSearch::on_pushButton_Calendar_clicked);
    connect(m_form->pushButton_ScaleUp, &QPushButton::released, this, &WidgetTabSearch::on_pushButton_ScaleUp_released);
    connect(m_form->pushButton_ScaleDown, &QPushButton::released, this,
            &WidgetTabSearch::on_pushButton_ScaleDown_released);
    connect(m_form->pushButton_Extension, &QPushButton::clicked, this, &WidgetTabSearch::on_pushButton_Extension_clicked);
    connect(m_form->zoom[0], &QAction::triggered, this, &WidgetTabSearch::on_actionZoom_mode_x_1_triggered);
    connect(m_form->zoom[1], &QAction::triggered, this, &WidgetTabSearch::on_actionZoom_mode_x_2_triggered);
    connect(m_form->zoom[2], &QAction::triggered, this, &WidgetTabSearch::on_actionZoom_mode_x_3_triggered);
    connect(m_form->zoom[3], &QAction::triggered, this, &WidgetTabSearch::on_actionZoom_mode_x_4_triggered);

    m_form->widget_TitleBar->hide();
    m_form->pushButton_Restore->hide();
    m_form->pushButton_Comback->hide();
    m_form->verticalLayout_search->setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(false);
    // Must come last, since it dereferences the form's controls and the play buttons made above.
    ResetControls();
}

// Sound and the wait dialog end first, while the members they use still exist.
WidgetTabSearch::~WidgetTabSearch()
{
    StopAudioOutput();
    CloseWaitDialog();
    // The clients go before the decoders and buffers their handlers use.
    delete m_pClientMgr;
    // Deleting a child takes it off its parent's list, so the base destructor does not delete it a
    // second time.
    m_pClientMgr = nullptr;
}

// Makes one button per square layout, 1X1 to 4X4, each with a menu of pages. The layout index 0 to
// 3 is the position in the three arrays and also the data of the actions, so these must stay in
// step.
void WidgetTabSearch::BuildLayoutButtons()
{
    m_pActionGroupLayout = new QActionGroup(this);
    for (int layout = 0; layout < 4; ++layout) {
        const int n = layout + 1;
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("m_pBtnLayout%1X%1").arg(n));
        button->setFixedSize(38, 30);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        auto *action = new QAction(QStringLiteral("%1X%1").arg(n), m_pActionGroupLayout);
        action->setData(layout);
        button->setDefaultAction(action);
        auto *menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("m_pMenuLayout%1X%1").arg(n));
        auto *pages = new QActionGroup(this);
        pages->setObjectName(QStringLiteral("m_apActionGroupLayoutPage%1X%1").arg(n));
        // How many full pages 64 tiles give: 64, 16, 7 and 4 for the four layouts. The division
        // rounds down, as 64 / 9 = 7 shows.
        const int pageCount = 64 / (n * n);
        QMenu *sub = menu;
        for (int p = 0; p < pageCount; ++p) {
            // Only the 1X1 menu is split, since its 64 pages would make one very long list. A new
            // submenu starts at every tenth page: p = 0 gives 1~10, and p = 60 gives 61~64 because
            // std::min stops at the page count.
            if (layout == 0 && p % 10 == 0)
                sub = menu->addMenu(tr("Page %1~%2").arg(p + 1).arg(std::min(p + 10, pageCount)));
            auto *page = new QAction(tr("Page %1").arg(p + 1), pages);
            // The data is the layout index and is the same for every page of this menu; it is not
            // the page number.
            page->setData(layout);
            sub->addAction(page);
        }
        button->setMenu(menu);
        connect(pages, &QActionGroup::triggered, this, &WidgetTabSearch::sl_ChangeLayoutPage);
        m_pBtnLayout[std::size_t(layout)] = button;
        m_pMenuLayout[std::size_t(layout)] = menu;
        m_apActionGroupLayoutPage[std::size_t(layout)] = pages;
        m_form->verticalLayout_Layout->addWidget(button);
        // Stays off until SetPermissionRemoteSearch or, after a login, ApplyChannelLayout turns it
        // on.
        button->setEnabled(false);
    }
    connect(m_pActionGroupLayout, &QActionGroup::triggered, this, &WidgetTabSearch::sl_ChangeLayout,
            Qt::QueuedConnection);
}

// The position in m_apPushButtonPlay is the button's meaning: On_Playbutton_Clicked recovers it
// and hands it to PlayButtonAction. The glyph array has seven entries, so kPlayButtons must not
// grow past 7 without it.
void WidgetTabSearch::BuildPlayButtons()
{
    for (int i = 0; i < SearchPlayRules::kPlayButtons; ++i) {
        QPushButton *b = searchFormButton(this, QStringLiteral("m_apPushButtonPlay%1").arg(i), 24, 24);
        static const std::array<const char *, 7> glyphs {"|<", "<<", "<", "||", ">", ">>", ">|"};
        b->setText(QString());
        b->setToolTip(QString::fromLatin1(glyphs[std::size_t(i)]));
        connect(b, &QPushButton::clicked, this, &WidgetTabSearch::On_Playbutton_Clicked);
        m_form->horizontalLayout_PlayButton->addWidget(b);
        m_apPushButtonPlay[std::size_t(i)] = b;
    }
}

// ---- main window's calls ----

void WidgetTabSearch::SetWindowStyle()
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

// Turns all four layout buttons on or off together; a later login narrows them to the layouts that
// suit its channel count. The connect slot reads the flag itself and does nothing without the
// permission.
void WidgetTabSearch::SetPermissionRemoteSearch(bool on)
{
    m_bPermissionRemoteSearch = on;
    for (QToolButton *b : m_pBtnLayout)
        b->setEnabled(on);
}

void WidgetTabSearch::SetDisplayDeviceTitle(bool on) { m_pDrawScreen->SetDisplayDeviceTitle(on); }
void WidgetTabSearch::SetDisplayCameraTitle(bool on) { m_pDrawScreen->SetDisplayCameraTitle(on); }
void WidgetTabSearch::SetDisplayCameraStatus(bool on) { m_pDrawScreen->SetDisplayCameraStatus(on); }
void WidgetTabSearch::SetDisplayTime(bool on) { m_pDrawScreen->SetDisplayTime(on); }
void WidgetTabSearch::SetOSDFontSize(int size) { m_pDrawScreen->SetOSDFontSize(size); }
void WidgetTabSearch::SetDisplayTimeFormat(const QString &format) { m_pDrawScreen->SetDateTimeFormat(format); }

// Empties what the user sees of the day, the graph and the date text. m_stTableDay and
// m_stRequestDay keep their values.
void WidgetTabSearch::ClearSearchDate()
{
    m_pTimeTable->ClearTable();
    m_form->lineEdit_CalendarDate->setText(QString());
}

void WidgetTabSearch::InitSearchTab(const QString &tabName, const ScreenTabDescription &tab,
                                   const QList<DEVICEINFO> *devices, const QString &saveImagePath,
                                   const QString &saveImageType, int zoomWidth, int zoomHeight)
{
    m_iZoomWidth = zoomWidth;
    m_iZoomHeight = zoomHeight;
    m_strTabName = tabName;
    m_strSaveImagePath = saveImagePath;
    m_strSaveImageType = saveImageType;
    m_stLiveTabInfo = tab;
    // Layout indexes end at 3, the 4X4 layout, which is also the last of the four layout buttons.
    m_stLiveTabInfo.layout = std::min(m_stLiveTabInfo.layout, 3);
    m_pDrawScreen->InitializeScreen(tabName, m_stLiveTabInfo, zoomWidth, zoomHeight);
    // Only the pointer is kept, so the list must outlive its use here: each connection attempt
    // walks it again to find the device by name.
    m_pDeviceList = devices;
    m_form->comboBox_SearchList->clear();
    if (devices)
        for (const DEVICEINFO &d : *devices)
            if (d.szDeviceName[0] != '\0')
                m_form->comboBox_SearchList->addItem(TextField::Get(d.szDeviceName, sizeof d.szDeviceName));
}

// Prepares a search for a device and, if startTime has a year, for a moment to play from. It
// selects the device by its exact name in the list, clears the old day and playback, and leaves
// the connecting to the timer. The unnamed id is not used.
void WidgetTabSearch::SetSearchDevice(unsigned short, const DEVICEINFO *device, TIMESTRUCT startTime)
{
    bool found = false;
    if (device) {
        const int index =
            m_form->comboBox_SearchList->findText(TextField::Get(device->szDeviceName, sizeof device->szDeviceName),
                                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            m_form->comboBox_SearchList->setCurrentIndex(index);
            found = true;
        }
    }
    ClearSearchDate();
    m_form->label_Status->setText(SearchPlayRules::StateText(SearchPlayRules::kPause));
    ClearPlayback();
    // A year of 0 means that no start time is wanted; the date and hour handlers test just that
    // field.
    m_stStartTime = TIMESTRUCT {};
    if (startTime.wYear != 0)
        m_stStartTime = startTime;
    // An open connection has to end first, and its end arrives later as an event. The second's
    // delay gives it time; if the login is still set when the timer fires, the connect slot tries
    // again every 500 ms.
    if (IsLoggedIn()) {
        CloseSearch(m_stDeviceInfo.wDeviceID);
        if (found)
            m_connectTimer.start(1000);
    } else {
        m_connectTimer.start(1000);
    }
}

// ---- connection ----

bool WidgetTabSearch::IsLoggedIn() const
{
    // Only the value 2 counts: 0x80 gives 2 and is logged in, while 0x40 gives 1 and 0xC0 gives 3
    // and neither is.
    return ((m_stDeviceInfo.btState & kLoginMask) >> kLoginShift) == 2;
}

void WidgetTabSearch::SetLoggedIn(bool on)
{
    // Both login bits are cleared before the new value goes in. Without that, a former 1 would
    // combine with 2 into 3, which IsLoggedIn rejects.
    m_stDeviceInfo.btState = std::uint8_t((m_stDeviceInfo.btState & ~kLoginMask) | (on ? 2u << kLoginShift : 0u));
}

// Decides whether a reply still belongs to this search. The client must exist, the id must be the
// current one, and the manager must still know the pair, which also rules out a connection that
// ReleaseClient has given up.
bool WidgetTabSearch::CurrentClientReply(unsigned short wDeviceID) const
{
    return Client() && wDeviceID == m_stDeviceInfo.wDeviceID
           && m_pClientMgr->IsValidDeviceHandle(wDeviceID, Client());
}

void WidgetTabSearch::on_pushButton_ConnectSearch_clicked()
{
    sl_RequestConnectDeviceSearch();
}

// Serves both the button and the timer. It looks up the selected name in the device list, takes a
// private copy of the entry, creates a client for it and starts the connection; the login reply
// carries on from there.
void WidgetTabSearch::sl_RequestConnectDeviceSearch()
{
    if (!m_bPermissionRemoteSearch)
        return;
    ShowWaitDialog();
    const QDate today = QDate::currentDate();
    const QString name = m_form->comboBox_SearchList->currentText();
    // The former connection has not ended yet. Nothing is closed here; the slot only waits,
    // calling itself through the timer until OnVodDisconnectedEvent has cleared the login bits.
    if (IsLoggedIn()) {
        m_connectTimer.start(500);
        return;
    }
    if (m_pDeviceList && !name.isEmpty()) {
        for (const DEVICEINFO &d : *m_pDeviceList) {
            // Names are the only link between the combo box and the list, so with two equal names
            // the first entry is used.
            if (d.szDeviceName[0] == '\0' || TextField::Get(d.szDeviceName, sizeof d.szDeviceName) != name)
                continue;
            // An earlier attempt that never logged in is given up, so its replies cannot reach this search.
            if (Client() && (m_stDeviceInfo.wDeviceID != d.wDeviceID))
                m_pClientMgr->DeleteDeviceHandle(m_stDeviceInfo.wDeviceID, Client(), this);
            // The whole entry is copied, along with its handle and login bits. Both are reset
            // because this search has a connection and a login of its own.
            m_stDeviceInfo = d;
            m_stDeviceInfo.pNetworkHandle = nullptr;
            SetLoggedIn(false);
            if (!QClientMgr::IsSupportRemoteSearch(DeviceModelType(d))) {
                CloseWaitDialog();
                // Leaves no current device id behind. The wait dialog is already closed, as the
                // message box blocks until it is answered.
                m_stDeviceInfo.wDeviceID = 0;
                ShowMessage(tr("This model does not support searches."), nullptr);
                return;
            }
            // The handle must be stored before the next call, which passes it on through Client().
            m_stDeviceInfo.pNetworkHandle =
                m_pClientMgr->CreateDeviceHandle(DeviceModelType(d), d.wDeviceID, this, QClientMgr::CONNECT_SEARCH);
            m_pClientMgr->ConnectToServerVod(d.wDeviceID, Client(), &m_stDeviceInfo,
                                             dayOf(today.year(), today.month(), today.day()), TIMESTRUCT {});
            return;
        }
    }
    // Nothing to connect: no wait dialog stays behind.
    CloseWaitDialog();
}

// Releases the decoders when a connection starts, so that nothing decoded for the former one is
// carried over. The manager may not exist yet.
void WidgetTabSearch::OnVodConnectedEvent(unsigned short wDeviceID)
{
    if (m_pCodecMgr && wDeviceID == m_stDeviceInfo.wDeviceID)
        m_pCodecMgr->ReleaseAll();
}

void WidgetTabSearch::OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader)
{
    if (!pSystemInfoHeader || !CurrentClientReply(wDeviceID))
        return;
    // Copied, so that the steps below do not depend on how long the caller keeps the header.
    const SYSTEMINFO_HEADER info = *pSystemInfoHeader;
    // Without the remote search right the login bits stay unset, so no later handler treats this
    // connection as usable.
    if (!(info.dwUserRights & kRightRemoteSearch)) {
        CloseWaitDialog();
        ShowMessage(tr("You do not have the authority of the device user."), this);
        // Not logged in for the window: the connection is closed here.
        if (Client())
            m_pClientMgr->DisconnectToServerVod(wDeviceID, Client());
        // With the login bits unset this sends nothing and only resets the audio channel, which is
        // why the disconnect above is explicit.
        CloseSearch(wDeviceID);
        return;
    }
    // Login bits and system info must be set before the channels are mapped: MapChannelToTile
    // takes the camera titles from stSystemInfo and stores names only while logged in.
    SetLoggedIn(true);
    m_stDeviceInfo.stSystemInfo = info;
    // The count comes from the device and is used below as an array index and a shift, so it is
    // bounded first.
    m_iChannelCount = SearchPlayRules::ClampChannelCount(info.btCameraCount);
    for (int n = 0; n < m_iChannelCount; ++n)
        MapChannelToTile(wDeviceID, n, n);
    ApplyChannelLayout(m_iChannelCount, info.dwCameraMask);
    // The next step of the chain; its answer arrives in OnVodReceiveDataNotifyRecDates.
    m_pClientMgr->RequestVodRecDates(wDeviceID, Client());
}

// Does no range check. Callers must pass a real tile, never kNoTile, because the number indexes
// the name arrays directly.
void WidgetTabSearch::ResetTileEntry(int tile)
{
    m_pDrawScreen->InitializeTile(tile);
    m_stLiveTabInfo.deviceNames[std::size_t(tile)].clear();
    m_stLiveTabInfo.cameraNames[std::size_t(tile)].clear();
}

// Puts one camera on one tile and keeps the mapping one to one: a tile has at most one camera, and
// a camera at most one tile.
void WidgetTabSearch::MapChannelToTile(unsigned short wDeviceID, int channel, int tile)
{
    if (wDeviceID >= ScreenTabDescription::kDevices || channel < 0 || channel >= ScreenTabDescription::kCameras
        || tile < 0 || tile >= 64)
        return;
    auto &cells = m_stLiveTabInfo.cameraTile;
    // Whatever camera held this tile loses it. If that was the same camera, the lookup of its
    // previous tile below then finds kNoTile.
    for (auto &cell : cells)
        if (cell == tile)
            cell = ScreenTabDescription::kNoTile;
    ResetTileEntry(tile);
    const int previous = m_stLiveTabInfo.TileOf(wDeviceID, channel);
    // The camera is moving, so the tile it leaves is blanked. For camera 3 going from tile 5 to
    // tile 3, tile 5 is reset here and tile 3 was reset above.
    if (previous != ScreenTabDescription::kNoTile && previous != tile)
        ResetTileEntry(previous);
    m_stLiveTabInfo.Map(wDeviceID, channel, std::uint8_t(tile));
    const SYSTEMINFO_CAMERA_ENTRY &camera = m_stDeviceInfo.stSystemInfo.astCamera[std::size_t(channel)];
    const QString device = TextField::Get(m_stDeviceInfo.szDeviceName, sizeof m_stDeviceInfo.szDeviceName);
    const QString title = TextField::Get(camera.szTitle, sizeof camera.szTitle);
    if (IsLoggedIn()) {
        m_stLiveTabInfo.deviceNames[std::size_t(tile)] = device;
        m_stLiveTabInfo.cameraNames[std::size_t(tile)] = title;
    }
    m_pDrawScreen->SetTileDeviceName(tile, device);
    m_pDrawScreen->SetTileCameraName(tile, title);
    m_pDrawScreen->SetTileAudio(tile, camera.btAudio != 0);
}

void WidgetTabSearch::ApplyChannelLayout(int channelCount, quint32 channelMask)
{
    const SearchPlayRules::ChannelLayout l = SearchPlayRules::LayoutForChannels(channelCount);
    // Enables the first layoutButtons buttons; a value of 2 leaves 1X1 and 2X2.
    for (int i = 0; i < 4; ++i)
        m_pBtnLayout[std::size_t(i)]->setEnabled(i < l.layoutButtons);
    // Always disconnected first. Otherwise a second login would add a second connection and the
    // table would handle each scroll twice; a device that needs no scrolling leaves the table
    // unconnected.
    disconnect(m_pScrollBarTimeLine, &QScrollBar::valueChanged, m_pTimeTable, &QTimeTable::OnValueChangedVScroll);
    m_pScrollBarTimeLine->setEnabled(l.scrollEnabled);
    if (l.scrollEnabled) {
        connect(m_pScrollBarTimeLine, &QScrollBar::valueChanged, m_pTimeTable, &QTimeTable::OnValueChangedVScroll);
        m_pScrollBarTimeLine->setRange(0, l.scrollMaximum);
        m_pScrollBarTimeLine->setValue(0);
    }
    m_pDrawScreen->SetTileCount(l.tileCount);
    m_iLayoutIndex = l.layout;
    m_pDrawScreen->ChangeLayout(l.layout, true, 0);
    // Count and mask are both cut to what the table can hold, at most 16 rows and so 16 mask bits.
    m_pTimeTable->SetChannelInfo(SearchPlayRules::ClampChannelCount(channelCount), channelMask & 0xFFFF);
}

// Runs for the device's reply and again for the Calendar button. It unlocks the controls, pauses
// playback, and then asks for one day's hours: the day of a preset start time if there is one,
// else the day picked in the dialog.
void WidgetTabSearch::OnVodReceiveDataNotifyRecDates(unsigned short wDeviceID)
{
    if (!CurrentClientReply(wDeviceID) || !QClientMgr::IsSupportRemoteSearch(DeviceModelType(m_stDeviceInfo)))
        return;
    CloseWaitDialog();
    const TIMESTRUCT_LIST *list = m_pClientMgr->GetVodRecDates(wDeviceID, Client());
    if (!list || list->isEmpty()) {
        ShowMessage(tr("There is no recorded data."), this);
        return;
    }
    // A copy, because the dialog below runs its own event loop, in which the client and its list
    // may go away.
    const TIMESTRUCT_LIST days = *list;
    m_bDaysReceived = true;
    m_pTimeTable->ClearTable();
    m_form->pushButton_Calendar->setEnabled(true);
    m_form->pushButton_DisconnectSearch->setEnabled(true);
    m_form->pushButton_ConnectSearch->setEnabled(false);
    m_form->comboBox_SearchList->setEnabled(false);
    // Buttons 1 and 5, the fast ones, stay off until playback gives them a meaning.
    for (int i = 0; i < SearchPlayRules::kPlayButtons; ++i)
        m_apPushButtonPlay[std::size_t(i)]->setEnabled(i != 1 && i != 5);
    m_iPlayControl = SearchPlayRules::kPause;
    m_pClientMgr->RequestVodPlayControl(wDeviceID, Client(), SearchPlayRules::kPause);
    m_form->label_Status->setText(SearchPlayRules::StateText(SearchPlayRules::kPause));

    // A preset start time makes the dialog needless. It is not cleared here:
    // OnVodReceiveDataNotifyRecHours still needs it to start the playback.
    if (m_stStartTime.wYear != 0) {
        ClearSearchDate();
        ClearPlayback();
        m_bNewDay = true;
        m_stRequestDay = m_stStartTime;
        m_pClientMgr->RequestVodRecHours(wDeviceID, Client(), m_stStartTime);
        ShowWaitDialog();
        return;
    }
    DialogSelectDate dialog(this);
    CALENDAR_DATE latest {};
    for (const TIMESTRUCT &d : days) {
        dialog.AppendRecordDate(QStringLiteral("%1-%2-%3")
                                    .arg(d.wYear, 4, 10, QLatin1Char('0'))
                                    .arg(d.btMonth, 2, 10, QLatin1Char('0'))
                                    .arg(d.btDay, 2, 10, QLatin1Char('0')));
        // Puts the parts in one number that orders like the date: 2021, 3, 9 gives 20210309, above
        // 20201231. The zeroed latest gives 0, so the first real day replaces it and the list need
        // not be sorted.
        const auto key = [](int y, int m, int dd) { return y * 10000 + m * 100 + dd; };
        if (key(d.wYear, d.btMonth, d.btDay) > key(latest.wYear, latest.btMonth, latest.btDay))
            latest = CALENDAR_DATE {d.wYear, d.btMonth, d.btDay};
    }
    dialog.SetSelectDate(latest);
    const auto &runner = DateDialogRunner();
    const int result = runner ? runner(dialog) : dialog.exec();
    // The connection may have ended while the dialog was open.
    if (result != QDialog::Accepted || !CurrentClientReply(wDeviceID))
        return;
    const CALENDAR_DATE picked = dialog.GetSelectDate();
    ClearSearchDate();
    ClearPlayback();
    m_stRequestDay = dayOf(picked.wYear, picked.btMonth, picked.btDay);
    m_bNewDay = true;
    m_pClientMgr->RequestVodRecHours(wDeviceID, Client(), m_stRequestDay);
    ShowWaitDialog();
}

// Reopens the day selection from the list the client already holds, without asking the device
// again. Playback is paused by it, as on the first reply.
void WidgetTabSearch::on_pushButton_Calendar_clicked()
{
    OnVodReceiveDataNotifyRecDates(m_stDeviceInfo.wDeviceID);
}

void WidgetTabSearch::OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay)
{
    if (!CurrentClientReply(wDeviceID))
        return;
    CloseWaitDialog();
    // Later clicks in the table carry only a minute; OnSearchTimeTableEvent adds it to this day.
    m_stTableDay = dayOf(iYear, iMonth, iDay);
    if (!QClientMgr::IsSupportRemoteSearch(DeviceModelType(m_stDeviceInfo)))
        return;
    m_form->lineEdit_CalendarDate->setText(QStringLiteral("%1 / %2 / %3")
                                               .arg(iYear, 4, 10, QLatin1Char('0'))
                                               .arg(iMonth, 2, 10, QLatin1Char('0'))
                                               .arg(iDay, 2, 10, QLatin1Char('0')));
    if (const RECORD_TABLE *table = m_pClientMgr->GetVodRecHours(wDeviceID, Client(), m_stTableDay))
        ShowRecordTable(m_stTableDay, *table);
    // The preset start time is used once. It is copied and its year set to 0 before the search, so
    // the next day chosen by hand does not jump back to it.
    if (m_stStartTime.wYear != 0) {
        const TIMESTRUCT start = m_stStartTime;
        m_stStartTime.wYear = 0;
        SearchDeviceAtTime(wDeviceID, start);
    } else if (m_iPlayControl == SearchPlayRules::kPause) {
        ClearPlayback();
        m_pClientMgr->RequestVodPlayControl(wDeviceID, Client(), SearchPlayRules::kPause);
        m_form->label_Status->setText(SearchPlayRules::StateText(SearchPlayRules::kPause));
    }
}

// Fills the graph and scrolls to the first channel that has a record. The search for it reads back
// from the table widget, so the table must be set first.
void WidgetTabSearch::ShowRecordTable(const TIMESTRUCT &day, const RECORD_TABLE &table)
{
    m_pTimeTable->ClearTable();
    m_pTimeTable->SetRecordTable(day, table.abtRecord);
    int first = -1;
    // The inner break leaves the minutes and the test on first then ends the channels. A first
    // record on channel 5 at minute 90 is found as hour 1, minute 30, and scrolls to 5; the scroll
    // bar itself limits a value above its maximum.
    for (int channel = 0; channel < RECORD_TABLE::kChannels && first < 0; ++channel)
        for (int minute = 0; minute < RECORD_TABLE::kMinutesPerDay; ++minute)
            if (m_pTimeTable->GetRecordKind(channel, minute / 60, minute % 60) > 0) {
                first = channel;
                break;
            }
    if (first < 0)
        m_pScrollBarTimeLine->setValue(0);
    else if (m_pScrollBarTimeLine->isEnabled())
        m_pScrollBarTimeLine->setValue(first);
}

// Starts forward playback at the given time and tells the device which channels to send. The fast
// buttons are set as for forward play: fast backward off, fast forward on.
void WidgetTabSearch::SearchDeviceAtTime(unsigned short wDeviceID, TIMESTRUCT time)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    m_iPlayControl = SearchPlayRules::kPlayForward;
    m_pClientMgr->RequestVodPlayTime(wDeviceID, Client(), time);
    ClearPlayback();
    SendChannelSelection();
    m_apPushButtonPlay[1]->setEnabled(false);
    m_apPushButtonPlay[5]->setEnabled(true);
}

// Asks only for channels whose tile is on screen, one bit per channel. With channels 0 to 3
// visible on their tiles the mask is 1 + 2 + 4 + 8 = 15. It has to be sent again whenever the
// visible tiles change.
void WidgetTabSearch::SendChannelSelection()
{
    const unsigned short id = m_stDeviceInfo.wDeviceID;
    // The id indexes the tile map, so one beyond its size is dropped.
    if (id >= ScreenTabDescription::kDevices)
        return;
    int mask = 0;
    for (int n = 0; n < SearchPlayRules::kMaxChannels; ++n) {
        const int tile = m_stLiveTabInfo.TileOf(id, n);
        if (tile != ScreenTabDescription::kNoTile && m_pDrawScreen->IsTileVisible(tile))
            mask |= 1 << n;
    }
    m_pClientMgr->RequestVodChannel(
        id, Client(), SearchPlayRules::ChannelRequestFlag(DeviceModelType(m_stDeviceInfo), m_pDrawScreen->GetLayout()),
        mask);
}

void WidgetTabSearch::On_Playbutton_Clicked()
{
    // All play buttons share this slot; the sender's position in the array tells which one was
    // pressed.
    const auto it = std::find(m_apPushButtonPlay.begin(), m_apPushButtonPlay.end(), sender());
    if (it != m_apPushButtonPlay.end() && IsLoggedIn())
        OnPlayButtonClick(int(it - m_apPushButtonPlay.begin()));
}

void WidgetTabSearch::OnPlayButtonClick(int index)
{
    const SearchPlayRules::PlayButton action = SearchPlayRules::PlayButtonAction(index);
    // The fast buttons are updated even when the code is 0, which means that there is nothing to
    // send.
    m_apPushButtonPlay[1]->setEnabled(action.fastBackwardEnabled);
    m_apPushButtonPlay[5]->setEnabled(action.fastForwardEnabled);
    if (action.code == 0)
        return;
    m_iPlayControl = action.code;
    m_pClientMgr->RequestVodPlayControl(m_stDeviceInfo.wDeviceID, Client(), action.code);
    // Only a pause shows its state at once; for the other codes this method leaves m_iPlayState
    // and the label alone.
    if (action.code == SearchPlayRules::kPause) {
        m_iPlayState = SearchPlayRules::kPause;
        m_form->label_Status->setText(SearchPlayRules::StateText(SearchPlayRules::kPause));
    }
}

// Handles what the table reports: 2 is a minute to play from, while 0 and 1 only bring the two
// scale buttons in line with the table's zoom.
void WidgetTabSearch::OnSearchTimeTableEvent(int iEventID, int iMinutes)
{
    if (!IsLoggedIn())
        return;
    switch (iEventID) {
    case 2: {
        if (iMinutes < 0 || iMinutes >= RECORD_TABLE::kMinutesPerDay)
            return;
        // The minute of the day is split into hour and minute, so 615 becomes 10:15:00 on the
        // table's day.
        TIMESTRUCT t = m_stTableDay;
        t.btHour = std::uint8_t(iMinutes / 60);
        t.btMinute = std::uint8_t(iMinutes % 60);
        t.btSecond = 0;
        SearchDeviceAtTime(m_stDeviceInfo.wDeviceID, t);
        break;
    }
    case 0:
        // Setting the check state does not emit released(), the signal the scale buttons act on,
        // so this cannot send the event back to the table.
        m_form->pushButton_ScaleUp->setChecked(true);
        m_form->pushButton_ScaleDown->setChecked(false);
        break;
    case 1:
        m_form->pushButton_ScaleUp->setChecked(false);
        m_form->pushButton_ScaleDown->setChecked(true);
        break;
    default:
        break;
    }
}

void WidgetTabSearch::on_pushButton_ScaleUp_released()
{
    emit sig_TimeTableEvent(0, 0);
    // Both states are set outright, so pressing the same button again leaves the pair as it was.
    m_form->pushButton_ScaleUp->setChecked(true);
    m_form->pushButton_ScaleDown->setChecked(false);
}

void WidgetTabSearch::on_pushButton_ScaleDown_released()
{
    emit sig_TimeTableEvent(1, 0);
    m_form->pushButton_ScaleUp->setChecked(false);
    m_form->pushButton_ScaleDown->setChecked(true);
}

// ---- sound ----

void WidgetTabSearch::ToggleTileAudio(int tile)
{
    // Read before anything stops, because the switch-off below needs the tile that was playing,
    // not the one passed in.
    const int playing = m_pDrawScreen->GetAudioPlayingTile();
    // The audio button passes 255, meaning the selected tile.
    if (tile == 255)
        tile = m_pDrawScreen->GetSelectedTile();
    // If sound is on, the call only turns it off, whichever tile was named. Moving the sound to
    // another tile takes a second call.
    if (m_iAudioChannel != -1) {
        StopAudioOutput();
        SelectAudioChannels(m_stDeviceInfo.wDeviceID, 0);
        m_pDrawScreen->SetTileAudioPlaying(playing, false);
        m_iAudioChannel = -1;
        m_pBtnAudioControlSearch->setChecked(false);
        return;
    }
    m_iAudioChannel = tile;
    // The tile number serves as the channel number, since the login maps channel n to tile n. Tile
    // 5 asks for the mask 1 << 5 = 32.
    if (tile >= 0 && tile < SearchPlayRules::kMaxChannels) {
        SelectAudioChannels(m_stDeviceInfo.wDeviceID, 1 << tile);
        m_pDrawScreen->SetTileAudioPlaying(tile, true);
        m_pBtnAudioControlSearch->setChecked(true);
    } else {
        m_iAudioChannel = -1;
        // The button is checkable and has toggled itself on the click, so it is set back when no
        // tile can play.
        m_pBtnAudioControlSearch->setChecked(false);
    }
}

// Sends the mask and then derives m_iAudioChannel from it: the lowest set bit below the channel
// count, or -1 if there is none. A mask of 0 therefore turns the sound off at the device and here.
void WidgetTabSearch::SelectAudioChannels(unsigned short wDeviceID, int mask)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    m_pClientMgr->RequestVodAudio(wDeviceID, Client(), mask);
    m_iAudioChannel = -1;
    for (int n = 0; n < m_iChannelCount; ++n)
        if (mask & (1 << n)) {
            m_iAudioChannel = n;
            break;
        }
}

// Stops the output on this side only; SelectAudioChannels with a mask of 0 tells the device.
void WidgetTabSearch::StopAudioOutput()
{
    m_iAudioChannel = -1;
    if (m_pAudioOutputMgr)
        m_pAudioOutputMgr->stop();
}

void WidgetTabSearch::on_actionAudioControl_triggered()
{
    ToggleTileAudio(255);
}

// ---- closing ----

void WidgetTabSearch::CloseSearch(unsigned short wDeviceID)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    // Pause goes out before the disconnect, while the connection still takes requests. The login
    // bits stay set and the controls locked until OnVodDisconnectedEvent reports the end.
    if (IsLoggedIn() && Client()) {
        m_iPlayControl = SearchPlayRules::kPause;
        m_pClientMgr->RequestVodPlayControl(wDeviceID, Client(), SearchPlayRules::kPause);
        m_pClientMgr->DisconnectToServerVod(wDeviceID, Client());
    }
    m_iAudioChannel = -1;
}

// A window closed before its login came gives its connection up: the login and the days would otherwise still come
// and ask for a date in a closed window, which would also hold the program's end until someone answered.
void WidgetTabSearch::GiveUpConnecting()
{
    // Stopped even when logged in, or a waiting retry could connect again after the window has
    // closed.
    m_connectTimer.stop();
    if (IsLoggedIn() || !Client())
        return;
    CloseWaitDialog();
    ReleaseClient();
}

// Callers must have checked that there is a client. The id and the pointer are kept in locals
// because the members change before the queued deletion runs.
void WidgetTabSearch::ReleaseClient()
{
    QClientSocket *client = Client();
    const unsigned short wDeviceID = m_stDeviceInfo.wDeviceID;
    // Cleared before the disconnect: if that reports its end at once, OnVodDisconnectedEvent finds
    // no client and returns instead of running the teardown twice.
    m_stDeviceInfo.pNetworkHandle = nullptr;
    m_pClientMgr->DisconnectToServerVod(wDeviceID, client);
    // The caller may run inside one of the client's own signals (its disconnect, or a box it opened that the close
    // came through): the client is deleted once that has returned.
    QMetaObject::invokeMethod(
        this, [this, wDeviceID, client] { m_pClientMgr->DeleteDeviceHandle(wDeviceID, client, this); },
        Qt::QueuedConnection);
}

void WidgetTabSearch::on_pushButton_DisconnectSearch_clicked()
{
    CloseSearch(m_stDeviceInfo.wDeviceID);
}

// Takes all the device's cameras off their tiles, then hands the cleaned map to the screen and
// resets the play speed and state. Each tile is looked up before its map entry is overwritten.
void WidgetTabSearch::UnmapDevice(unsigned short wDeviceID)
{
    if (wDeviceID < ScreenTabDescription::kDevices) {
        for (int n = 0; n < ScreenTabDescription::kCameras; ++n) {
            const int tile = m_stLiveTabInfo.TileOf(wDeviceID, n);
            if (tile == ScreenTabDescription::kNoTile)
                continue;
            ResetTileEntry(tile);
            m_stLiveTabInfo.Map(wDeviceID, n, ScreenTabDescription::kNoTile);
        }
    }
    ClearSearchDate();
    m_pDrawScreen->ReInitializeScreen(m_stLiveTabInfo);
    m_iPlaySpeed = SearchPlayRules::kNormalSpeed;
    m_iPlayState = 0;
}

// The one place where a logged-in connection is fully taken down, whether it was closed here or by
// the device. Once the handle is cleared, a repeated event is ignored.
void WidgetTabSearch::OnVodDisconnectedEvent(unsigned short wDeviceID)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID || !Client())
        return;
    CloseWaitDialog();
    if (m_iAudioChannel != -1) {
        const int playing = m_pDrawScreen->GetAudioPlayingTile();
        StopAudioOutput();
        SelectAudioChannels(wDeviceID, 0);
        m_pDrawScreen->SetTileAudioPlaying(playing, false);
        m_iAudioChannel = -1;
        m_pBtnAudioControlSearch->setChecked(false);
    }
    // The order matters: unmapping and releasing both need the device id, so it is zeroed only
    // after them. Clearing the login bits lets a waiting connect slot go ahead.
    UnmapDevice(wDeviceID);
    ReleaseClient();
    SetLoggedIn(false);
    m_stDeviceInfo.wDeviceID = 0;
    ResetControls();
}

void WidgetTabSearch::OnVodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID)
        return;
    CloseWaitDialog();
    const QString device = TextField::Get(m_stDeviceInfo.szDeviceName, sizeof m_stDeviceInfo.szDeviceName);
    qCDebug(lcSearch) << "OnVodSocketErrorEvent " << device;
    // The client's own error text goes before the socket's; if both are empty no box appears.
    const QString error = !strClientError.isEmpty() ? strClientError : strSocketError;
    if (!error.isEmpty())
        ShowMessage(tr("%1 : \"%2\" error occurred.").arg(device, error), this);
    // Tested after the box, whose event loop may already have handled the disconnect and cleared
    // the login.
    if (IsLoggedIn())
        CloseSearch(wDeviceID);
}

void WidgetTabSearch::OnVodCompleteBackup(unsigned short)
{
    qCDebug(lcSearch) << "OnVodCompleteBackup";
}

// The state with no connection: only the device list and Connect can be used.
// OnVodReceiveDataNotifyRecDates does the reverse once the days have arrived.
void WidgetTabSearch::ResetControls()
{
    m_bDaysReceived = false;
    m_form->label_Status->setText(SearchPlayRules::StateText(SearchPlayRules::kPause));
    m_form->pushButton_Calendar->setEnabled(false);
    m_form->pushButton_DisconnectSearch->setEnabled(false);
    m_form->pushButton_ConnectSearch->setEnabled(true);
    m_form->comboBox_SearchList->setEnabled(true);
    for (QPushButton *b : m_apPushButtonPlay)
        b->setEnabled(false);
}

// ---- dialogs ----

void WidgetTabSearch::ShowWaitDialog()
{
    // At most one wait dialog exists. It is shown without blocking, so replies keep arriving and
    // can close it.
    CloseWaitDialog();
    m_pDialogWait = new DialogWait(this);
    m_pDialogWait->show();
}

void WidgetTabSearch::CloseWaitDialog()
{
    if (m_pDialogWait) {
        m_pDialogWait->hide();
        // Deleting the dialog empties the guarded pointer, so a second call finds nothing to do.
        delete m_pDialogWait.data();
    }
}

// Blocks until the box is answered, but events go on being handled meanwhile. Callers must check
// the connection again afterwards.
void WidgetTabSearch::ShowMessage(const QString &text, QWidget *parent)
{
    DialogMessageBox box(parent);
    box.SetMessage(text);
    box.exec();
}

// ---- window frame ----

void WidgetTabSearch::sl_Minimize() { showMinimized(); }

void WidgetTabSearch::sl_Max()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    // Exactly one of the two buttons is visible, according to the state the window has now.
    // Restore uses the same toggle.
    m_form->pushButton_Max->setVisible(!isMaximized());
    m_form->pushButton_Restore->setVisible(isMaximized());
}

void WidgetTabSearch::sl_Restore() { sl_Max(); }

void WidgetTabSearch::sl_Exit()
{
    // The two calls cover the two cases: this one ends a connection still waiting for its login,
    // the next one a logged-in search. The window is only hidden, so it can be shown again.
    GiveUpConnecting();
    CloseSearch(m_stDeviceInfo.wDeviceID);
    hide();
}

void WidgetTabSearch::closeEvent(QCloseEvent *event)
{
    // Same pair as in sl_Exit, for a close that comes from the window system.
    GiveUpConnecting();
    CloseSearch(m_stDeviceInfo.wDeviceID);
    QWidget::closeEvent(event);
}

void WidgetTabSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateScreenDrawRect();
    m_bShown = true;
}

void WidgetTabSearch::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_bShown = false;
}

void WidgetTabSearch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The form renews its own texts; the tool tips below were set in the constructor and have to
    // be renewed here.
    m_form->retranslate(this);
    m_pBtnAudioControlSearch->setToolTip(tr("Audio Control"));
    m_pBtnImageSaveSearch->setToolTip(tr("Save Image"));
    // Built anew from the play state and speed, as the old text is in the former language.
    m_form->label_Status->setText(SearchPlayRules::StatusText(m_iPlayState, m_iPlaySpeed));
}

QString WidgetTabSearch::StatusText() const
{
    return m_form->label_Status->text();
}

QString WidgetTabSearch::DateText() const
{
    return m_form->lineEdit_CalendarDate->text();
}

void WidgetTabSearch::sl_RequestTabMappingCamera(unsigned short, int, int)
{
    // A drop on the search screen changes nothing: the screen always shows channel n on tile n.
}

void WidgetTabSearch::sl_RequestTabMappingDevice(unsigned short, int) {}
