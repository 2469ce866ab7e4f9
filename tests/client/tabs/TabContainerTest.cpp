#include "tests/client/logs/TestPrinters.h"
#include "client/logs/MessagePresenter.h"
#include "client/screen/ScreenIcons.h"
#include "client/tabs/DialogTabAdd.h"
#include "client/tabs/DialogTabRename.h"
#include "client/tabs/TabDialogSeam.h"
#include "client/tabs/TabListController.h"
#include "client/tabs/TabUnmapping.h"
#include "client/tabs/VMTabWidget.h"
#include "tests/client/ProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace settings;

namespace {

VMTabInfo record(qint32 type, const char *name, bool isDefault = false)
{
    VMTabInfo r = TabRecords::NewRecord(type, QString::fromUtf8(name), QStringLiteral("/plan.jpg"));
    r.IsDefaultTab = isDefault ? 1 : 0;
    return r;
}

// One colour per tab icon, written where the container looks for them, so a test can tell them apart.
void writeIcons()
{
    const QString dir = ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/Control/TabControl/");
    QDir().mkpath(dir);
    const std::pair<const char *, QColor> icons[] = {
        {"TabIconLive", Qt::blue},     {"TabIconLiveSingle", Qt::cyan}, {"TabIconEvent", Qt::red},
        {"TabIconEvent_E", Qt::green}, {"TabIconEmap", Qt::yellow},     {"TabIconEmap_E", Qt::magenta},
        {"TabIconBackup", Qt::gray}};
    for (const auto &[name, colour] : icons) {
        QImage image(25, 22, QImage::Format_RGB32);
        image.fill(colour);
        image.save(dir + QLatin1String(name) + QStringLiteral(".png"));
    }
}

QColor iconColour(const QTabWidget &tabs, int tab)
{
    return tabs.tabIcon(tab).pixmap(25, 22).toImage().pixelColor(12, 11);
}

// The container with the main window's side wired up as the main window wires it.
class TabContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        writeIcons();
        tabs = {record(TAB_TYPE_MULTI_LIVE, "Live", true), record(TAB_TYPE_BACKUP, "Backup"),
                record(TAB_TYPE_EMAP, "Map")};
        container = std::make_unique<VMTabWidget>();
        TabListController::Hooks hooks;
        hooks.save = [this] { ++saves; };
        hooks.message = [this](const QString &m) { refusals << m; };
        controller = std::make_unique<TabListController>(&tabs, container.get(), hooks);
        controller->Connect();
        container->InitializeTabs(tabs, &devices, 1920, 1080);
        container->SetSetupAuthority(true);
        container->SetLiveAuthority(true); // a page's close button works only with the live right
        container->resize(800, 400);
    }
    void TearDown() override { TabDialogSeam::Set({}); }

    // The "+" tab is last and cannot be current; records, entries and tabs are in one order.
    void expectConsistent(const char *step)
    {
        SCOPED_TRACE(step);
        const int n = container->count();
        ASSERT_GE(n, 1);
        EXPECT_TRUE(qobject_cast<WidgetTabNew *>(container->widget(n - 1)));
        EXPECT_FALSE(container->isTabEnabled(n - 1));
        EXPECT_NE(container->currentIndex(), n - 1);
        ASSERT_EQ(container->GetTabCount(), tabs.size() + 1);
        int nextTab = 0;
        for (int i = 0; i < tabs.size(); ++i) {
            const VMTabPageEntry *e = container->GetTabPageEntry(i);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->Type, tabs[i].Type) << i;
            EXPECT_EQ(e->NameText(), TabRecords::Name(tabs[i])) << i;
            const int tab = container->TabOfEntry(i);
            if (tab >= 0) {
                EXPECT_EQ(tab, nextTab++) << i;
            }
        }
        EXPECT_EQ(nextTab, n - 1);
    }

    VMTabPage *page(int entry) { return container->GetTabPageEntry(entry)->Page(); }

    void addThroughDialog(const char *kind, const QString &name)
    {
        TabDialogSeam::Set([&](QDialog &d) {
            d.findChild<QRadioButton *>(QLatin1String(kind))->click();
            if (!name.isNull())
                d.findChild<QLineEdit *>(QStringLiteral("lineEdit_TabName"))->setText(name);
            d.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            return d.result();
        });
        const int before = container->GetTabCount();
        container->findChild<QPushButton *>(QStringLiteral("pNewTabBtn"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->GetTabCount() > before; }));
    }

    void pump() { QCoreApplication::processEvents(); }

    TemporaryProgramFolder programFolder;
    QList<VMTabInfo> tabs;
    QList<DEVICEINFO> devices;
    std::unique_ptr<VMTabWidget> container;
    std::unique_ptr<TabListController> controller;
    int saves = 0;
    QStringList refusals;
};

