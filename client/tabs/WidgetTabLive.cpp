/*
 * Builds a live page in one of three kinds, a tile screen beside a column of buttons, and stands
 * between that screen and the rest of the program. Calls for tiles go straight down to the screen,
 * while the screen's events come back queued and leave as signals that carry the page. The camera
 * mapping lives in m_live, and other code reads it through an immutable snapshot, so a change to
 * m_live counts only after Publish. Two single-shot timers drive the context menu and the
 * automatic walk through the pages, and the live right gates the sequence, the right click and
 * nearly all screen events.
 */
#include "client/tabs/WidgetTabLive.h"

#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/ScreenLayout.h"
#include "client/tabs/LiveScreenDescription.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

WidgetTabLive::WidgetTabLive(QWidget *parent)
    : WidgetTabLive(Kind::Multi, parent)
{
}

// The kind decides which buttons, signals and texts the page gets. It is fixed here because later
// methods rely on what was built, such as the number of layout buttons and whether a sequence
// button exists.
WidgetTabLive::WidgetTabLive(Kind kind, QWidget *parent)
    : VMTabPage(parent)
    , m_kind(kind)
{
    m_live.clearMapping();
    m_live.Layout = ScreenLayout::kLayout8x8;
    setObjectName(kind == Kind::Multi    ? QStringLiteral("WidgetTabLive")
                  : kind == Kind::Single ? QStringLiteral("WidgetTabLiveSingle")
                                         : QStringLiteral("WidgetTabEventView"));
    resize(kind == Kind::Event ? QSize(897, 587) : QSize(832, 593));
    if (kind != Kind::Event) {
        QFont f = font();
        f.setFamily(QStringLiteral("Verdana"));
        setFont(f);
    }
    setAutoFillBackground(false);

    m_layoutPage = new QHBoxLayout(this);
    m_layoutPage->setObjectName(QStringLiteral("horizontalLayout"));
    m_layoutPage->setSpacing(kind == Kind::Event ? 1 : 0);
    m_layoutPage->setContentsMargins(1, 1, 1, 1);
    m_layoutScreen = new QVBoxLayout();
    m_layoutScreen->setObjectName(QStringLiteral("verticalLayout_Screen"));
    m_layoutScreen->setContentsMargins(2, 2, 2, 2);
    m_layoutScreen->setSpacing(6);
    m_layoutButtons = new QVBoxLayout();
    m_layoutButtons->setObjectName(QStringLiteral("verticalLayout_Layout"));
    m_layoutButtons->setContentsMargins(5, 2, 5, 2);
    m_layoutButtons->setSpacing(6);
    m_layoutPage->addLayout(m_layoutScreen);
    m_layoutPage->addLayout(m_layoutButtons);

    m_screen = new QDrawScreen(this);
    m_screen->setObjectName(QStringLiteral("ScreenWidget"));
    m_screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layoutScreen->addWidget(m_screen, 0);

    // The index of a button is also its layout number, which sl_ChangeLayout relies on. Index 2
    // gets the name m_pBtnLayout3X3, as both %1 marks take the same value, and index 6 is named
    // apart because it stands for 8X8.
    m_layoutButtonCount = kind == Kind::Single ? 4 : 7;
    for (int i = 0; i < m_layoutButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(i < 6 ? QStringLiteral("m_pBtnLayout%1X%1").arg(i + 1) : QStringLiteral("m_pBtnLayout8X8"));
        connect(b, &QToolButton::clicked, this, &WidgetTabLive::sl_ChangeLayout);
        m_layoutButtons->addWidget(b);
        m_btnLayout[i] = b;
    }
    m_pBtnFullScreen = new QToolButton(this);
    m_pBtnFullScreen->setObjectName(QStringLiteral("m_pBtnFullScreen"));
    m_layoutButtons->addWidget(m_pBtnFullScreen);
    connect(m_pBtnFullScreen, &QToolButton::clicked, this, &VMTabPage::sig_FullScreenButtonClicked);
    // The event view gets no sequence button, so code shared by the kinds must test the pointer
    // before using it.
    if (kind != Kind::Event) {
        m_pBtnSequence = new QToolButton(this);
        m_pBtnSequence->setObjectName(QStringLiteral("m_pBtnSequence"));
        m_pBtnSequence->setCheckable(true);
        m_layoutButtons->addWidget(m_pBtnSequence);
        connect(m_pBtnSequence, &QToolButton::clicked, this, &VMTabPage::sig_SequenceButtonClicked);
    }
    // The expanding spacer takes up the spare height, which keeps the buttons together at the top
    // of the column.
    m_layoutButtons->addItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_actionRename = new QAction(this);
    m_actionRename->setObjectName(QStringLiteral("actionRename"));
    m_actionInitializeTab = new QAction(this);
    m_actionInitializeTab->setObjectName(QStringLiteral("actionInitialize_Tab"));
    m_actionConnect = new QAction(this);
    m_actionConnect->setObjectName(QStringLiteral("actionConnect"));
    m_actionDisconnect = new QAction(this);
    m_actionDisconnect->setObjectName(QStringLiteral("actionDisconnect"));
    connect(m_actionRename, &QAction::triggered, this, [this] { emit sig_RequestTabNameChange(this); });
    connect(m_actionInitializeTab, &QAction::triggered, this, [this] { emit sig_RequestInitTab(this); });
    // The kind is tested when the action fires, and the event view reports through different
    // signals than the two live kinds. A receiver has to connect to the pair that fits the page.
    connect(m_actionConnect, &QAction::triggered, this, [this] {
        if (m_kind == Kind::Event)
            emit sig_RequestTabConnect(this);
        else
            emit sig_LiveRequestTabConnect(this);
    });
    connect(m_actionDisconnect, &QAction::triggered, this, [this] {
        if (m_kind == Kind::Event)
            emit sig_RequestTabDisconnect(this);
        else
            emit sig_LiveRequestTabDisconnect(this);
    });
    RetranslateUi();

    // Queued delivery runs these slots from the event loop, after the screen's own handler has
    // returned. A receiver can then change the layout or mapping without doing so in the middle of
    // the screen's code.
    const auto Q = Qt::QueuedConnection;
    connect(m_screen, &QDrawScreen::sig_ScreenEvent, this, &WidgetTabLive::sl_ScreenEvent, Q);
    connect(m_screen, &QDrawScreen::sig_RequestTabMappingCamera, this, &WidgetTabLive::sl_RequestTabMappingCamera, Q);
    if (kind != Kind::Event)
        connect(m_screen, &QDrawScreen::sig_RequestTabMappingDevice, this, &WidgetTabLive::sl_RequestTabMappingDevice,
                Q);
    // Starting a running timer begins its wait again, so several menu requests within 100 ms open
    // a single menu.
    m_menuTimer.setSingleShot(true);
    m_menuTimer.setInterval(100);
    connect(&m_menuTimer, &QTimer::timeout, this, &WidgetTabLive::sl_CreateContextManu, Q);
    // Each tick is armed by hand: sl_SequenceTimeOut starts the timer again only while the
    // sequence is on.
    m_sequenceTimer.setSingleShot(true);
    m_sequenceTimer.setInterval(1000);
    connect(&m_sequenceTimer, &QTimer::timeout, this, &WidgetTabLive::sl_SequenceTimeOut, Q);
    // Gives GetLiveTabInfo a record with a cleared mapping to return before InitializeTab has been
    // called.
    Publish();
}

