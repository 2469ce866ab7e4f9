/*
 * Runs the tab list through real loads and saves in a temporary folder and compares the XML text
 * and the loaded tabs with fixed expectations. A small device lookup decides which cameras and map
 * items survive a load, and RecordingPrompts counts the questions and messages. Hand-written files
 * test the reader's limits and repairs, golden texts pin the writer, and a round trip ties the two
 * together. The last tests cover older, damaged and locked files, where the main rule is that the
 * user's file is not lost.
 */
#include "SettingsTestSupport.h"

#include "client/settings/TabListFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace settings;
using namespace settingstest;

namespace {

// Nothing creates this folder. The tests need it only as the leading part of icon paths.
const QString kProgram = QStringLiteral("/opt/tessar");

// tmp must stay the first member, because folder and avi are built from its path. Neither of these
// is created here, so a test that loads without calling writeFile meets no tab file.
class TabListFileTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString folder = tmp.path() + QStringLiteral("/Tessar/");
    QString avi = tmp.path() + QStringLiteral("/clips");
    RecordingPrompts answers;
    // Devices 0..9 exist, except 4.
    DeviceNameLookup devices = [](quint16 id) -> std::optional<QByteArray> {
        // nullopt means that the device does not exist, which is different from a device with an
        // empty name. The gap at 4 gives the tests a deleted device in the middle of valid
        // numbers.
        if (id >= 10 || id == 4)
            return std::nullopt;
        return "dev" + QByteArray::number(id);
    };

    // Each call makes a new object, so a load after a save sees only what reached the disk. A test
    // about what the object itself remembers has to keep one in a variable.
    TabListFile file() { return TabListFile({ListFileStore(folder, fixedClock), kProgram}); }
    QString path() const { return folder + TabListFile::kFileName; }

    TabListFile::LoadResult load(QList<VMTabInfo> &tabs)
    {
        return file().load(tabs, devices, avi, answers.prompts());
    }
    void writeFile(const QByteArray &tabsXml, const QByteArray &head = "<TabList version=\"2\" revision=\"3\">")
    {
        QDir().mkpath(folder);
        // The closing tag is added to every file, so a head that leaves another element open
        // produces a mismatched tag and thereby a file that cannot be parsed.
        writeAll(path(), head + "\n" + tabsXml + "</TabList>\n");
    }
};

std::unique_ptr<VMTabInfo> liveTab(const QByteArray &name)
{
    auto t = std::make_unique<VMTabInfo>();
    t->Type = TAB_TYPE_MULTI_LIVE;
    t->setName(name);
    t->Live.clearMapping();
    return t;
}

// A mapping has two sides that must agree: the tile names its device and camera, and TileIndex
// leads from device and camera back to the tile. Setting only one would make the round-trip
// comparison fail. The indexes are not checked here, so callers must stay within the tables.
void mapTile(VMTabInfoLive &live, int tile, quint16 device, quint8 camera, const QByteArray &cameraName)
{
    VMCameoInfo &c = live.Cameo[tile];
    c.DeviceID = device;
    c.CameraID = camera;
    setFixedText(c.DeviceName, "dev" + QByteArray::number(device));
    setFixedText(c.CameraName, cameraName);
    live.TileIndex[device][camera] = static_cast<quint8>(tile);
}

// Fills the fields with values that are mostly not zero, so a field lost between writer and reader
// shows up in a comparison. The device name follows the same "dev" pattern as the fixture's
// lookup, because the file does not store it and the loader has to look it up again.
VMEMapItemInfo item(qint32 kind, quint16 device, quint8 channel)
{
    VMEMapItemInfo it;
    it.Kind = kind;
    it.DeviceID = device;
    it.Channel = channel;
    // The state is not written to the file either; a loaded item has state 4, so the built one
    // needs the same value to compare equal.
    it.State = 4;
    setFixedText(it.DeviceName, "dev" + QByteArray::number(device));
    setFixedText(it.ItemName, "item \"" + QByteArray::number(kind) + "\" & <x>");
    // The icon has to lie under the program folder, since loading replaces any other icon path
    // with a default.
    setFixedText(it.IconPath, (kProgram + QStringLiteral("/rc/icons/a.png")).toUtf8());
    setFixedText(it.FontFamily, "Sans");
    it.FontStyle = 3;
    it.FontColor = 2;
    it.FontSize = 11;
    it.IconDirection = 90;
    it.IconSize = 48;
    it.PosX = 999;
    it.PosY = 1;
    it.PopupType = 1;
    it.PopupWindowSize = 2;
    it.PopupImageWidth = 640;
    it.PopupImageHeight = 480;
    it.PopupPosX = 10;
    it.PopupPosY = 20;
    return it;
}