TEST_F(TabContainerTest, OperationScriptKeepsPlusLastAndOrdersInStep)
{
    expectConsistent("initialised");
    EXPECT_EQ(container->tabText(0), QStringLiteral("Live "));
    EXPECT_EQ(container->tabText(1), QStringLiteral("Backup   "));
    EXPECT_EQ(container->tabText(2), QStringLiteral("Map "));
    EXPECT_EQ(container->tabBar()->objectName(), QStringLiteral("MainLiveTab"));

    addThroughDialog("radioButton_Live", QStringLiteral("Second"));
    expectConsistent("add multi live");
    EXPECT_EQ(container->tabText(3), QStringLiteral("Second  "));
    EXPECT_EQ(tabs[3].Live.Layout, TAB_LAYOUT_8X8);
    addThroughDialog("radioButton_EventView", QString());
    expectConsistent("add event view");
    EXPECT_EQ(TabRecords::Name(tabs[4]), QStringLiteral("Event View"));
    EXPECT_EQ(saves, 2);

    // Dragging the "+" tab aside puts it back and changes nothing.
    container->tabBar()->moveTab(5, 1);
    pump();
    expectConsistent("plus dragged");
    EXPECT_EQ(TabRecords::Name(tabs[1]), QStringLiteral("Backup"));

    container->tabBar()->moveTab(1, 2);
    pump();
    expectConsistent("move");
    EXPECT_EQ(TabRecords::Name(tabs[1]), QStringLiteral("Map"));

    // Float the E-map (entry 1): its tab goes, its entry stays, the tab before it is selected.
    emit page(1)->sig_EmapRequestChangeFloatMode(page(1), 1);
    expectConsistent("float");
    EXPECT_EQ(container->TabOfEntry(1), -1);
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_EQ(tabs[1].EMap.Floating, 1);
    ASSERT_EQ(container->GetFloatingTabCount(), 1);
    EXPECT_EQ(container->GetFloatingTab(0), 1);

    // Moves across the floating entry keep records and tabs in one order.
    container->tabBar()->moveTab(0, 1); // Live <-> Backup, the floating Map lies between their entries
    pump();
    expectConsistent("move across floating");
    container->tabBar()->moveTab(2, 3); // Second <-> Event View
    pump();
    expectConsistent("move behind floating");
    const int eventEntry = 3;
    ASSERT_EQ(tabs[eventEntry].Type, TAB_TYPE_EVENT_VIEW);

    // Blinking marks the event view's own tab, not the tab at its entry index.
    auto *eventPage = container->GetTabPageEntry(eventEntry)->pWidgetTabEventView;
    QList<DEVICEINFO> eventDevices(1);
    eventDevices[0].btModel = DeviceInfoBits::kEventView;
    eventDevices[0].btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
    qint64 eventClock = 1000;
    eventPage->SetClock([&] { return eventClock; });
    eventPage->ReInitializeTab(QString(), VMTabInfoLive{}, &eventDevices);
    MOTION_STATUS_HEADER motion;
    motion.dwChannelMask = 1;
    eventPage->SetMotionStatus(0, motion);
    container->sl_CheckEvent();
    const int eventTab = container->TabOfEntry(eventEntry);
    EXPECT_EQ(iconColour(*container, eventTab), QColor(Qt::red));
    container->sl_CheckEvent();
    EXPECT_EQ(iconColour(*container, eventTab), QColor(Qt::green));
    EXPECT_EQ(iconColour(*container, eventEntry), QColor(Qt::blue)); // the tab at that position is a live tab
    // The motion ends; the check that takes the camera off still counts as an event, the next one does not.
    eventPage->SetMotionStatus(0, MOTION_STATUS_HEADER{});
    eventClock += 11000;
    container->sl_CheckEvent();
    container->sl_CheckEvent();
    EXPECT_EQ(iconColour(*container, eventTab), QColor(Qt::red));

    // Dock: in front of the first tab whose entry comes after it, and selected.
    const int mapEntry = container->GetFloatingTab(0);
    emit page(mapEntry)->sig_EmapRequestChangeFloatMode(page(mapEntry), 0);
    expectConsistent("dock");
    EXPECT_EQ(container->currentIndex(), container->TabOfEntry(mapEntry));
    EXPECT_EQ(container->GetFloatingTabCount(), 0);

    // Delete the event view after confirming.
    {
        ScriptedMessages answers({{1, false}});
        auto *button = qobject_cast<QPushButton *>(
            container->tabBar()->tabButton(container->TabOfEntry(eventEntry), QTabBar::RightSide));
        ASSERT_TRUE(button);
        button->click();
        EXPECT_EQ(answers.messages(), QStringList{"Tab will be deleted.\nAre you sure you want to continue?"});
    }
    pump();
    expectConsistent("delete");
    EXPECT_EQ(tabs.size(), 4);
}