// Called by the constructor once the actions exist, and again on a language change for the kinds
// other than the event view. The same action reads "Unmap All" on live pages and "Initialize Tab"
// on the event view.
void WidgetTabLive::RetranslateUi()
{
    setWindowTitle(m_kind == Kind::Event ? tr("Form") : tr("Live"));
    m_actionRename->setText(tr("Rename"));
    m_actionConnect->setText(tr("Connect"));
    m_actionDisconnect->setText(tr("Disconnect"));
    if (m_kind == Kind::Event) {
        m_actionInitializeTab->setText(tr("Initialize Tab"));
        m_actionInitializeTab->setToolTip(tr("Initialize Tab"));
        m_actionRename->setToolTip(tr("Rename"));
        m_actionConnect->setToolTip(tr("Connect"));
        m_actionDisconnect->setToolTip(tr("Disconnect"));
    } else {
        m_actionInitializeTab->setText(tr("Unmap All"));
        m_actionInitializeTab->setToolTip(tr("Unmap All"));
    }
}

void WidgetTabLive::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_kind != Kind::Event)
        RetranslateUi();
    VMTabPage::changeEvent(event);
}

// Must follow every change to m_live, or readers keep seeing the old mapping. The copy is made
// before the lock is taken, so the lock covers just the pointer swap. As next is declared before
// the guard, the old snapshot is released after the lock is given up.
void WidgetTabLive::Publish()
{
    auto next = std::make_shared<const settings::VMTabInfoLive>(m_live);
    const std::lock_guard lock(m_snapshotLock);
    m_snapshot.swap(next);
}

