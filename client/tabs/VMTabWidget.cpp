/*
 * Shows the tab pages and keeps one entry for each in m_entries, in record order with the "+"
 * entry last. A page's signal reaches a slot here, Find turns the page into its entry index, and
 * the container emits its own signal with that index. The owner of the records answers through
 * calls such as AddTabWidget, ModeChangeTabWidget and DeleteTabWidget, which change the pages.
 * Entry indexes and tab positions are different numbers: a floating E-map keeps its entry but has
 * no tab. Edits, renames, mode changes and deletions do nothing before InitializeTabs has run.
 */
#include "client/tabs/VMTabWidget.h"

#include "client/logs/DialogMessageBox.h"
#include "client/screen/ScreenIcons.h"
#include "client/settings/FixedText.h"
#include "client/tabs/DialogTabAdd.h"
#include "client/tabs/DialogTabRename.h"
#include "client/tabs/TabsLog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace settings;

namespace {

const char *const kIconLive = "TabIconLive.png";
const char *const kIconSingle = "TabIconLiveSingle.png";
const char *const kIconEvent = "TabIconEvent.png";
// Shown in turn with the plain event icon by sl_CheckEvent while events are active.
const char *const kIconEventBlink = "TabIconEvent_E.png";
const char *const kIconEmap = "TabIconEmap.png";
const char *const kIconEmapBlink = "TabIconEmap_E.png";
const char *const kIconBackup = "TabIconBackup.png";

// Indexes m_rights. LiveRight and BackupRight are spelled out because Live and Backup are already
// the page-kind flags that Find takes.
enum Right { Setup, LiveRight, Search, RemoteSetup, BackupRight, RecordData };

} // namespace

QString VMTabPageEntry::NameText() const
{
    return QString::fromUtf8(fixedText(Name));
}

VMTabWidget::VMTabWidget(QWidget *parent)
    : QTabWidget(parent)
    , m_folder(ScreenIcons::ApplicationFolder())
{
    TabRecords::RegisterMetaTypes();
    setMovable(true);
    connect(tabBar(), &QTabBar::tabMoved, this, &VMTabWidget::sl_TabMoved);
    // The "+" entry has to exist before any other: AddTabWidget inserts each later entry in front
    // of the last one. It is added before currentChanged is connected, so it raises no selection
    // change.
    VMTabInfo plus{};
    plus.Type = TAB_TYPE_ADD;
    AddTabWidget(plus);
    connect(this, &QTabWidget::currentChanged, this, &VMTabWidget::sl_CurrentChanged);
    setAutoFillBackground(false);
}

VMTabWidget::~VMTabWidget()
{
    // clear() changes the current tab, and the slot would then search entries that are being torn
    // down.
    disconnect(this, &QTabWidget::currentChanged, this, &VMTabWidget::sl_CurrentChanged);
    clear();
    // clear() takes the pages out of the tabs without deleting them, so they are deleted through
    // their entries. That also covers a floating E-map, which has no parent to delete it.
    for (auto &e : m_entries)
        delete e->Page();
    m_entries.clear();
}

QIcon VMTabWidget::Icon(const char *name) const
{
    // The two parts are joined without a separator, so m_folder has to end in one.
    return QIcon(QStringLiteral("%1%2").arg(m_folder, QStringLiteral("rc/images/Control/TabControl/")
                                                          + QLatin1String(name)));
}

VMTabPageEntry *VMTabWidget::Entry(int index) const
{
    // Answers null for an index out of range, -1 included, so callers can pass on a failed search
    // unchecked.
    return index >= 0 && index < int(m_entries.size()) ? m_entries[std::size_t(index)].get() : nullptr;
}

const VMTabPageEntry *VMTabWidget::GetTabPageEntry(int index) const
{
    return m_initialized ? Entry(index) : nullptr;
}

// Returns an entry index, not a tab position, and -1 when the page is of a kind outside the mask.
// The slots use the mask to ignore requests that make no sense for a page kind.
int VMTabWidget::Find(const QWidget *page, unsigned kinds) const
{
    // Without this check a null page would match the first entry, whose unused page pointers are
    // null too.
    if (!page)
        return -1;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const VMTabPageEntry &e = *m_entries[std::size_t(i)];
        if (((kinds & Live) && e.pWidgetTabLive == page) || ((kinds & Single) && e.pWidgetTabLiveSingle == page)
            || ((kinds & Event) && e.pWidgetTabEventView == page) || ((kinds & Emap) && e.pWidgetTabEmap == page)
            || ((kinds & Backup) && e.pWidgetTabBackup == page) || ((kinds & Plus) && e.pWidgetTabNew == page))
            return i;
    }
    return -1;
}

int VMTabWidget::EntryOfPage(const QWidget *page) const
{
    return Find(page, Live | Single | Event | Emap | Backup | Plus);
}

// Gives -1 for a floating page as well as for a bad index, since indexOf finds pages in the tab
// widget only.
int VMTabWidget::TabOfEntry(int index) const
{
    const VMTabPageEntry *e = Entry(index);
    return e ? indexOf(e->Page()) : -1;
}

int VMTabWidget::GetFloatingTab(int position) const
{
    if (position < 0 || position >= m_floating.size())
        return -1;
    // The list holds guarded pointers: a page that has been deleted reads as null here, and Find
    // answers -1 for it.
    return Find(m_floating[position].data(), Emap);
}

template <typename Fn>
void VMTabWidget::ForEachPage(Fn fn)
{
    for (auto &e : m_entries)
        fn(*e);
}