TEST_F(TabContainerTest, FloatRequestsAreBoundedAndKeptAsPages)
{
    VMTabPage *map = page(2);
    container->sl_EmapRequestChangeFloatMode(map, 1);
    container->ModeChangeTabWidget(2, 0); // docked again without telling the list: still recorded
    container->sl_EmapRequestChangeFloatMode(map, 1);
    container->sl_EmapRequestChangeFloatMode(map, 1); // a third request is refused
    EXPECT_EQ(container->GetFloatingTabCount(), 2);
    // The list names the page, so its entry index follows a move in front of it.
    container->ModeChangeTabWidget(2, 0);
    container->tabBar()->moveTab(1, 2);
    pump();
    EXPECT_EQ(container->GetFloatingTab(0), 1);
    expectConsistent("after move");
}

TEST_F(TabContainerTest, DeleteQuestionAndLastLiveTab)
{
    controller->OnRequestTabAdd(record(TAB_TYPE_MULTI_LIVE, "Two"));
    controller->OnAppendTabWidget();
    ASSERT_EQ(tabs.size(), 4);
    {
        ScriptedMessages cancel({{0, false}});
        container->sl_RequestDeleteTab(page(3));
        EXPECT_EQ(cancel.shown().size(), 1);
    }
    EXPECT_EQ(tabs.size(), 4);
    // Deleting the tab on show: the selection reported afterwards counts without the deleted entry.
    controller->OnRequestTabAdd(record(TAB_TYPE_SINGLE_LIVE, "Solo"));
    controller->OnAppendTabWidget();
    container->setCurrentIndex(3);
    QSignalSpy selected(container.get(), &VMTabWidget::sig_ChangeTabSelect);
    {
        ScriptedMessages ok({{1, false}});
        container->sl_RequestDeleteTab(page(3));
    }
    EXPECT_EQ(tabs.size(), 4);
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last()[1].toInt(), container->GetCurrentTabIndex());
    EXPECT_EQ(container->GetTabPageEntry(container->GetCurrentTabIndex())->Page(), container->currentWidget());
    expectConsistent("after delete");
    {
        ScriptedMessages ok({{1, false}});
        container->sl_RequestDeleteTab(page(3)); // the single-live tab, now behind the deleted one
    }
    EXPECT_EQ(tabs.size(), 3);
    {
        ScriptedMessages never;
        container->sl_RequestDeleteTab(page(0)); // the only multi-live tab
        EXPECT_TRUE(never.shown().isEmpty());
    }
    EXPECT_EQ(tabs.size(), 3);
}