// The caller shares ownership, so its record stays alive and unchanged even if Publish replaces it
// meanwhile. A caller that needs consistent values should read them all from one returned pointer.
std::shared_ptr<const settings::VMTabInfoLive> WidgetTabLive::GetLiveTabInfo() const
{
    const std::lock_guard lock(m_snapshotLock);
    return m_snapshot;
}

// Returns null for a number without a button, for example layout 4 on the single view, which has
// buttons 0 to 3.
QToolButton *WidgetTabLive::LayoutButton(int layout) const
{
    return layout >= 0 && layout < m_layoutButtonCount ? m_btnLayout[layout] : nullptr;
}

void WidgetTabLive::InitializeTab(const QString &name, const settings::VMTabInfoLive &live, int width, int height)
{
    m_name = name;
    m_live = live;
    // Published before the screen is set up, so whatever reads the snapshot during that work finds
    // the new mapping.
    Publish();
    m_screen->InitializeScreen(name, DescribeLiveTab(live), width, height);
    if (m_pBtnSequence && m_screen->GetLayout() == LargestLayout())
        m_pBtnSequence->setEnabled(false);
}

// Unlike InitializeTab, this hands the screen only the new description, without a name or size,
// and leaves the sequence button as it is.
void WidgetTabLive::ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live)
{
    m_name = name;
    m_live = live;
    Publish();
    m_screen->ReInitializeScreen(DescribeLiveTab(live));
}

void WidgetTabLive::ChangeLayout(int layout, bool keep, int page)
{
    if (m_pBtnSequence)
        m_pBtnSequence->setEnabled(layout != LargestLayout());
    // A layout set from outside ends a running sequence. SwitchLayout therefore calls the screen
    // directly: going through this method would stop the sequence at its own first step.
    if (m_sequence)
        ToggleSequence();
    m_screen->ChangeLayout(layout, keep, page);
}

bool WidgetTabLive::PageHasMappedTile(int layout, int page) const
{
    const int perPage = ScreenLayout::TilesPerPage(layout);
    // The second limit cuts a last page that is not full. With 9 tiles a page, page 7 would cover
    // tiles 63 to 71, but only 63 exists.
    for (int t = page * perPage; t < (page + 1) * perPage && t < settings::kMaxTiles; ++t)
        if (m_live.isMapped(t))
            return true;
    return false;
}

// Serves both the layout buttons and the sequence. A different layout opens on the page of the
// selected tile, the current layout chosen again moves to the next page, and a sequence step looks
// for the next page with a camera.
void WidgetTabLive::SwitchLayout(int layout, bool sequenceStep)
{
    if (!ScreenLayout::IsValid(layout))
        return;
    if (m_screen->GetLayout() != layout) {
        m_screen->ChangeLayout(layout, true, m_screen->GetSelectedTilePage(layout));
    } else if (!sequenceStep) {
        m_screen->ChangeLayout(layout, true, m_screen->GetNextPage(PagingTileCount()));
    } else {
        // The sequence walks the pages of the whole 64-tile numbering and skips those without a camera.
        const int perPage = ScreenLayout::TilesPerPage(layout);
        // Rounds up so that a partly filled last page counts: 64 tiles at 9 a page give 72 / 9 = 8
        // pages, at 16 a page 79 / 16 = 4.
        const int pages = (settings::kMaxTiles + perPage - 1) / perPage;
        int candidate = m_screen->GetNextPage(PagingTileCount());
        // The number of tries is limited to the number of pages, so the search ends even when no
        // tile is mapped; the screen then stays on its page.
        for (int tried = 0; tried < pages; ++tried) {
            if (PageHasMappedTile(layout, candidate)) {
                m_screen->ChangeLayout(layout, true, candidate);
                break;
            }
            // Wraps to the first page after the last: with 8 pages, 7 is followed by 0.
            candidate = (candidate + 1) % pages;
        }
    }
    if (m_pBtnSequence)
        m_pBtnSequence->setEnabled(layout != LargestLayout());
}