// Without a file, the load supplies one live tab and one backup tab but writes nothing. The first
// save then has no earlier revision to count from and starts at 1. The backup folder does not
// appear in the XML, because each load takes it from the clip folder passed in.
TEST_F(TabListFileTest, NoFileGivesLiveAndBackupAndSavingStartsAtRevisionOne)
{
    QList<VMTabInfo> tabs;
    ASSERT_EQ(load(tabs), TabListFile::LoadResult::Loaded);
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].Type, TAB_TYPE_MULTI_LIVE);
    EXPECT_EQ(tabs[0].name(), "Live");
    EXPECT_EQ(tabs[0].IsDefaultTab, 1);
    EXPECT_EQ(tabs[0].Live.Layout, TAB_LAYOUT_8X8);
    for (int tile = 0; tile < kMaxTiles; ++tile)
        EXPECT_FALSE(tabs[0].Live.isMapped(tile));
    EXPECT_EQ(tabs[1].Type, TAB_TYPE_BACKUP);
    EXPECT_EQ(tabs[1].name(), "Backup");
    EXPECT_EQ(fixedText(tabs[1].BackupFolder), avi.toUtf8());
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(file().save(tabs, answers.prompts()));
    EXPECT_EQ(readAll(path()),
              "<TabList version=\"2\" revision=\"1\">\n"
              " <TabInfo Type=\"0\" Name=\"Live\" Description=\"Live\" IsDefaultTab=\"1\">\n"
              "  <Layout Current=\"6\" Start=\"0\"/>\n"
              "  <MappingCameoOfCamera/>\n"
              " </TabInfo>\n"
              " <TabInfo Type=\"3\" Name=\"Backup\" Description=\"Backup\" IsDefaultTab=\"1\"/>\n"
              "</TabList>\n");
    EXPECT_EQ(xmllintErrors(path()), QString());
}

// Each save takes the revision from the file on disk, adds one and keeps the remainder by 65535.
// So 65534 becomes 0, and 2147483647 becomes 2147483648 - 32768 * 65535 = 32768. A negative number
// just moves up by one. The order of the attributes does not matter, but a declaration before the
// root or a file that cannot be parsed makes the count start again at 1.
TEST_F(TabListFileTest, RevisionWrapsAt65535)
{
    const QList<VMTabInfo> none;
    const std::pair<QByteArray, int> cases[] = {
        {"<TabList version=\"2\" revision=\"65534\">", 0},
        {"<TabList version=\"2\" revision=\"0\">", 1},
        {"<TabList version=\"2\" revision=\"-7\">", -6},
        {"<TabList version=\"2\" revision=\"2147483647\">", 32768}, // (2^31) mod 65535, no int overflow
        {"<TabList revision=\"41\" version=\"2\">", 42},
        {"<?xml version=\"1.0\"?>\n<TabList version=\"2\" revision=\"41\">", 1},
        {"<TabList version=\"2\" revision=\"41\"><Unclosed>", 1},
    };
    for (const auto &[head, want] : cases) {
        writeFile("", head);
        ASSERT_TRUE(file().save(none, answers.prompts()));
        EXPECT_TRUE(readAll(path()).startsWith("<TabList version=\"2\" revision=\"" + QByteArray::number(want) + "\">"))
            << head.constData();
    }
}