TEST_F(TabContainerTest, RenameAndTabTexts)
{
    auto rename = [&](int entry, const QString &to) {
        TabDialogSeam::Set([to](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("edtRename"));
            if (!to.isNull())
                edit->setText(to);
            d.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            return d.result();
        });
        emit page(entry)->sig_RequestTabNameChange(page(entry));
        pump();
    };
    rename(2, QStringLiteral("Plan"));
    EXPECT_EQ(container->tabText(2), QStringLiteral("Plan  "));
    EXPECT_EQ(TabRecords::Name(tabs[2]), QStringLiteral("Plan"));
    EXPECT_EQ(container->GetTabPageEntry(2)->pWidgetTabEmap->TabName(), QStringLiteral("Plan"));
    addThroughDialog("radioButton_Live_Single", QStringLiteral("One"));
    rename(3, QStringLiteral("Solo"));
    EXPECT_EQ(container->tabText(3), QStringLiteral("Solo"));
    const int savesBefore = saves;
    QSignalSpy spy(container.get(), &VMTabWidget::sig_RequestTabNameChange);
    rename(3, QString()); // confirmed unchanged: nothing is sent
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(saves, savesBefore);

    // A 16-character name of 3-byte characters is cut whole characters within the 31 bytes.
    const QString korean = QString(16, QChar(0xD55C));
    TabRecords::SetName(tabs[0], korean);
    EXPECT_EQ(TabRecords::Name(tabs[0]), QString(10, QChar(0xD55C)));

    // Typed into the dialog, such a name stops where the record stops, and the tab shows what is stored. A key
    // that does not fit is refused wherever the cursor stands: the name keeps its end and the cursor its place,
    // so the next key that fits lands where the operator put the cursor.
    const QString name = QString(10, QChar(0x540D)); // 30 bytes
    const struct {
        QString typed;
        int cursor; // where the cursor goes before `more` is typed
        QString more;
        QString kept;
    } typing[] = {
        {QString(16, QChar(0x540D)), 0, {}, QString(10, QChar(0x540D))},           // 3-byte characters
        {QStringLiteral("ab") + QString(14, QChar(0x00E9)), 0, {}, QStringLiteral("ab") + QString(14, QChar(0x00E9))}, // 30 bytes
        {QStringLiteral("ab") + QString(10, QChar(0x540D)), 0, {}, QStringLiteral("ab") + QString(9, QChar(0x540D))},
        {name, 1, QString(QChar(0xE9)) + QStringLiteral("x"), name.left(1) + QStringLiteral("x") + name.mid(1)},
        {QStringLiteral("ab") + name.left(9) + QStringLiteral("cd"), 3, QString(QChar(0x540D)),
         QStringLiteral("ab") + name.left(9) + QStringLiteral("cd")},
    };
    for (const auto &c : typing) {
        TabDialogSeam::Set([&](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("edtRename"));
            edit->clear();
            for (const QChar ch : c.typed) // typed one key at a time, as a keyboard (or input method) would
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            if (!c.more.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Home);
                for (int i = 0; i < c.cursor; ++i)
                    QTest::keyClick(edit, Qt::Key_Right);
                for (const QChar ch : c.more)
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
            d.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            return d.result();
        });
        emit page(3)->sig_RequestTabNameChange(page(3));
        pump();
        EXPECT_EQ(TabRecords::Name(tabs[3]), c.kept) << c.typed.toStdString();
        EXPECT_EQ(container->tabText(3), c.kept);
        EXPECT_EQ(container->GetTabPageEntry(3)->NameText(), c.kept);
    }
}