void VMTabWidget::InitializeTabs(const QList<VMTabInfo> &tabs, const QList<DEVICEINFO> *devices, int pageWidth,
                                 int pageHeight)
{
    // Stored before the loop because AddTabWidget hands them to the pages. The device list is kept
    // as a pointer, so it has to outlive its use here or be replaced through SetDeviceList.
    m_devices = devices;
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    for (const VMTabInfo &t : tabs)
        AddTabWidget(t);
    // Set after the loop, so that the selection changes caused by building the tabs are not
    // reported as the operator's.
    m_initialized = true;
    setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when tab 0 is already current. If it
    // did emit, m_lastTabIndex makes this second call return at once.
    sl_CurrentChanged(0);
}

// The box is modal: the calling operation waits until it is closed and then goes on with the empty
// name.
void VMTabWidget::NullNameMessage(const char *operation)
{
    const QString text = QStringLiteral("TabName is Null( %1 )").arg(QLatin1String(operation));
    qCDebug(lcTabs).noquote() << text;
    DialogMessageBox box(this);
    box.SetMessage(text);
    box.exec();
}

QPushButton *VMTabWidget::MakeDeleteButton(VMTabPage *page)
{
    auto *b = new QPushButton(this);
    b->setObjectName(QStringLiteral("pDeleteTabBtn"));
    b->setFixedSize(22, 22);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFocusPolicy(Qt::NoFocus);
    // A click goes through the page, whose sig_RightButtonClicked then reaches sl_RequestDeleteTab
    // with the page as argument; the button itself knows no index that could go stale.
    connect(b, &QPushButton::clicked, page, &VMTabPage::sl_RightButtonClick);
    return b;
}

void VMTabWidget::InsertBeforePlus(VMTabPage *page, const QString &text, const char *icon)
{
    // The "+" tab is last, so its own position is the place for a new tab: with 3 tabs the page
    // goes in at 2 and "+" moves to 3.
    const int at = std::max(0, count() - 1);
    insertTab(at, page, Icon(icon), text);
    tabBar()->setIconSize(QSize(25, 22));
}

// Builds the page for a record, puts it in a tab or a window of its own, gives it the current
// rights, connects it and files its entry. The early returns leave the container as it was,
// because the entry is still held by the local pointer and is freed with it.
void VMTabWidget::AddTabWidget(const VMTabInfo &info)
{
    const QString name = TabRecords::Name(info);
    auto entry = std::make_unique<VMTabPageEntry>();
    entry->Type = info.Type;
    // The entry's field is 64 bytes, so up to 63 bytes of name are kept beside the terminating
    // zero.
    setFixedText(entry->Name, TabRecords::Utf8Within(name, int(entry->Name.size()) - 1));
    VMTabPage *page = nullptr;
    QPushButton *deleteButton = nullptr;

    switch (info.Type) {
    case TAB_TYPE_MULTI_LIVE: {
        auto *p = new WidgetTabLive();
        p->InitializeTab(name, info.Live, m_pageWidth, m_pageHeight);
        entry->pWidgetTabLive = p;
        page = p;
        InsertBeforePlus(p, TabTextOf(name, info.IsDefaultTab ? 1 : 2), kIconLive);
        if (info.IsDefaultTab)
            tabBar()->setObjectName(QStringLiteral("MainLiveTab"));
        else
            deleteButton = MakeDeleteButton(p);
        break;
    }
    case TAB_TYPE_EMAP: {
        for (auto &e : m_entries) {
            if (e->pWidgetTabEmap)
                return; // one E-map only
        }
        auto *p = new WidgetTabEmap(this);
        p->CreateEmapCanvas(name, info.EMap);
        entry->pWidgetTabEmap = p;
        page = p;
        if (info.EMap.Floating == 0) {
            InsertBeforePlus(p, TabTextOf(name, 1), kIconEmap);
            deleteButton = MakeDeleteButton(p);
        } else {
            // Without a parent the page becomes a window of its own. It gets no tab and no delete
            // button, but its entry is filed below like the others.
            p->setParent(nullptr);
            p->SetFloatMode(info.EMap.Floating);
            p->show();
        }
        break;
    }
    case TAB_TYPE_BACKUP: {
        if (name.isEmpty())
            NullNameMessage("AddTabWidget");
        auto *p = new WidgetTabBackup(this);
        p->InitTabBackupWidget(name, QString::fromUtf8(fixedText(info.BackupFolder)), m_devices, m_pageWidth,
                               m_pageHeight);
        entry->pWidgetTabBackup = p;
        page = p;
        InsertBeforePlus(p, TabTextOf(name, 3), kIconBackup);
        break;
    }
    case TAB_TYPE_SINGLE_LIVE: {
        auto *p = new WidgetTabLiveSingle();
        p->InitializeTab(name, info.Live, m_pageWidth, m_pageHeight);
        entry->pWidgetTabLiveSingle = p;
        page = p;
        InsertBeforePlus(p, TabTextOf(name, 1), kIconSingle);
        deleteButton = MakeDeleteButton(p);
        break;
    }
    case TAB_TYPE_EVENT_VIEW: {
        auto *p = new WidgetTabEventView();
        p->InitializeTab(name, info.Live, m_devices, m_pageWidth, m_pageHeight);
        entry->pWidgetTabEventView = p;
        page = p;
        // The timer is made with the first event view and then stays; a later one finds it
        // running.
        if (!m_blinkTimer) {
            m_blinkTimer = new QTimer(this);
            connect(m_blinkTimer, &QTimer::timeout, this, &VMTabWidget::sl_CheckEvent);
            m_blinkTimer->start(kBlinkMs);
        }
        InsertBeforePlus(p, TabTextOf(name, 1), kIconEvent);
        deleteButton = MakeDeleteButton(p);
        break;
    }
    case TAB_TYPE_ADD: {
        auto *p = new WidgetTabNew(this);
        entry->pWidgetTabNew = p;
        p->SetSetupAuthority(m_rights[Setup]);
        // Appended and not inserted, and the case returns early, because the common steps at the
        // end count on a "+" entry being there already.
        addTab(p, QString());
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("pNewTabBtn"));
        b->setMaximumSize(20, 20);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, p, &VMTabPage::sl_RightButtonClick);
        tabBar()->setTabButton(count() - 1, QTabBar::RightSide, b);
        ConnectPage(p, info.Type, false);
        m_entries.push_back(std::move(entry));
        // Disabled, so that a click on the tab itself doesn't select the "+" page.
        setTabEnabled(count() - 1, false);
        return;
    }
    default:
        return; // the search window's record and unknown kinds have no page here
    }
    if (!page)
        return;

    if (info.Type != TAB_TYPE_ADD)
        page->setWindowTitle(name);
    // The rights calls reach only the pages that exist at that time, so a new page has to be given
    // the stored values here.
    static const Right order[6] = {Setup, LiveRight, Search, RemoteSetup, BackupRight, RecordData};
    for (Right r : order) {
        const bool on = m_rights[r];
        switch (r) {
        case Setup: page->SetSetupAuthority(on); break;
        case LiveRight: page->SetLiveAuthority(on); break;
        case Search: page->SetRemoteSearchAuthority(on); break;
        case RemoteSetup: page->SetRemoteSetupAuthority(on); break;
        case BackupRight: page->SetBackupAuthority(on); break;
        case RecordData:
            // Backup pages are left out here just as SetRecordDataAuthority leaves them out.
            if (info.Type != TAB_TYPE_BACKUP)
                page->SetRecordDataAuthority(on);
            break;
        }
    }
    if (deleteButton)
        tabBar()->setTabButton(indexOf(page), QTabBar::RightSide, deleteButton);
    ConnectPage(page, info.Type, info.IsDefaultTab != 0);

    // The entry goes in front of the "+" entry, which stays last.
    m_entries.insert(m_entries.end() - 1, std::move(entry));
    // Moves the selection off the "+" page. When the first page goes in at 0 and pushes a selected
    // "+" to 1, count() is 2 and the selection is set to 0.
    if (count() > 1 && currentIndex() == count() - 1)
        setCurrentIndex(count() - 2);
}