// The E-map elements and attribute names, in the order of the file's tables.
TEST_F(TabListFileTest, EMapGoldenText)
{
    VMTabInfo emap{};
    emap.Type = TAB_TYPE_EMAP;
    emap.setName("Plan");
    emap.EMap.EditMode = 1;
    emap.EMap.Floating = 1;
    emap.EMap.EmapType = TAB_EMAP_TYPE_SCALE;
    setFixedText(emap.EMap.BaseImage, "/maps/floor 1.png");
    emap.EMap.Items[0] = item(VMEMapItemInfo::Sensor, 3, 7);
    // Plain texts replace the helper's quoted name and program-folder icon. The icon path lies
    // outside the program folder and is still written as it is: that check belongs to loading.
    setFixedText(emap.EMap.Items[0].ItemName, "Door");
    setFixedText(emap.EMap.Items[0].IconPath, "/icons/s.png");
    emap.EMap.ItemCount = 1;
    // render builds the text from the tabs and a given revision without a file. Floating is
    // written as 1 here, although a load resets it to 0.
    EXPECT_EQ(TabListFile::render({emap}, 1),
              "<TabList version=\"2\" revision=\"1\">\n"
              " <TabInfo Type=\"1\" Name=\"Plan\" Description=\"Plan\" IsDefaultTab=\"0\">\n"
              "  <Basic Floating=\"1\" EditMode=\"1\" EmapType=\"1\" BaseImage=\"/maps/floor 1.png\"/>\n"
              "  <Items>\n"
              "   <Item>\n"
              "    <Device Type=\"6\" Device=\"3\" Item=\"7\" ItemName=\"Door\"/>\n"
              "    <Icon ImagePath=\"/icons/s.png\" PosX=\"999\" PosY=\"1\" FontFamily=\"Sans\" FontType=\"3\" FontColor=\"2\" "
              "FontSize=\"11\" Direction=\"90\" Size=\"48\"/>\n"
              "    <Popup type=\"1\" WindowSize=\"2\" wImageWidth=\"640\" wImageHeight=\"480\" PosX=\"10\" PosY=\"20\"/>\n"
              "   </Item>\n"
              "  </Items>\n"
              " </TabInfo>\n"
              "</TabList>\n");
}

// Saves one tab of each of five types and loads them back. Not everything returns as it was, so
// the comparison lists the intended differences: the map's docking, its camera index, its unused
// slots, and the layouts and backup folder checked at the end.
TEST_F(TabListFileTest, AllTabTypesRoundTrip)
{
    QList<VMTabInfo> tabs;
    auto live = liveTab("Main \"live\" & <more>");
    mapTile(live->Live, 5, 7, 2, "cam 2");
    // The highest tile, device and camera that the fixture accepts. The name holds a byte that is
    // not valid UTF-8 on its own, a control character, a tab and a trailing space, and all four
    // bytes must survive. The explicit length keeps the array at exactly those bytes.
    mapTile(live->Live, 63, 9, 15, QByteArray("\xe9\x01\t ", 4));
    live->Live.Layout = 4;
    live->Live.PageFirstTile = 25;
    live->IsDefaultTab = 1;
    tabs << *live;

    auto emap = std::make_unique<VMTabInfo>();
    emap->Type = TAB_TYPE_EMAP;
    emap->setName("Plan");
    emap->EMap.EditMode = 1;
    emap->EMap.Floating = 1;
    emap->EMap.EmapType = TAB_EMAP_TYPE_SCALE;
    setFixedText(emap->EMap.BaseImage, "/maps/floor 1.png");
    // One item of each kind, to show that only the camera gets an entry in the camera index.
    emap->EMap.Items[0] = item(VMEMapItemInfo::Camera, 3, 2);
    emap->EMap.Items[1] = item(VMEMapItemInfo::Sensor, 3, 7);
    emap->EMap.Items[2] = item(VMEMapItemInfo::Alarm, 8, 0);
    emap->EMap.ItemCount = 3;
    tabs << *emap;

    auto single = liveTab("Single");
    single->Type = TAB_TYPE_SINGLE_LIVE;
    single->Live.Layout = 0;
    tabs << *single;
    auto events = liveTab("Events");
    events->Type = TAB_TYPE_EVENT_VIEW;
    tabs << *events;
    auto backup = std::make_unique<VMTabInfo>();
    backup->Type = TAB_TYPE_BACKUP;
    backup->IsDefaultTab = 1;
    backup->setName("Backup");
    tabs << *backup;

    ASSERT_TRUE(file().save(tabs, answers.prompts()));
    EXPECT_EQ(xmllintErrors(path()), QString());
    QList<VMTabInfo> back;
    ASSERT_EQ(load(back), TabListFile::LoadResult::Loaded);
    // Exactly five: a default live tab and a backup tab are already there, so the loader adds none
    // of its own.
    ASSERT_EQ(back.size(), 5);

    EXPECT_EQ(back[0], tabs[0]);
    EXPECT_EQ(back[0].Live.TileIndex[7][2], 5);

    // An E-map comes back docked; slot and index table as written.
    VMTabInfoEMap wantMap = tabs[1].EMap;
    wantMap.Floating = 0;
    // The expected index starts empty and then gets a single entry, slot 0 for camera 2 of device
    // 3. The sensor and the alarm must leave no trace in it.
    for (auto &row : wantMap.CameraIndex)
        row.fill(kNoTile);
    wantMap.CameraIndex[3][2] = 0;
    // The reader marks unused slots with the "none" values, while the map built above left them at
    // their initial ones.
    for (int n = 3; n < kMaxEMapItems; ++n) {
        wantMap.Items[n].DeviceID = kNoDevice;
        wantMap.Items[n].Channel = kNoCamera;
    }
    EXPECT_EQ(back[1].EMap, wantMap);
    EXPECT_EQ(back[1].name(), "Plan");

    // The single-live tab was given layout 0 and comes back as 4x4. The event tab, given no layout
    // here, comes back as 8x8.
    EXPECT_EQ(back[2].Live.Layout, TAB_LAYOUT_4X4);
    EXPECT_EQ(back[3].Live.Layout, TAB_LAYOUT_8X8);
    EXPECT_EQ(back[4].Type, TAB_TYPE_BACKUP);
    EXPECT_EQ(fixedText(back[4].BackupFolder), avi.toUtf8());
}