TEST_F(TabContainerTest, LimitsAndTheirMessageOrder)
{
    // Uniqueness first: a second E-map in a full list gets the E-map message.
    while (tabs.size() < 16)
        tabs.append(record(TAB_TYPE_MULTI_LIVE, "L"));
    EXPECT_EQ(controller->CheckAdd(record(TAB_TYPE_EMAP, "M")), TabListController::Refusal::SecondEMap);
    EXPECT_EQ(controller->CheckAdd(record(TAB_TYPE_SINGLE_LIVE, "S")), TabListController::Refusal::TooManyTabs);
    controller->OnRequestTabAdd(record(TAB_TYPE_EMAP, "M"));
    EXPECT_EQ(refusals, QStringList{"E-Map can be created only one."});
    EXPECT_EQ(tabs.size(), 16);

    // Ten multi-live tabs with pages refuse an eleventh multi-live tab, not another kind.
    tabs.resize(3);
    for (int i = 0; i < 9; ++i) {
        controller->OnRequestTabAdd(record(TAB_TYPE_MULTI_LIVE, "L"));
        controller->OnAppendTabWidget();
    }
    EXPECT_EQ(controller->CheckAdd(record(TAB_TYPE_MULTI_LIVE, "L")), TabListController::Refusal::TooManyTabs);
    EXPECT_EQ(controller->CheckAdd(record(TAB_TYPE_SINGLE_LIVE, "S")), TabListController::Refusal::None);
    EXPECT_EQ(controller->CheckAdd(record(TAB_TYPE_EVENT_VIEW, "E")), TabListController::Refusal::None);
    expectConsistent("ten live tabs");

    // A new E-map record starts out of edit mode.
    tabs.resize(3);
    VMTabInfo emap = record(TAB_TYPE_EMAP, "M2");
    emap.EMap.EditMode = 1;
    EXPECT_EQ(emap.EMap.ItemCount, 0);
    EXPECT_EQ(emap.EMap.Items[31].DeviceID, kNoDevice);
}

TEST_F(TabContainerTest, PlusButtonNeedsTheSetupRight)
{
    container->SetSetupAuthority(false);
    bool asked = false;
    TabDialogSeam::Set([&](QDialog &) {
        asked = true;
        return 0;
    });
    container->findChild<QPushButton *>(QStringLiteral("pNewTabBtn"))->click();
    EXPECT_FALSE(asked);
    container->SetSetupAuthority(true);
    container->findChild<QPushButton *>(QStringLiteral("pNewTabBtn"))->click();
    EXPECT_TRUE(asked);
}

void mapTile(VMTabInfoLive &live, int tile, quint16 device, quint8 camera)
{
    live.Cameo[std::size_t(tile)].DeviceID = device;
    live.Cameo[std::size_t(tile)].CameraID = camera;
    live.TileIndex[device][camera] = quint8(tile);
}

void addItem(VMTabInfoEMap &emap, qint32 kind, quint16 device, quint8 channel)
{
    VMEMapItemInfo &item = emap.Items[emap.ItemCount];
    item.Kind = kind;
    item.DeviceID = device;
    item.Channel = channel;
    if (kind == VMEMapItemInfo::Camera)
        emap.CameraIndex[device][channel] = emap.ItemCount;
    ++emap.ItemCount;
}