// Connects the signals that this page kind may use and leaves the others unconnected. A queued
// slot runs from the event loop after the page's own handler has returned; a direct one runs
// inside the page's call, so the page has to survive it.
void VMTabWidget::ConnectPage(VMTabPage *p, qint32 type, bool defaultTab)
{
    const auto Q = Qt::QueuedConnection;
    const auto D = Qt::DirectConnection;
    const bool live = type == TAB_TYPE_MULTI_LIVE;
    const bool single = type == TAB_TYPE_SINGLE_LIVE;
    const bool event = type == TAB_TYPE_EVENT_VIEW;
    if (live || single) {
        if (live)
            connect(p, &VMTabPage::sig_RequestInitTab, this, &VMTabWidget::sl_RequestInitTab, Q);
        connect(p, &VMTabPage::sig_LiveRequestTabConnect, this, &VMTabWidget::sl_LiveRequestTabConnect, Q);
        connect(p, &VMTabPage::sig_LiveRequestTabDisconnect, this, &VMTabWidget::sl_LiveRequestTabDisconnect, Q);
        connect(p, &VMTabPage::sig_SequenceButtonClicked, this, &VMTabWidget::sl_RequestTabSequence, Q);
        if (live) {
            connect(p, &VMTabPage::sig_RequestTabMappingCamera, this, &VMTabWidget::sl_RequestTabMappingCamera, D);
            connect(p, &VMTabPage::sig_RequestTabMappingDevice, this, &VMTabWidget::sl_RequestTabMappingDevice, D);
        }
        // The default tab's button request stays unconnected, so that page can't ask for its own
        // deletion.
        if (!defaultTab)
            connect(p, &VMTabPage::sig_RightButtonClicked, this, &VMTabWidget::sl_RequestDeleteTab, D);
    }
    if (live || single || event) {
        connect(p, &VMTabPage::sig_RequestTabNameChange, this, &VMTabWidget::sl_RequestTabNameChange, Q);
        connect(p, &VMTabPage::sig_ScreenEventResult, this, &VMTabWidget::sl_RequestTabScreenEvent, Q);
        connect(p, &VMTabPage::sig_FullScreenButtonClicked, this, &VMTabWidget::sl_RequestTabFullScreenPage, Q);
    }
    if (event) {
        connect(p, &VMTabPage::sig_RightButtonClicked, this, &VMTabWidget::sl_RequestDeleteTab, D);
        connect(p, &VMTabPage::sig_RequestTabConnect, this, &VMTabWidget::sl_EventViewRequestTabConnect, Q);
        connect(p, &VMTabPage::sig_RequestTabDisconnect, this, &VMTabWidget::sl_EventViewRequestTabDisconnect, Q);
        connect(p, &VMTabPage::sig_RequestTabMappingCamera, this, &VMTabWidget::sl_RequestTabMappingCamera, D);
        connect(p, &VMTabPage::sig_RequestTabUnMappingCamera, this, &VMTabWidget::sl_RequestTabUnMappingCamera, D);
    }
    if (type == TAB_TYPE_EMAP) {
        connect(p, &VMTabPage::sig_RequestInitTab, this, &VMTabWidget::sl_RequestInitTab, D);
        connect(p, &VMTabPage::sig_RightButtonClicked, this, &VMTabWidget::sl_RequestDeleteTab, D);
        connect(p, &VMTabPage::sig_RequestTabNameChange, this, &VMTabWidget::sl_RequestTabNameChange, Q);
        connect(p, &VMTabPage::sig_EmapRequestTabConnect, this, &VMTabWidget::sl_EmapRequestTabConnect, Q);
        connect(p, &VMTabPage::sig_EmapRequestTabDisconnect, this, &VMTabWidget::sl_EmapRequestTabDisconnect, Q);
        connect(p, &VMTabPage::sig_EmapRequestEditTab, this, &VMTabWidget::sl_EmapRequestEditTab, Q);
        connect(p, &VMTabPage::sig_EmapCameraItemFixed, this, &VMTabWidget::sl_EmapCameraItemFixed, D);
        connect(p, &VMTabPage::sig_EmapChangeBaseImage, this, &VMTabWidget::sl_EmapChangeBaseImage, D);
        connect(p, &VMTabPage::sig_EmapRequestChangeFloatMode, this, &VMTabWidget::sl_EmapRequestChangeFloatMode, D);
        connect(p, &VMTabPage::sig_EmapRequestChangeEditMode, this, &VMTabWidget::sl_EmapRequestChangeEditMode, Q);
        connect(p, &VMTabPage::sig_EmapUpdateStream, this, &VMTabWidget::sl_EmapUpdateStream, Q);
        connect(p, &VMTabPage::sig_EmapSelectCamera, this, &VMTabWidget::sl_EmapSelectCamera, Q);
        connect(p, &VMTabPage::sig_EmapDeviceConnect, this, &VMTabWidget::sl_EmapDeviceConnect, Q);
        connect(p, &VMTabPage::sig_EmapDeviceDisconnect, this, &VMTabWidget::sl_EmapDeviceDisconnect, Q);
        connect(p, &VMTabPage::sig_RequestRemoteSearchDevice, this, &VMTabWidget::sl_RequestRemoteSearchDevice, Q);
    }
    if (type == TAB_TYPE_BACKUP)
        connect(p, &VMTabPage::sig_RequestTabNameChange, this, &VMTabWidget::sl_RequestTabNameChange, Q);
    if (type == TAB_TYPE_ADD)
        connect(p, &VMTabPage::sig_RightButtonClicked, this, &VMTabWidget::sl_RequestAddTab, D);
}