// Finds the button through sender(), so it works only as a slot of the layout buttons; a direct
// call would match none of them.
void WidgetTabLive::sl_ChangeLayout()
{
    for (int i = 0; i < m_layoutButtonCount; ++i)
        if (sender() == m_btnLayout[i])
            SwitchLayout(i, false);
}

void WidgetTabLive::SetLayoutButtonsEnabled(bool on)
{
    for (int i = 0; i < m_layoutButtonCount; ++i)
        m_btnLayout[i]->setEnabled(on);
}

// Does nothing without the live right or a sequence button. While the sequence runs the layout
// buttons are disabled, so the user has to stop it before choosing a layout.
void WidgetTabLive::ToggleSequence()
{
    if (!m_liveRight || !m_pBtnSequence)
        return;
    m_sequence = !m_sequence;
    SetLayoutButtonsEnabled(!m_sequence);
    m_sequenceElapsed = 0;
    m_pBtnSequence->setText(QString());
    // Switching off does not stop the timer. The tick still pending finds m_sequence false, clears
    // the text and does not arm another.
    if (m_sequence)
        m_sequenceTimer.start();
    // The button is checkable and changes its own mark when clicked, so the mark is set from
    // m_sequence to keep the two in step when the call comes from elsewhere, such as ChangeLayout.
    m_pBtnSequence->setChecked(m_sequence);
}

void WidgetTabLive::sl_SequenceTimeOut()
{
    if (!m_pBtnSequence)
        return;
    if (!m_sequence) {
        m_pBtnSequence->setText(QString());
        return;
    }
    // With a period of 5 seconds the button counts 4, 3, 2, 1; the fifth tick turns the page,
    // resets the count and shows 5.
    if (++m_sequenceElapsed >= m_sequenceSeconds) {
        SwitchLayout(m_screen->GetLayout(), true);
        m_sequenceElapsed = 0;
    }
    m_pBtnSequence->setText(QStringLiteral("%1").arg(m_sequenceSeconds - m_sequenceElapsed));
    m_sequenceTimer.start();
}

void WidgetTabLive::SetLiveAuthority(bool on)
{
    VMTabPage::SetLiveAuthority(on);
    // Stored for the event view too, since the screen events and the right click depend on it
    // there as well; only the button changes below are skipped.
    m_liveRight = on;
    if (m_kind == Kind::Event)
        return;
    SetLayoutButtonsEnabled(on);
    m_pBtnFullScreen->setEnabled(on);
}

void WidgetTabLive::SetRecordDataAuthority(bool on)
{
    VMTabPage::SetRecordDataAuthority(on);
    // Both conditions are needed here: the right alone does not enable the button while the
    // largest layout is shown.
    if (m_pBtnSequence)
        m_pBtnSequence->setEnabled(on && m_screen->GetLayout() != LargestLayout());
}

void WidgetTabLive::sl_ScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3)
{
    // A resize is reported even without the live right, whereas other screen events are dropped.
    if (iEventType == SME_SCREEN_RESIZE || m_liveRight)
        emit sig_ScreenEventResult(this, iEventType, iValue1, iValue2, iValue3);
}

void WidgetTabLive::sl_RequestTabMappingDevice(unsigned short wDeviceID, int iMappingCameo)
{
    emit sig_RequestTabMappingDevice(this, wDeviceID, iMappingCameo);
}