TEST_F(TabContainerTest, UnmappingTakesTheDevicesCamerasOffLiveTabsAndTheMap)
{
    tabs.append(record(TAB_TYPE_MULTI_LIVE, "Two"));
    mapTile(tabs[0].Live, 3, 7, 0);
    mapTile(tabs[0].Live, 10, 7, 2);
    mapTile(tabs[3].Live, 0, 7, 1);
    mapTile(tabs[3].Live, 5, 8, 0);
    VMTabInfoEMap &emap = tabs[2].EMap;
    addItem(emap, VMEMapItemInfo::Camera, 7, 0);
    addItem(emap, VMEMapItemInfo::Sensor, 7, 1);
    addItem(emap, VMEMapItemInfo::Camera, 8, 0);
    addItem(emap, VMEMapItemInfo::Camera, 7, 3);
    addItem(emap, VMEMapItemInfo::Alarm, 8, 0);
    container = std::make_unique<VMTabWidget>();
    bool agree = false;
    QStringList asked;
    TabListController::Hooks hooks;
    hooks.save = [this] { ++saves; };
    hooks.confirm = [&](const QString &q) {
        asked << q;
        return agree;
    };
    controller = std::make_unique<TabListController>(&tabs, container.get(), hooks);
    container->InitializeTabs(tabs, &devices, 1920, 1080);

    const QList<VMTabInfo> before = tabs;
    controller->OnRequestUnMappingDevice(7); // declined
    EXPECT_EQ(tabs, before);
    EXPECT_EQ(saves, 0);

    agree = true;
    controller->OnRequestUnMappingDevice(7);
    EXPECT_EQ(asked.last(), QStringLiteral("Mapping information of the device will be deleted. Do you want to continue?"));
    EXPECT_EQ(saves, 1);
    for (int t : {3, 10})
        EXPECT_EQ(tabs[0].Live.Cameo[std::size_t(t)].DeviceID, kNoDevice);
    EXPECT_EQ(tabs[3].Live.Cameo[0].DeviceID, kNoDevice);
    EXPECT_EQ(tabs[3].Live.TileIndex[8][0], 5);
    for (int c = 0; c < kMaxCameras; ++c)
        EXPECT_EQ(tabs[0].Live.TileIndex[7][std::size_t(c)], kNoTile);
    // The pages got their blocks again.
    EXPECT_EQ(container->GetTabPageEntry(3)->pWidgetTabLive->Live(), tabs[3].Live);

    // Camera items of device 7 gone; sensor and alarm stay in order; the index follows the moved camera item.
    ASSERT_EQ(tabs[2].EMap.ItemCount, 3);
    EXPECT_EQ(tabs[2].EMap.Items[0].Kind, VMEMapItemInfo::Sensor);
    EXPECT_EQ(tabs[2].EMap.Items[1].Kind, VMEMapItemInfo::Camera);
    EXPECT_EQ(tabs[2].EMap.Items[1].DeviceID, 8);
    EXPECT_EQ(tabs[2].EMap.Items[2].Kind, VMEMapItemInfo::Alarm);
    EXPECT_EQ(tabs[2].EMap.CameraIndex[8][0], 1);
    EXPECT_EQ(tabs[2].EMap.Items[3].DeviceID, kNoDevice);

    // A group's members are unmapped one by one.
    QList<GROUPINFO> groups(1);
    groups[0].wDeviceCount = 1;
    groups[0].awDeviceID[0] = 8;
    controller->OnRequestUnMappingGroup(0, groups);
    EXPECT_EQ(tabs[3].Live.TileIndex[8][0], kNoTile);
    EXPECT_EQ(tabs[2].EMap.ItemCount, 2);
    controller->OnRequestUnMappingGroup(5, groups); // no such group: nothing but the file write
    EXPECT_EQ(saves, 3);

    // Out-of-range ids from elsewhere index nothing.
    EXPECT_TRUE(TabUnmapping::ClearDeviceTiles(tabs[0].Live, 4096).isEmpty());
}

TEST(TabDialogs, AddAndRenameRules)
{
    DialogTabAdd add;
    auto *name = add.findChild<QLineEdit *>(QStringLiteral("lineEdit_TabName"));
    EXPECT_EQ(name->text(), QStringLiteral("Multi Live"));
    EXPECT_EQ(name->maxLength(), 16);
    name->setText(QStringLiteral("Typed"));
    add.findChild<QRadioButton *>(QStringLiteral("radioButton_Emap"))->click();
    EXPECT_EQ(name->text(), QStringLiteral("E-Map"));
    name->clear();
    add.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    EXPECT_EQ(add.result(), 0); // stays open
    name->setText(QStringLiteral("Plan"));
    add.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    EXPECT_EQ(add.result(), int(QDialog::Accepted));
    EXPECT_EQ(add.GetTabType(), TAB_TYPE_EMAP);
    EXPECT_TRUE(add.GetBaseImagePath().endsWith(QStringLiteral("rc/images/ScreenWindow/Emap/Default_Image.jpg")));

    DialogTabRename rename;
    auto *ok = rename.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
    EXPECT_FALSE(ok->isEnabled());
    rename.SetName(QStringLiteral("Live"));
    EXPECT_TRUE(ok->isEnabled());
    rename.findChild<QLineEdit *>(QStringLiteral("edtRename"))->clear();
    EXPECT_FALSE(ok->isEnabled());
}

} // namespace