void VMTabWidget::EditTabWidget(int index, const VMTabInfo &info)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    // A page's kind is fixed when it is built, so a record of another type can't be applied to it.
    if (!e || e->Type != info.Type)
        return;
    const QString name = TabRecords::Name(info);
    if (e->pWidgetTabLive && info.Type == TAB_TYPE_MULTI_LIVE)
        e->pWidgetTabLive->ReInitializeTab(name, info.Live);
    else if (e->pWidgetTabLiveSingle)
        e->pWidgetTabLiveSingle->ReInitializeTab(name, info.Live);
    else if (e->pWidgetTabEventView)
        e->pWidgetTabEventView->ReInitializeTab(name, info.Live, m_devices);
    else if (e->pWidgetTabEmap)
        e->pWidgetTabEmap->ReInitializeTab(name, info.EMap);
    else if (e->pWidgetTabBackup) {
        if (name.isEmpty())
            NullNameMessage("EditTabWidget");
        e->pWidgetTabBackup->EditTabBackupWidget(name, QString::fromUtf8(fixedText(info.BackupFolder)), m_devices);
    }
}

void VMTabWidget::NameChangeTabWidget(int index, const QString &name)
{
    // The "+" page has no name to change.
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (!e || e->pWidgetTabNew)
        return;
    setFixedText(e->Name, TabRecords::Utf8Within(name, int(e->Name.size()) - 1));
    const QString text = index <= 2 ? TabTextOf(name, 2) : name;
    if (e->pWidgetTabBackup && name.isEmpty())
        NullNameMessage("NameChangeTabWidget");
    if (e->pWidgetTabEmap)
        e->pWidgetTabEmap->SetTabName(name);
    VMTabPage *page = e->Page();
    page->setWindowTitle(text);
    // A floating E-map has no tab: its window title, set above, is all there is to change.
    const int tab = indexOf(page);
    if (tab >= 0) {
        tabBar()->setUsesScrollButtons(false);
        setTabText(tab, text);
        tabBar()->setUsesScrollButtons(true);
    }
}

// Moves the E-map between its tab and a window of its own. The entry stays at the same index in
// both directions, so indexes held elsewhere remain valid; only tab positions shift.
void VMTabWidget::ModeChangeTabWidget(int index, unsigned char floating)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (!e || !e->pWidgetTabEmap)
        return;
    WidgetTabEmap *page = e->pWidgetTabEmap;
    if (floating != 0) {
        const int p = indexOf(page);
        // The page has no tab when it already floats; the last position belongs to "+".
        if (p < 0 || p >= count() - 1)
            return;
        setCurrentIndex(p - 1);
        removeTab(p);
        page->setParent(nullptr);
        page->SetFloatMode(floating);
        // The page has no parent now, so this is a screen position: a container of 1281 x 801 puts
        // it at (640, 400).
        page->move((width() - 1) / 2, (height() - 1) / 2);
        page->show();
        return;
    }
    if (indexOf(page) >= 0)
        return; // already docked
    page->setParent(this);
    page->SetFloatMode(0);
    int at = -1;
    // Looks for the first tab whose entry comes after this one, leaving out "+". With entries live
    // 0, E-map 1 and event view 2, the tabs show entries 0 and 2, so the page goes in at position
    // 1. If no later entry has a tab, it goes behind the last page.
    for (int pos = 0; pos <= count() - 2; ++pos) {
        const int entry = EntryOfPage(widget(pos));
        if (entry > index) {
            at = pos;
            break;
        }
        if (pos == count() - 2 && entry < index)
            at = pos + 1;
    }
    if (at < 0) {
        page->hide();
        return;
    }
    const QString name = e->NameText();
    if (name.isEmpty())
        NullNameMessage("ModeChangeTabWidget");
    // A tab's button goes away with the tab, and a page built floating never had one, so docking
    // needs a new button.
    QPushButton *button = MakeDeleteButton(page);
    tabBar()->setUsesScrollButtons(false);
    insertTab(at, page, Icon(kIconEmap), at <= 2 ? TabTextOf(name, 2) : name);
    tabBar()->setIconSize(QSize(25, 22));
    tabBar()->setTabButton(at, QTabBar::RightSide, button);
    tabBar()->setUsesScrollButtons(true);
    setCurrentIndex(at);
}