// Each case gives the XML of some tabs and a function that checks what was loaded. The common rule
// is that bad parts are dropped, cut or replaced one by one, while the load as a whole still
// succeeds and asks nothing.
TEST_F(TabListFileTest, ReaderCases)
{
    struct Case
    {
        const char *name;
        QByteArray xml;
        std::function<void(const QList<VMTabInfo> &)> check;
    };
    // Seven bytes longer than the 63 that the camera and item name fields keep.
    const QByteArray longName(70, 'c');
    const std::vector<Case> cases = {
        {"cameos of deleted devices and out-of-range cameos are dropped",
         " <TabInfo Type=\"0\" Name=\"L\" IsDefaultTab=\"0\">\n  <Layout Current=\"3\" Start=\"16\"/>\n"
         "  <MappingCameoOfCamera>\n"
         "   <Cameo ID=\"1\" DeviceID=\"4\" CameraID=\"0\" DeviceName=\"gone\" CameraName=\"x\"/>\n"
         "   <Cameo ID=\"64\" DeviceID=\"1\" CameraID=\"0\"/>\n   <Cameo ID=\"-1\" DeviceID=\"1\" CameraID=\"0\"/>\n"
         "   <Cameo ID=\"2\" DeviceID=\"1\" CameraID=\"16\"/>\n   <Cameo ID=\"3\" DeviceID=\"70000\" CameraID=\"1\"/>\n"
         "   <Other ID=\"7\" DeviceID=\"1\" CameraID=\"3\" CameraName=\"" + longName + "\"/>\n"
         "  </MappingCameoOfCamera>\n </TabInfo>\n",
         [&](const QList<VMTabInfo> &t) {
             // The file has one tab; the second is the backup tab that the loader adds.
             ASSERT_EQ(t.size(), 2);
             EXPECT_EQ(t[0].IsDefaultTab, 1); // the only multi-live tab becomes the default one
             EXPECT_EQ(t[0].Live.Layout, 3);
             EXPECT_EQ(t[0].Live.PageFirstTile, 16);
             int mapped = 0;
             for (int tile = 0; tile < kMaxTiles; ++tile)
                 mapped += t[0].Live.isMapped(tile);
             // One of six entries survives. The others name the deleted device 4, tile 64, tile
             // -1, camera 16 and device 70000, which does not fit 16 bits and would turn into 4464
             // if it were simply narrowed. The survivor is called Other and not Cameo, so the
             // element's name does not matter.
             EXPECT_EQ(mapped, 1);
             EXPECT_EQ(t[0].Live.TileIndex[1][3], 7);
             EXPECT_EQ(fixedText(t[0].Live.Cameo[7].CameraName), longName.left(63));
         }},
        {"unknown tab types are dropped; an E-map alone gets Live and Backup after it",
         " <TabInfo Type=\"2\" Name=\"S\"/>\n <TabInfo Type=\"20\" Name=\"+\"/>\n <TabInfo Type=\"1\" Name=\"E\"/>\n",
         [](const QList<VMTabInfo> &t) {
             // Types 2 and 20 are gone. The added tabs go behind the map, so tabs from the file
             // keep their places at the front.
             ASSERT_EQ(t.size(), 3);
             EXPECT_EQ(t[0].Type, TAB_TYPE_EMAP);
             EXPECT_EQ(t[0].EMap.ItemCount, 0);
             EXPECT_EQ(t[1].name(), "Live");
             EXPECT_EQ(t[2].name(), "Backup");
         }},
        {"two multi-live tabs without default: the first becomes it; long names are cut",
         " <TabInfo Type=\"0\" Name=\"" + QByteArray(40, 'n') + "\"/>\n <TabInfo Type=\"0\" Name=\"B\"/>\n",
         [](const QList<VMTabInfo> &t) {
             ASSERT_EQ(t.size(), 3);
             // 40 bytes are cut to the 31 that a tab name can hold.
             EXPECT_EQ(t[0].name(), QByteArray(31, 'n'));
             EXPECT_EQ(t[0].IsDefaultTab, 1);
             EXPECT_EQ(t[1].IsDefaultTab, 0);
             EXPECT_EQ(t[1].Live.Layout, 0); // no Layout element
         }},
        {"E-map items: missing devices skipped, icons outside the program folder reset, popups bounded",
         " <TabInfo Type=\"1\" Name=\"E\">\n  <Basic Floating=\"1\" EditMode=\"1\" EmapType=\"1\" BaseImage=\"b\"/>\n"
         "  <Items>\n"
         "   <Item><Device Type=\"4\" Device=\"2\" Item=\"1\" ItemName=\"" + longName + "\"/>"
         "<Icon ImagePath=\"/old/place/x.png\"/><Popup type=\"7\"/></Item>\n"
         "   <Item><Device Type=\"4\" Device=\"4\" Item=\"1\"/></Item>\n"
         "   <Item><Icon ImagePath=\"/opt/tessar/own.png\"/></Item>\n"
         "   <Item><Device Type=\"4\" Device=\"2\" Item=\"16\"/></Item>\n"
         "   <Item><Device Type=\"4\" Device=\"5\" Item=\"3\"/><Icon ImagePath=\"/opt/tessar/own.png\"/>"
         "<Popup type=\"-1\" WindowSize=\"2\"/></Item>\n"
         "   <Item><Device Type=\"6\" Device=\"5\" Item=\"3\"/><Icon ImagePath=\"elsewhere\"/><Popup type=\"2\"/></Item>\n"
         "  </Items>\n </TabInfo>\n",
         [&](const QList<VMTabInfo> &t) {
             const VMTabInfoEMap &m = t[0].EMap;
             EXPECT_EQ(m.Floating, 0);
             EXPECT_EQ(m.EditMode, 1);
             // Three of six items remain, and they move up into slots 0 to 2 without gaps. Dropped
             // are the item on the deleted device 4, the one without a Device element and the
             // camera item with channel 16.
             ASSERT_EQ(m.ItemCount, 3);
             EXPECT_EQ(fixedText(m.Items[0].ItemName), longName.left(63));
             EXPECT_EQ(fixedText(m.Items[0].DeviceName), "dev2");
             // The default icon depends on the item's kind: a camera picture here, a sensor
             // picture for the third item below.
             EXPECT_EQ(fixedText(m.Items[0].IconPath), "/opt/tessar/rc/images/ScreenWindow/Emap/Camera/Camera_default.png");
             // Popup types outside the range are set to 0, both 7 here and -1 in the next item,
             // while the 2 of the last item stays. The other popup values are kept even when the
             // type is reset.
             EXPECT_EQ(m.Items[0].PopupType, 0);
             EXPECT_EQ(m.Items[0].State, 4);
             EXPECT_EQ(fixedText(m.Items[1].IconPath), "/opt/tessar/own.png");
             EXPECT_EQ(m.Items[1].PopupType, 0);
             EXPECT_EQ(m.Items[1].PopupWindowSize, 2);
             EXPECT_EQ(fixedText(m.Items[2].IconPath), "/opt/tessar/rc/images/ScreenWindow/Emap/Sensor/Sensor_default.png");
             EXPECT_EQ(m.Items[2].PopupType, 2);
             EXPECT_EQ(m.CameraIndex[2][1], 0);
             EXPECT_EQ(m.CameraIndex[5][3], 1); // the camera item, not the sensor of the same number
             EXPECT_EQ(m.Items[3].DeviceID, kNoDevice);
         }},
        {"E-map names cut between characters; plan and icon paths too long for their fields are not cut",
         " <TabInfo Type=\"1\" Name=\"E\">\n  <Basic BaseImage=\"/" + QByteArray(259, 'b') + "\"/>\n  <Items>\n"
         "   <Item><Device Type=\"4\" Device=\"2\" Item=\"1\" ItemName=\"" + QByteArray(62, 'a') + "\xC3\xA9\"/>"
         "<Icon ImagePath=\"/opt/tessar/" + QByteArray(250, 'i') + ".png\" FontFamily=\"" + QByteArray(30, 'f')
             + "\xC3\xA9\"/></Item>\n"
         "  </Items>\n </TabInfo>\n",
         [](const QList<VMTabInfo> &t) {
             const VMTabInfoEMap &m = t[0].EMap;
             // The plan path has 260 bytes and the icon path 12 + 250 + 4 = 266. A shortened path
             // would name a different file, so the plan is left empty and the icon falls back to
             // the default.
             EXPECT_EQ(fixedText(m.BaseImage), "");
             ASSERT_EQ(m.ItemCount, 1);
             // 62 letters and a two-byte character make 64 bytes, one more than the field keeps.
             // Cutting at 63 would split the character, so it is dropped whole. The font name
             // loses its last character in the same way.
             EXPECT_EQ(fixedText(m.Items[0].ItemName), QByteArray(62, 'a'));
             EXPECT_EQ(fixedText(m.Items[0].FontFamily), QByteArray(30, 'f'));
             EXPECT_EQ(fixedText(m.Items[0].IconPath), "/opt/tessar/rc/images/ScreenWindow/Emap/Camera/Camera_default.png");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.xml);
        QList<VMTabInfo> tabs;
        ASSERT_EQ(load(tabs), TabListFile::LoadResult::Loaded);
        c.check(tabs);
        EXPECT_TRUE(answers.questions.isEmpty());
    }
}

// Only device 3 is added, yet 1 also counts as existing, with an empty name, because it lies below
// a used entry. Number 4 is past the last used entry and gives nullopt. Cameras on a free entry
// are therefore not treated as belonging to a deleted device.
TEST_F(TabListFileTest, LookupInTheDeviceListCountsFreeEntries)
{
    DeviceGroupLists lists;
    GROUPINFO g{};
    lists.setGroupInfo(g);
    DEVICEINFO d{};
    d.wDeviceID = 3;
    std::strcpy(d.szDeviceName, "cam3");
    ASSERT_TRUE(lists.addDeviceInfo(0, d, 0));
    const DeviceNameLookup lookup = TabListFile::lookupIn(lists);
    EXPECT_EQ(lookup(3), std::optional<QByteArray>("cam3"));
    EXPECT_EQ(lookup(1), std::optional<QByteArray>(QByteArray())); // a free entry below a used one
    EXPECT_EQ(lookup(4), std::nullopt);
}

// Uses sensors, because a camera item with a channel above 15 would be dropped for that reason and
// hide the limit. Of channels 0 to 39 the first 32 are kept, so slot 31 holds channel 31.
TEST_F(TabListFileTest, EMapKeepsAtMost32Items)
{
    QByteArray items;
    for (int i = 0; i < 40; ++i)
        items += "<Item><Device Type=\"6\" Device=\"1\" Item=\"" + QByteArray::number(i) + "\"/></Item>";
    writeFile("<TabInfo Type=\"1\" Name=\"E\"><Items>" + items + "</Items></TabInfo>");
    QList<VMTabInfo> tabs;
    ASSERT_EQ(load(tabs), TabListFile::LoadResult::Loaded);
    EXPECT_EQ(tabs[0].EMap.ItemCount, kMaxEMapItems);
    EXPECT_EQ(tabs[0].EMap.Items[31].Channel, 31);
}

// Versions below 2 are loaded only after a yes and with a dated copy; version 3 is refused with a
// message. A declaration before the root makes the version count as 0, even though the attribute
// says 2. A damaged file still loads here, with a copy and a message, whereas the settings file
// stops the start-up in that case.
TEST_F(TabListFileTest, OlderNewerAndUnreadableFiles)
{
    struct Case
    {
        QByteArray head;
        bool answer;
        TabListFile::LoadResult want;
        const char *copy;
        int questions;
        int messages;
    };
    const Case cases[] = {
        {"<TabList version=\"1\">", true, TabListFile::LoadResult::Loaded, "TabInformation(Ver_1_240307_091502).xml", 1, 0},
        {"<?xml version=\"1.0\"?><TabList version=\"2\">", true, TabListFile::LoadResult::Loaded,
         "TabInformation(Ver_0_240307_091502).xml", 1, 0},
        {"<TabList version=\"1\">", false, TabListFile::LoadResult::Declined, nullptr, 1, 0},
        {"<TabList version=\"3\">", true, TabListFile::LoadResult::Unsupported, nullptr, 0, 1},
        {"<TabList version=\"2\"><TabInfo>", true, TabListFile::LoadResult::Loaded,
         "TabInformation(Unreadable_240307_091502).xml", 0, 1},
        // Well-formed, but nested far deeper than the writer ever goes: the tree parse would take minutes.
        {"<TabList version=\"2\">" + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000), true,
         TabListFile::LoadResult::Loaded, "TabInformation(Unreadable_240307_091502).xml", 0, 1},
    };
    for (const Case &c : cases) {
        // Only the beginning is traced, since the nested case has a head of about 1.4 million
        // bytes.
        SCOPED_TRACE(c.head.left(60).toStdString());
        QDir(folder).removeRecursively();
        writeFile(" <TabInfo Type=\"5\" Name=\"Ev\"/>\n", c.head);
        const QByteArray before = readAll(path());
        answers = {};
        answers.answer = c.answer;
        QList<VMTabInfo> tabs;
        EXPECT_EQ(load(tabs), c.want);
        // Loading leaves the original as it is in every case; only a later save may replace it.
        EXPECT_EQ(readAll(path()), before);
        QStringList files{TabListFile::kFileName};
        if (c.copy) {
            files.prepend(QLatin1String(c.copy));
            EXPECT_EQ(readAll(folder + QLatin1String(c.copy)), before);
        }
        EXPECT_EQ(filesIn(folder), files);
        EXPECT_EQ(answers.questions.size(), c.questions);
        EXPECT_EQ(answers.messages.size(), c.messages);
    }
}