// The connection to this slot dispatches virtually, so the event view's empty override makes it
// ignore such requests from its screen and keep control of its own placements.
void WidgetTabLive::sl_RequestTabMappingCamera(unsigned short wDeviceID, int iCamera, int iMappingCameo)
{
    emit sig_RequestTabMappingCamera(this, wDeviceID, iCamera, iMappingCameo);
}

void WidgetTabLive::sl_RightButtonClick()
{
    if (m_liveRight)
        emit sig_RightButtonClicked(this);
}

// Only starts the delay; the menu opens from sl_CreateContextManu when the timer fires.
void WidgetTabLive::RequestContextMenu()
{
    m_menuTimer.start();
}

// The actions belong to the page and the menu merely shows them, so they survive when the caller
// destroys the menu. The single view offers Rename alone, and the event view leaves out the action
// that clears the tab.
std::unique_ptr<QMenu> WidgetTabLive::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    if (m_kind == Kind::Single) {
        menu->addAction(m_actionRename);
        return menu;
    }
    menu->addAction(m_actionConnect);
    menu->addAction(m_actionDisconnect);
    menu->addSeparator();
    menu->addAction(m_actionRename);
    if (m_kind == Kind::Multi)
        menu->addAction(m_actionInitializeTab);
    return menu;
}

void WidgetTabLive::sl_CreateContextManu()
{
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    // Blocks in its own event loop until the menu closes, so other events of the page can be
    // handled meanwhile. The menu is destroyed on return.
    menu->exec(QCursor::pos());
}

void WidgetTabLive::SetFullScreen(bool on, int type)
{
    if (m_kind == Kind::Event)
        return;
    const int m = on ? 0 : 2;
    m_layoutPage->setContentsMargins(on ? 0 : 1, on ? 0 : 1, on ? 0 : 1, on ? 0 : 1);
    m_layoutPage->setSpacing(0);
    m_layoutScreen->setContentsMargins(m, m, m, m);
    m_layoutScreen->setSpacing(on ? 0 : 6);
    m_layoutButtons->setContentsMargins(on ? 0 : 5, on ? 0 : 2, on ? 0 : 5, on ? 0 : 2);
    m_layoutButtons->setSpacing(on ? 0 : 6);
    const bool hide = on && type == 0;
    // Full screen with a nonzero type only removes the margins and leaves the buttons' visibility
    // unchanged. Past this point hide equals on, so leaving full screen shows the buttons again
    // whatever the type.
    if (on && type != 0)
        return;
    for (int i = 0; i < m_layoutButtonCount; ++i)
        m_btnLayout[i]->setVisible(!hide);
    m_pBtnFullScreen->setVisible(!hide);
    // The single view keeps its sequence button in full screen.
    if (m_pBtnSequence && m_kind == Kind::Multi)
        m_pBtnSequence->setVisible(!hide);
}

// Passes the status to the screen as marks on the tiles. The event view overrides this and uses
// the channel mask to place cameras instead.
void WidgetTabLive::SetMotionStatus(quint16 device, const MOTION_STATUS_HEADER &h)
{
    m_screen->SetMotionStatus(device, int(h.dwStatusKind), int(h.dwChannelMask));
}

void WidgetTabLive::SetVideoLossStatus(quint16 device, const VIDEOLOSS_STATUS_HEADER &h)
{
    m_screen->SetVideoLossStatus(device, int(h.dwStatusKind), int(h.dwChannelMask));
}

// ---- Tile forwarders ----

void WidgetTabLive::SetTileImage(int layout, int tile, int width, int height, const uchar *rgb32, int srcWidth,
                                 int srcHeight, int sec, int msec, bool localTime)
{
    // The image type is fixed, so callers must deliver RGB32 data. The event view calls this first
    // and then notes the picture's time.
    m_screen->SetTileImage(layout, tile, QDrawScreen::kImageRgb32, width, height, 0, rgb32, srcWidth, srcHeight, sec,
                           msec, localTime);
}