void VMTabWidget::DeleteTabWidget(int index)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    // Backup pages are not deleted through this call.
    if (!e || e->pWidgetTabBackup)
        return;
    // Taken before the erase, which destroys the entry that e points to.
    VMTabPage *page = e->Page();
    // The entry goes first, so that the selection change the removal causes already counts without it.
    m_entries.erase(m_entries.begin() + index);
    // Keeps m_currentEntry on the same page: with entry 3 current, deleting entry 1 makes it 2. If
    // the current entry itself goes, -1 says that nothing is selected until the next selection
    // change.
    if (m_currentEntry == index)
        m_currentEntry = -1;
    else if (m_currentEntry > index)
        --m_currentEntry;
    // For other page kinds the cast gives null, and the call then only drops list places whose
    // page no longer exists.
    m_floating.removeAll(QPointer<WidgetTabEmap>(qobject_cast<WidgetTabEmap *>(page)));
    const int tab = indexOf(page);
    if (tab >= 0) {
        // After the removal another page can stand at the same position. With the old value kept,
        // sl_CurrentChanged would take it for the page already reported and stay silent.
        m_lastTabIndex = -1;
        removeTab(tab);
    }
    // The request that led here may still be running in the page; it goes once that call has returned.
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
}

void VMTabWidget::SetFullScreen(int index, bool on, int fullScreenType)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (!e)
        return;
    // Stays null for E-map, backup and "+" pages, which have no full-screen mode here.
    VMTabPage *page = e->pWidgetTabLive ? static_cast<VMTabPage *>(e->pWidgetTabLive)
        : e->pWidgetTabLiveSingle        ? static_cast<VMTabPage *>(e->pWidgetTabLiveSingle)
                                         : static_cast<VMTabPage *>(e->pWidgetTabEventView);
    if (!page)
        return;
    if (on) {
        tabBar()->hide();
        // Calls have to alternate between on and off: a second "on" would save the full-screen
        // sheet as the one to go back to.
        m_savedStyleSheet = styleSheet();
        setStyleSheet(QStringLiteral("QTabWidget::pane {") + QString(37, QLatin1Char(' '))
                      + QStringLiteral("border: 0px;}"));
    } else {
        tabBar()->show();
        setStyleSheet(m_savedStyleSheet);
    }
    page->SetFullScreen(on, fullScreenType);
}

void VMTabWidget::ChangeTabLayout(int index, int layout)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (!e)
        return;
    if (e->pWidgetTabLive)
        e->pWidgetTabLive->ChangeLayout(layout, false, 0);
    else if (e->pWidgetTabLiveSingle)
        e->pWidgetTabLiveSingle->ChangeLayout(layout, false, 0);
    else if (e->pWidgetTabEventView)
        e->pWidgetTabEventView->ChangeLayout(layout, false, 0);
}

void VMTabWidget::SetDeviceList(const QList<VMTabInfo> &, const QList<DEVICEINFO> *devices)
{
    m_devices = devices;
    for (auto &e : m_entries) {
        if (!e->pWidgetTabBackup)
            continue;
        // The page is set up again with its own name and folder, so only the device list changes
        // for it.
        if (e->NameText().isEmpty())
            qCDebug(lcTabs) << "Tab Name is Null(Reinstall)";
        e->pWidgetTabBackup->EditTabBackupWidget(e->NameText(), e->pWidgetTabBackup->GetBackupPath(), devices);
    }
}

void VMTabWidget::UpdateMotionStatus(quint16 id, const MOTION_STATUS_HEADER &s)
{
    // The states go to hidden pages too, so a page is up to date when its tab is selected. The
    // E-map takes them through its own method; backup and "+" pages get none. The other three
    // status calls follow the same pattern.
    ForEachPage([&](VMTabPageEntry &e) {
        if (e.pWidgetTabEmap)
            e.pWidgetTabEmap->UpdateMotionStatus(id, s);
        else if (!e.pWidgetTabBackup && !e.pWidgetTabNew)
            e.Page()->SetMotionStatus(id, s);
    });
}

void VMTabWidget::UpdateSensorStatus(quint16 id, const SENSOR_STATUS_HEADER &s)
{
    ForEachPage([&](VMTabPageEntry &e) {
        if (e.pWidgetTabEmap)
            e.pWidgetTabEmap->UpdateSensorStatus(id, s);
        else if (!e.pWidgetTabBackup && !e.pWidgetTabNew)
            e.Page()->SetSensorStatus(id, s);
    });
}

void VMTabWidget::UpdateVideolossStatus(quint16 id, const VIDEOLOSS_STATUS_HEADER &s)
{
    ForEachPage([&](VMTabPageEntry &e) {
        if (e.pWidgetTabEmap)
            e.pWidgetTabEmap->UpdateVideolossStatus(id, s);
        else if (!e.pWidgetTabBackup && !e.pWidgetTabNew)
            e.Page()->SetVideoLossStatus(id, s);
    });
}

void VMTabWidget::UpdateAlarmStatus(quint16 id, const ALARM_STATUS_HEADER &s)
{
    ForEachPage([&](VMTabPageEntry &e) {
        if (e.pWidgetTabEmap)
            e.pWidgetTabEmap->UpdateAlarmStatus(id, s);
        else if (!e.pWidgetTabBackup && !e.pWidgetTabNew)
            e.Page()->SetAlarmStatus(id, s);
    });
}