// A file that exists but cannot be opened may still hold the user's tabs. The load falls back to
// default tabs for this run, and the save that follows must refuse, or those defaults would
// overwrite the real list.
TEST_F(TabListFileTest, FileThatCannotBeReadIsNeverReplaced)
{
    writeFile(" <TabInfo Type=\"5\" Name=\"Ev\"/>\n");
    const QByteArray before = readAll(path());
    // One object serves both the load and the save. The file is readable again by the time of the
    // save, so the refusal can only come from what this object remembers of the failed load.
    TabListFile f = file();
    QList<VMTabInfo> tabs;
    {
        UnreadableFile locked(path());
        // Checks the setup itself: if the file could still be opened, the expectations below would
        // test an ordinary load.
        ASSERT_FALSE(QFile(path()).open(QIODevice::ReadOnly)) << "the test cannot make the file unreadable";
        EXPECT_EQ(f.load(tabs, TabListFile::lookupIn(DeviceGroupLists()), avi, answers.prompts()),
                  TabListFile::LoadResult::Loaded);
    }
    EXPECT_EQ(tabs.size(), 2); // the default tabs serve this run
    EXPECT_FALSE(f.save(tabs, answers.prompts()));
    // The read works because the lock went out of scope above and gave the owner's rights back.
    EXPECT_EQ(readAll(path()), before);
    EXPECT_EQ(filesIn(folder), QStringList{TabListFile::kFileName});
    // A single message covers both the load and the refused save.
    EXPECT_EQ(answers.messages.size(), 1);
}

// An empty name produces a message but does not stop the save, so the remaining tab data is not
// lost over it.
TEST_F(TabListFileTest, EmptyTabNameIsReportedAndWritten)
{
    auto t = liveTab("");
    ASSERT_TRUE(file().save({*t}, answers.prompts()));
    EXPECT_EQ(answers.messages, QStringList{QStringLiteral("TabName is Null")});
    EXPECT_TRUE(readAll(path()).contains("Name=\"\""));
}

} // namespace