// This and the forwarders below act on the screen alone. They do not touch m_live, so none of them
// needs Publish.
void WidgetTabLive::ClearTileImage(int tile) { m_screen->ClearTileImage(tile); }
void WidgetTabLive::ClearAllTileImages() { m_screen->ClearAllTileImages(); }
void WidgetTabLive::InitializeTile(int tile) { m_screen->InitializeTile(tile); }
void WidgetTabLive::SetTileColor(int tile, int r, int g, int b) { m_screen->SetTileColor(tile, r, g, b); }
void WidgetTabLive::SetTileDeviceName(int tile, const QString &name) { m_screen->SetTileDeviceName(tile, name); }
void WidgetTabLive::SetTileCameraName(int tile, const QString &name) { m_screen->SetTileCameraName(tile, name); }
void WidgetTabLive::SetTileMotion(int tile, bool on) { m_screen->SetTileMotion(tile, on); }
void WidgetTabLive::SetTileVideoLoss(int tile, bool on) { m_screen->SetTileVideoLoss(tile, on); }
void WidgetTabLive::SetTileDualStream(int tile, bool on) { m_screen->SetTileDualStream(tile, on); }
void WidgetTabLive::SetTilePTZ(int tile, bool on) { m_screen->SetTilePTZ(tile, on); }
void WidgetTabLive::SetTileAudio(int tile, bool on) { m_screen->SetTileAudio(tile, on); }
void WidgetTabLive::SetTileAudioPlaying(int tile, bool on) { m_screen->SetTileAudioPlaying(tile, on); }
void WidgetTabLive::SetTileAviRecording(int tile, bool on) { m_screen->SetTileAviRecording(tile, on); }
void WidgetTabLive::SetTileFreeze(int tile, bool on, const uchar *rgb24, int width, int height)
{
    // The cast changes only the pointer type for the screen's parameter; the bytes are passed on
    // as they are.
    m_screen->SetTileFreeze(tile, on, reinterpret_cast<const char *>(rgb24), width, height);
}
bool WidgetTabLive::IsTilePTZ(int tile) const { return m_screen->Model().IsTilePTZ(tile); }
bool WidgetTabLive::IsTileFrozen(int tile) const { return m_screen->IsTileFrozen(tile); }
int WidgetTabLive::GetAudioPlayingTile() const { return m_screen->GetAudioPlayingTile(); }
QRect WidgetTabLive::GetTileRect(int tile) const { return m_screen->GetTileRect(tile); }
QImage WidgetTabLive::GetTileImage(int tile) const { return m_screen->GetTileImage(tile); }
// Asks the screen, because ChangeLayout and SwitchLayout do not write the new layout back to
// m_live.
int WidgetTabLive::GetLayout() const { return m_screen->GetLayout(); }
int WidgetTabLive::GetPrevLayout() const { return m_screen->GetPrevLayout(); }
int WidgetTabLive::GetPageFirstTile() const { return m_screen->GetPageFirstTile(); }
int WidgetTabLive::GetSelectedTile() const { return m_screen->GetSelectedTile(); }
int WidgetTabLive::GetSelectedTilePage(int layout) const { return m_screen->GetSelectedTilePage(layout); }
int WidgetTabLive::GetZoomMode() const { return m_screen->GetZoomMode(); }
void WidgetTabLive::SetZoomMode(int factor) { m_screen->SetZoomMode(factor); }
bool WidgetTabLive::IsPTZMode() const { return m_screen->IsPTZMode(); }
void WidgetTabLive::SetPTZMode(bool on) { m_screen->SetPTZMode(on); }
void WidgetTabLive::SetDisplayDeviceTitle(bool on) { m_screen->SetDisplayDeviceTitle(on); }
void WidgetTabLive::SetDisplayCameraTitle(bool on) { m_screen->SetDisplayCameraTitle(on); }
void WidgetTabLive::SetDisplayCameraStatus(bool on) { m_screen->SetDisplayCameraStatus(on); }
void WidgetTabLive::SetDisplayTime(bool on) { m_screen->SetDisplayTime(on); }
void WidgetTabLive::SetOSDFontSize(int size) { m_screen->SetOSDFontSize(size); }
void WidgetTabLive::SetDateTimeFormat(const QString &format) { m_screen->SetDateTimeFormat(format); }