void VMTabWidget::SetSetupAuthority(bool on)
{
    if (!m_initialized)
        return;
    // Stored as well as sent out, because AddTabWidget reads it for pages added later.
    m_rights[Setup] = on;
    ForEachPage([&](VMTabPageEntry &e) { e.Page()->SetSetupAuthority(on); }); // the "+" page included
}

void VMTabWidget::SetLiveAuthority(bool on)
{
    if (!m_initialized)
        return;
    m_rights[LiveRight] = on;
    ForEachPage([&](VMTabPageEntry &e) {
        if (!e.pWidgetTabNew)
            e.Page()->SetLiveAuthority(on);
    });
}

void VMTabWidget::SetRemoteSearchAuthority(bool on)
{
    if (!m_initialized)
        return;
    m_rights[Search] = on;
    ForEachPage([&](VMTabPageEntry &e) {
        if (!e.pWidgetTabNew)
            e.Page()->SetRemoteSearchAuthority(on);
    });
}

void VMTabWidget::SetRemoteSetupAuthority(bool on)
{
    if (!m_initialized)
        return;
    m_rights[RemoteSetup] = on;
    ForEachPage([&](VMTabPageEntry &e) {
        if (!e.pWidgetTabNew)
            e.Page()->SetRemoteSetupAuthority(on);
    });
}

void VMTabWidget::SetBackupAuthority(bool on)
{
    if (!m_initialized)
        return;
    m_rights[BackupRight] = on;
    ForEachPage([&](VMTabPageEntry &e) {
        if (!e.pWidgetTabNew)
            e.Page()->SetBackupAuthority(on);
    });
}

void VMTabWidget::SetRecordDataAuthority(bool on)
{
    if (!m_initialized)
        return;
    m_rights[RecordData] = on;
    ForEachPage([&](VMTabPageEntry &e) {
        // Backup pages are skipped here, unlike in the other rights calls.
        if (!e.pWidgetTabNew && !e.pWidgetTabBackup)
            e.Page()->SetRecordDataAuthority(on);
    });
}

void VMTabWidget::SetEmapEditMode(int index, unsigned char editMode, const VMTabInfoEMap &emap)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (e && e->pWidgetTabEmap)
        e->pWidgetTabEmap->SetEditMode(editMode, emap);
}

void VMTabWidget::SetEmapType(int index, TAB_EMAP_TYPE type)
{
    VMTabPageEntry *e = m_initialized ? Entry(index) : nullptr;
    if (e && e->pWidgetTabEmap)
        e->pWidgetTabEmap->SetEmapType(type);
}

// Brings the entries into the new tab order after a drag and reports the change in entry indexes,
// so that the records can follow.
void VMTabWidget::sl_TabMoved(int iFrom, int iTo)
{
    const int n = count();
    if (iFrom >= n - 1) {
        // Raises tabMoved again from inside this slot. With 4 tabs and "+" dragged from 3 to 2,
        // the inner call gets iTo 3 and returns at the next check, so no entries are swapped.
        tabBar()->moveTab(iTo, iFrom); // the "+" tab goes back to the end
        return;
    }
    if (iTo >= n - 1)
        return;
    // The tabs have changed places already; their entries follow, also when a floating entry lies between.
    const int moved = EntryOfPage(widget(iTo));
    // Example with a floating E-map: entries A 0, E-map 1, B 2, and tabs A 0, B 1. Dragging A to
    // tab 1 gives moved 0 and other 2, so A and B are swapped and the E-map's entry keeps its
    // place.
    const int other = EntryOfPage(widget(iFrom));
    if (moved < 0 || other < 0)
        return;
    std::swap(m_entries[std::size_t(moved)], m_entries[std::size_t(other)]);
    emit sig_TabMoved(other, moved);
    sl_CurrentChanged(iFrom);
}

// Turns a tab position into entry indexes and reports the previous and the new one. A repeat of
// the last position is ignored.
void VMTabWidget::sl_CurrentChanged(int index)
{
    if (!m_initialized || index == m_lastTabIndex)
        return;
    // The "+" page is left out of the search, so it counts as no selection (-1).
    const int found = Find(currentWidget(), Live | Single | Event | Emap | Backup);
    // With no entry current before, the new index is sent for both: a first selection of entry 0
    // is reported as (0, 0).
    const int previous = m_currentEntry == -1 ? found : m_currentEntry;
    m_currentEntry = found;
    emit sig_ChangeTabSelect(previous, found);
    m_lastTabIndex = index;
}

void VMTabWidget::sl_CheckEvent()
{
    // One phase serves all the pages, so their icons blink in step.
    m_blinkPhase = !m_blinkPhase;
    for (auto &e : m_entries) {
        // The icon goes on the tab that shows the entry's page, which a floating E-map shifts.
        const int tab = indexOf(e->Page());
        if (WidgetTabEmap *p = e->pWidgetTabEmap) {
            if (p->HasActiveEvent()) {
                if (tab >= 0)
                    setTabIcon(tab, Icon(m_blinkPhase ? kIconEmap : kIconEmapBlink));
                // Remembers which icon the tab shows, so that the branch below puts the plain one
                // back once when the events end and then leaves the tab alone.
                p->SetEventIconShown(!m_blinkPhase);
            } else if (p->IsEventIconShown()) {
                if (tab >= 0)
                    setTabIcon(tab, Icon(kIconEmap));
                p->SetEventIconShown(false);
            }
        } else if (WidgetTabEventView *p = e->pWidgetTabEventView) {
            // Same scheme as for the E-map: blink while events are active, then restore the plain
            // icon once.
            if (p->CheckEvents()) {
                if (tab >= 0)
                    setTabIcon(tab, Icon(m_blinkPhase ? kIconEvent : kIconEventBlink));
                p->SetEventIconOn(!m_blinkPhase);
            } else if (p->IsEventIconOn()) {
                if (tab >= 0)
                    setTabIcon(tab, Icon(kIconEvent));
                p->SetEventIconOn(false);
            }
        }
    }
}

void VMTabWidget::sl_RequestTabFullScreenPage()
{
    // The signal carries no page, so the request is taken to be for the selected entry.
    emit sig_LiveRequestTabFullScreen(m_currentEntry, 0);
}

void VMTabWidget::sl_RequestTabSequence()
{
    emit sig_LiveRequestTabSequence(m_currentEntry, 0);
}

void VMTabWidget::keyPressEvent(QKeyEvent *event)
{
    // Other keys go on to the main window (its own keys work from a page too).
    if (event->key() != Qt::Key_Escape) {
        // An ignored key event is passed on to the parent widget.
        event->ignore();
        return;
    }
    const VMTabPageEntry *e = Entry(m_currentEntry);
    // Escape asks for the full-screen change only on the page kinds that SetFullScreen handles; on
    // the others it has no effect.
    if (e && (e->pWidgetTabLive || e->pWidgetTabLiveSingle || e->pWidgetTabEventView))
        emit sig_LiveRequestTabFullScreen(m_currentEntry, 0);
}

// The empty body leaves the press accepted: it isn't passed to the parent, and the matching
// release comes to mouseReleaseEvent.
void VMTabWidget::mousePressEvent(QMouseEvent *)
{
}

void VMTabWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton || !m_rights[Setup] || !m_initialized)
        return;
    const QPoint inBar = tabBar()->mapFrom(this, event->position().toPoint());
    // Only a right click on the selected tab opens the menu, since the menu is asked of the
    // current entry's page. The position has to be mapped first, as tabRect works in the tab bar's
    // own coordinates.
    if (!tabBar()->tabRect(currentIndex()).contains(inBar))
        return;
    const VMTabPageEntry *e = Entry(m_currentEntry);
    if (e && !e->pWidgetTabNew)
        e->Page()->RequestContextMenu();
}

// The base class isn't called, so QTabWidget's own reaction to a style change doesn't run.
void VMTabWidget::changeEvent(QEvent *)
{
}

void VMTabWidget::sl_RequestAddTab(QWidget *)
{
    DialogTabAdd dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // No page is built here: the request carries a finished record, and the page appears when
    // AddTabWidget is called for it. Cancelling the dialog emits nothing.
    emit sig_RequestAddTab(TabRecords::NewRecord(dialog.GetTabType(), dialog.GetTabName(), dialog.GetBaseImagePath()));
}

void VMTabWidget::sl_RequestDeleteTab(QWidget *pWidgetTab)
{
    // Backup and "+" pages are outside the mask, so a request from them ends here.
    const int index = Find(pWidgetTab, Live | Single | Emap | Event);
    if (index < 0)
        return;
    if (m_entries[std::size_t(index)]->pWidgetTabLive) {
        int lives = 0;
        for (auto &e : m_entries)
            lives += e->pWidgetTabLive ? 1 : 0;
        if (lives <= 1)
            return; // the last multi-live tab stays
    }
    int answer = 0;
    {
        // The box is a child of the page. The inner scope destroys it before the signal below,
        // which may lead to the page's deletion.
        auto box = std::make_unique<DialogMessageBox>(pWidgetTab);
        box->SetMessage(tr("Tab will be deleted.\nAre you sure you want to continue?"));
        if (m_messageTitleBar)
            box->ShowTitleBar();
        box->exec();
        answer = box->GetResult();
    }
    // Any result other than 1 leaves the tab in place.
    if (answer != 1)
        return;
    emit sig_RequestDeleteTab(index);
    // Entries below the deleted one keep their index, so this holds before and after the deletion:
    // deleting entry 3 selects entry 2. For entry 0, or when the entry before it floats, the
    // answer is -1 and the selection is left alone.
    const int before = TabOfEntry(index - 1);
    if (before >= 0)
        setCurrentIndex(before);
}

void VMTabWidget::sl_RequestTabNameChange(QWidget *pWidgetTab)
{
    if (!m_initialized || !pWidgetTab)
        return;
    DialogTabRename dialog(pWidgetTab);
    const int index = Find(pWidgetTab, Event | Live | Single | Emap | Backup);
    if (index < 0)
        return;
    const QString name = m_entries[std::size_t(index)]->NameText();
    dialog.SetName(name);
    // An unchanged name sends no request. The entry keeps its old name until NameChangeTabWidget
    // is called with the new one.
    if (dialog.exec() == QDialog::Accepted && dialog.GetName() != name)
        emit sig_RequestTabNameChange(index, dialog.GetName());
}

void VMTabWidget::sl_RequestInitTab(QWidget *p)
{
    // Find compares the address and never reads through it, so a queued request whose page has
    // left the entries in the meantime is simply dropped. The slots below that look a page up work
    // the same way.
    const int i = Find(p, Live | Emap);
    if (i >= 0)
        emit sig_RequestInitTab(i);
}

void VMTabWidget::sl_LiveRequestTabConnect(QWidget *p)
{
    const int i = Find(p, Live | Single | Emap);
    if (i >= 0)
        emit sig_LiveRequestTabConnect(i);
}

void VMTabWidget::sl_LiveRequestTabDisconnect(QWidget *p)
{
    const int i = Find(p, Live | Single | Emap);
    if (i >= 0)
        emit sig_LiveRequestTabDisconnect(i);
}

void VMTabWidget::sl_EventViewRequestTabConnect(QWidget *p)
{
    const int i = Find(p, Event);
    if (i >= 0)
        emit sig_EventViewRequestTabConnect(i);
}

void VMTabWidget::sl_EventViewRequestTabDisconnect(QWidget *p)
{
    const int i = Find(p, Event);
    if (i >= 0)
        emit sig_EventViewRequestTabDisconnect(i);
}

void VMTabWidget::sl_EmapRequestTabConnect(QWidget *p)
{
    const int i = Find(p, Live | Emap);
    if (i >= 0)
        emit sig_EmapRequestTabConnect(i);
}

void VMTabWidget::sl_EmapRequestTabDisconnect(QWidget *p)
{
    const int i = Find(p, Live | Emap);
    if (i >= 0)
        emit sig_EmapRequestTabDisconnect(i);
}

void VMTabWidget::sl_EmapRequestEditTab(QWidget *p)
{
    const int i = Find(p, Event | Live | Single | Emap | Plus);
    if (i >= 0)
        emit sig_EmapRequestEditTab(i);
}

void VMTabWidget::sl_EmapCameraItemFixed(QWidget *p, int iItemIndex, VMEMapItemInfo emapItem)
{
    const int i = Find(p, Emap);
    if (i >= 0)
        emit sig_EmapCameraItemFixed(i, iItemIndex, emapItem);
}

void VMTabWidget::sl_EmapChangeBaseImage(QWidget *p, QString strBaseImage)
{
    const int i = Find(p, Emap);
    if (i >= 0)
        emit sig_EmapChangeBaseImage(i, strBaseImage);
}

void VMTabWidget::sl_EmapRequestChangeFloatMode(QWidget *p, unsigned char btFloatMode)
{
    const int i = m_initialized ? Find(p, Emap) : -1;
    if (i < 0)
        return;
    auto *page = m_entries[std::size_t(i)]->pWidgetTabEmap;
    if (btFloatMode != 0) {
        // Limits the list of floating pages to two; a further request is dropped without a
        // message.
        if (m_floating.size() >= 2)
            return;
        // Listed before the signal goes out, so GetFloatingTab already finds the page while the
        // request is handled. The move itself is done by ModeChangeTabWidget.
        m_floating.append(page);
        emit sig_EmapRequestFloatModeChange(i, btFloatMode);
        return;
    }
    const qsizetype at = m_floating.indexOf(page);
    if (at < 0)
        return;
    // Taken off the list first, for the same reason as above.
    m_floating.removeAt(at);
    emit sig_EmapRequestFloatModeChange(i, 0);
}

void VMTabWidget::sl_EmapRequestChangeEditMode(QWidget *p, unsigned char btEditMode)
{
    const int i = m_initialized ? Find(p, Emap) : -1;
    if (i >= 0)
        emit sig_EmapRequestEditModeChange(i, btEditMode);
}

void VMTabWidget::sl_EmapUpdateStream(QWidget *p, unsigned short wDeviceID, int)
{
    if (m_initialized && Find(p, Emap) >= 0)
        emit sig_EmapUpdateStream(wDeviceID);
}

void VMTabWidget::sl_EmapSelectCamera(QWidget *p, unsigned short wDeviceID, int iCh)
{
    const int i = m_initialized ? Find(p, Emap) : -1;
    if (i >= 0)
        emit sig_EmapSelectCamera(i, wDeviceID, iCh);
}

void VMTabWidget::sl_EmapDeviceConnect(QWidget *p, unsigned short wDeviceID)
{
    const int i = m_initialized ? Find(p, Emap) : -1;
    if (i >= 0)
        emit sig_EmapDeviceConnect(i, wDeviceID);
}

void VMTabWidget::sl_EmapDeviceDisconnect(QWidget *p, unsigned short wDeviceID)
{
    const int i = m_initialized ? Find(p, Emap) : -1;
    if (i >= 0)
        emit sig_EmapDeviceDisconnect(i, wDeviceID);
}

void VMTabWidget::sl_RequestRemoteSearchDevice(QWidget *, unsigned short wDeviceID, uint uiTime)
{
    // The search concerns a device, not a tab, so the page isn't looked up.
    if (m_initialized)
        emit sig_RequestRemoteSearchDevice(wDeviceID, uiTime);
}

void VMTabWidget::sl_RequestTabMappingCamera(QWidget *p, unsigned short wDeviceID, int iCamera, int iMappingCameo)
{
    const int i = Find(p, Live | Event);
    if (i < 0)
        return;
    // The mask lets only live and event view pages through, so the else branch is the event view.
    if (m_entries[std::size_t(i)]->pWidgetTabLive) {
        emit sig_LiveRequestTabMappingCamera(i, wDeviceID, iCamera, iMappingCameo);
    } else {
        // The event view owns its placements, shown or hidden: the main window's record follows each one, so a
        // camera placed while the tab is hidden is not left on the page without a record and a stream.
        emit sig_EventViewRequestTabMappingCamera(i, wDeviceID, iCamera, iMappingCameo);
    }
}

void VMTabWidget::sl_RequestTabUnMappingCamera(QWidget *p, unsigned short wDeviceID, int iCamera, int iMappingCameo)
{
    // Only the event view's unmapping requests are passed on, with the entry index in place of the
    // page.
    const int i = Find(p, Event);
    if (i >= 0)
        emit sig_EventViewRequestTabUnMappingCamera(i, wDeviceID, iCamera, iMappingCameo);
}

void VMTabWidget::sl_RequestTabMappingDevice(QWidget *p, unsigned short wDeviceID, int iMappingCameo)
{
    // Mapping a whole device is limited to multi-live pages.
    const int i = Find(p, Live);
    if (i >= 0)
        emit sig_LiveRequestTabMappingDevice(i, wDeviceID, iMappingCameo);
}

void VMTabWidget::sl_RequestTabScreenEvent(QWidget *p, int iEventType, int iValue1, int iValue2, int iValue3)
{
    // The three values are passed on unread; their meaning is a matter between the page and the
    // receiver.
    const int i = m_initialized ? Find(p, Event | Live | Single) : -1;
    if (i >= 0)
        emit sig_LiveRequestTabScreenEvent(i, iEventType, iValue1, iValue2, iValue3);
}
