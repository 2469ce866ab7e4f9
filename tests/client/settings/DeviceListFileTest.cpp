/*
 * Saves and loads the device list file in a temporary folder and checks the bytes on disk, the
 * records read back and the messages prompted. A test either fills a DeviceGroupLists from raw
 * records, saves it and loads it into a second one, or writes XML by hand with writeFile and loads
 * that. Since file() returns a new object over the same folder, a save and a later load share only
 * what is on disk. Tests that check a save refused after a failed load keep one object in a
 * variable instead, because the refusal depends on what that object met while loading.
 */
#include "SettingsTestSupport.h"

#include "client/settings/DeviceListFile.h"
#include "tests/tools/WatchedFifo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace settings;
using namespace settingstest;

namespace {

class DeviceListFileTest : public ::testing::Test
{
protected:
    // Has to stay declared before folder: members are initialised in declaration order, and folder
    // calls tmp.path().
    QTemporaryDir tmp;
    // This is only a path and makes no directory. The closing slash lets file names be appended
    // directly.
    QString folder = tmp.path() + QStringLiteral("/Tessar/");
    RecordingPrompts answers;

    // The lambda is the clock for time stamps; its fixed value is what the round-trip test finds
    // in dwTimeStamp after loading.
    DeviceListFile file() { return DeviceListFile({ListFileStore(folder, fixedClock), [] { return 1700000000u; }}); }
    QString path() const { return folder + DeviceListFile::kFileName; }
    DeviceListFile::LoadResult load(DeviceGroupLists &lists) { return file().load(lists, answers.prompts()); }
    // The closing root tag is always appended, so head must open DeviceList itself. A head that
    // opens one more element and leaves it open makes the whole file malformed, which the damaged
    // case relies on.
    void writeFile(const QByteArray &groups, const QByteArray &head = "<DeviceList version=\"2\" revision=\"1\">")
    {
        QDir().mkpath(folder);
        writeAll(path(), head + "\n" + groups + "</DeviceList>\n");
    }
};

// Zeroes the whole field and then copies at most width - 1 bytes, so the last byte stays the
// terminator: a 36-byte field takes 35 bytes. The cut counts bytes and may split a multi-byte
// character, so callers pass texts that fit.
void setText(char *f, int width, const QByteArray &bytes)
{
    std::memset(f, 0, width);
    std::memcpy(f, bytes.constData(), std::min<qsizetype>(bytes.size(), width - 1));
}

// Derives the name, address, user, ports and mask from the id, so a value that ends up in the
// wrong device or field shows in a comparison.
DEVICEINFO device(quint16 id, int modelType, const QByteArray &password)
{
    DEVICEINFO d{};
    d.wDeviceID = id;
    // The low five bits hold the model type, 0x20 is set for odd ids, and the top two bits hold id
    // % 4. Id 5 with type 8 gives 8 + 0x20 + 0x40 = 0x68.
    d.btModel = static_cast<quint8>(modelType | ((id & 1) ? 0x20 : 0) | ((id % 4) << 6));
    // The quotation marks, ampersand and angle brackets must be escaped in XML, and the last two
    // bytes are one UTF-8 character, so the name tests both escaping and encoding.
    setText(d.szDeviceName, 64, "dev " + QByteArray::number(id) + " \"&<>\" \xc3\xa9");
    setText(d.szAddress, 64, "10.0." + QByteArray::number(id));
    setText(d.szUser, 32, "user\t" + QByteArray::number(id));
    setText(d.szPassword, 36, password);
    d.wLivePort = static_cast<quint16>(7000 + id);
    d.wEventPort = static_cast<quint16>(80 + id);
    // The top bit puts the mask beyond a signed 32-bit integer: id 5 gives 2147483653, which has
    // to be written and read as unsigned.
    d.dwEnableCameraMask = 0x80000000u | id;
    return d;
}

// The record starts zeroed, so wDeviceCount serves as the next free index while the members are
// added. Nothing checks the count against the array, so the list must fit in awDeviceID.
GROUPINFO group(quint8 id, const QByteArray &name, std::initializer_list<quint16> members)
{
    GROUPINFO g{};
    g.btGroupID = id;
    setText(g.szGroupName, 64, name);
    for (quint16 m : members)
        g.awDeviceID[g.wDeviceCount++] = m;
    return g;
}

// strnlen stops at width, so a field filled to its last byte without a terminator is not read past
// its end.
QByteArray text(const char *f, int width) { return QByteArray(f, static_cast<int>(strnlen(f, width))); }

// No save is called here: load itself has to create the folder and write the file.
TEST_F(DeviceListFileTest, NoFileGivesTheDefaultGroupWrittenAtOnce)
{
    DeviceGroupLists lists;
    ASSERT_EQ(load(lists), DeviceListFile::LoadResult::Loaded);
    ASSERT_EQ(lists.groups.size(), 1);
    EXPECT_EQ(text(lists.groups[0].szGroupName, 64), "Default");
    // The comparison is byte for byte, so it also fixes the indentation, the order of the
    // attributes and the self-closing form of a group without devices.
    EXPECT_EQ(readAll(path()), "<DeviceList version=\"2\" revision=\"1\">\n"
                               " <GroupInfo ID=\"0\" Name=\"Default\" Description=\"Default\"/>\n"
                               "</DeviceList>\n");
    // A null QString compares equal to an empty one, so this holds when no error text comes back.
    EXPECT_EQ(xmllintErrors(path()), QString());
}

TEST_F(DeviceListFileTest, EveryModelTypeAndEveryPasswordByteRoundTrips)
{
    // 255 byte values spread over the passwords of the devices, 35 bytes each, every model type 0..31.
    QByteArray allBytes;
    // Zero is left out because it would end the text inside the field.
    for (int b = 1; b < 256; ++b)
        allBytes += char(b);
    DeviceGroupLists lists;
    lists.setGroupInfo(group(0, "Main", {}));
    lists.setGroupInfo(group(3, "Second \xe2\x82\xac", {}));
    QList<DEVICEINFO> written;
    for (int i = 0; i < 40; ++i) {
        const quint16 id = static_cast<quint16>(i * 25); // up to 975
        // Devices 0 to 6 start at 0, 35 and so on up to 210 and cover the first 245 bytes. Device
        // 7 starts at 245 and gets the 10 that remain, so the first eight already cover every
        // value. Later devices wrap round: device 8 starts at 280 % 255 = 25.
        const QByteArray password = allBytes.mid((i * 35) % 255, 35);
        DEVICEINFO d = device(id, i % 32, password);
        ASSERT_TRUE(lists.addDeviceInfo(i < 20 ? 0 : 3, d, 1));
        // The expected record is taken from the list after adding, not from d, so the test
        // compares the file with what was really stored.
        written << lists.devices[id];
    }
    ASSERT_TRUE(file().save(lists, answers.prompts()));
    EXPECT_EQ(xmllintErrors(path()), QString());

    DeviceGroupLists back;
    ASSERT_EQ(load(back), DeviceListFile::LoadResult::Loaded);
    // The highest group ID is 3 and a group's index is its ID, so the list has four entries
    // although only groups 0 and 3 were set.
    ASSERT_EQ(back.groups.size(), 4);
    EXPECT_EQ(text(back.groups[3].szGroupName, 64), "Second \xe2\x82\xac");
    EXPECT_EQ(back.groups[3].wDeviceCount, 20);
    for (const DEVICEINFO &w : written) {
        SCOPED_TRACE(w.wDeviceID);
        DEVICEINFO r{};
        ASSERT_TRUE(back.getDeviceInfo(w.wDeviceID, &r));
        EXPECT_EQ(r.btModel, w.btModel);
        EXPECT_EQ(text(r.szDeviceName, 64), text(w.szDeviceName, 64));
        EXPECT_EQ(text(r.szAddress, 64), text(w.szAddress, 64));
        EXPECT_EQ(text(r.szUser, 32), text(w.szUser, 32));
        EXPECT_EQ(text(r.szPassword, 36), text(w.szPassword, 36));
        EXPECT_EQ(r.wLivePort, w.wLivePort);
        // Model types 2 and 4 have no second port in their element, so theirs reads back as 0. For
        // the others the value survives: device 25 has type 1 and port 80 + 25 = 105.
        EXPECT_EQ(r.wEventPort, DeviceModelType(w) == 2 || DeviceModelType(w) == 4 ? 0 : w.wEventPort);
        EXPECT_EQ(r.dwEnableCameraMask, w.dwEnableCameraMask);
        // The stamp is set from the clock in file() while loading; it is not the value the device
        // had when it was saved.
        EXPECT_EQ(r.dwTimeStamp, 1700000000u);
    }
}

TEST_F(DeviceListFileTest, PasswordFillingItsWholeFieldStaysInside)
{
    DeviceGroupLists lists;
    lists.setGroupInfo(group(0, "Main", {}));
    DEVICEINFO d = device(9, 8, "");
    // This bypasses setText, which would have kept the last byte zero, so reading the password as
    // a plain C string would run on into the next field.
    std::memset(d.szPassword, 'p', sizeof d.szPassword); // no terminator
    ASSERT_TRUE(lists.addDeviceInfo(0, d, 1));
    ASSERT_TRUE(file().save(lists, answers.prompts()));

    DeviceGroupLists back;
    ASSERT_EQ(load(back), DeviceListFile::LoadResult::Loaded);
    DEVICEINFO r{};
    ASSERT_TRUE(back.getDeviceInfo(9, &r));
    // Of the 36 bytes put in, 35 come back, because the last one is needed for the terminator.
    EXPECT_EQ(text(r.szPassword, 36), QByteArray(35, 'p'));
}

// Checks the element text for model types 2 to 8 piece by piece, then checks that
// MakeDeviceInfoElement gives the same bytes through a caller's buffer.
TEST_F(DeviceListFileTest, ElementsFollowTheTemplates)
{
    // A null secondPort means that neither a Web Port nor an Event Port may appear.
    struct Case { int modelType; const char *modelName; const char *secondPort; };
    const Case cases[] = {
        {2, "KVN-T35/T36/T37/T38/T4XX", nullptr}, {3, "RZXXX Camera", "Event Port"},
        {4, "KVN-T2XX/T3XX/T31XX", nullptr},      {5, "KVN-MB40NN", "Web Port"},
        {6, "KVN-MB40NN", "Web Port"},            {7, "KVN-MB40NN", "Web Port"},
        {8, "KVN-P6XXD", "Web Port"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modelType);
        DEVICEINFO d = device(5, c.modelType, "pw");
        // With false as the second argument the password is written in clear, which the check for
        // pw below depends on.
        const QByteArray e = DeviceListFile::deviceElement(d, false);
        EXPECT_TRUE(e.contains("<ModelName type=\"string\">" + QByteArray(c.modelName) + "</ModelName>"));
        EXPECT_TRUE(e.contains("<ModelType type=\"int\">" + QByteArray::number(c.modelType) + "</ModelType>"));
        EXPECT_TRUE(e.contains("<AutoLogin Type=\"int\">1</AutoLogin>"));
        EXPECT_TRUE(e.contains("<Password type=\"string\">pw</Password>"));
        EXPECT_TRUE(e.contains("<Command_Stream protocal=\"TCP\" Address=\"10.0.5\">"));
        EXPECT_TRUE(e.contains("<Port type=\"int\" Name=\"Service Port\">7005</Port>"));
        // Device 5 has wEventPort 80 + 5 = 85. Comparing contains() with the condition checks both
        // ways: the port must be there under the right name and absent under the other.
        EXPECT_EQ(e.contains("Name=\"Web Port\">85<"), c.secondPort && QByteArray(c.secondPort) == "Web Port");
        EXPECT_EQ(e.contains("Name=\"Event Port\">85<"), c.secondPort && QByteArray(c.secondPort) == "Event Port");
        EXPECT_TRUE(e.contains("<EnableCameraMask type=\"int\" Name=\"EnableCameraMask\">2147483653</EnableCameraMask>"));
        EXPECT_TRUE(e.contains("<Data_Stream protocal=\"TCP\" Address=\"\"/>"));

        // The first call has no buffer and only reports the length, which leaves out the
        // terminator; hence the buffer of length + 1 for the second call. Comparing with e plus a
        // zero byte shows that the text fills the buffer exactly and the last byte is still zero.
        int length = -1;
        MakeDeviceInfoElement(&d, nullptr, &length, false);
        ASSERT_EQ(length, e.size());
        QByteArray buffer(length + 1, '\0');
        MakeDeviceInfoElement(&d, buffer.data(), &length, false);
        EXPECT_EQ(buffer, e + '\0');
    }
}

// Builds lists with entries that must not reach the file, counts the elements written, then loads
// the file to see which members remain.
TEST_F(DeviceListFileTest, WriterSkipsFreeSlotsAndWritesSharedDevicesTwice)
{
    DeviceGroupLists lists;
    lists.setGroupInfo(group(0, "A", {}));
    lists.setGroupInfo(group(2, "B", {}));
    ASSERT_TRUE(lists.addDeviceInfo(0, device(1, 8, "x"), 1));
    ASSERT_TRUE(lists.addDeviceInfo(2, device(3, 2, "y"), 1));
    lists.addDeviceToGroup(2, 1);  // listed by both groups
    lists.addDeviceToGroup(0, 0);  // a free entry
    lists.addDeviceToGroup(0, 77); // no entry at all
    // The group is put into the list directly. Its member 3 would otherwise add a third element
    // for real devices on top of those counted below.
    lists.groups[1] = group(1, "", {3}); // a group without name is not written
    ASSERT_TRUE(file().save(lists, answers.prompts()));
    const QByteArray bytes = readAll(path());
    EXPECT_EQ(bytes.count("<DeviceInfo ID=\"1\""), 2);
    // Device 1 is written under groups 0 and 2 and device 3 under group 2, which makes three;
    // entries 0 and 77 add nothing.
    EXPECT_EQ(bytes.count("<DeviceInfo "), 3);
    EXPECT_EQ(bytes.count("<GroupInfo "), 2);

    DeviceGroupLists back;
    ASSERT_EQ(load(back), DeviceListFile::LoadResult::Loaded);
    // Group 0 was saved with members 1, 0 and 77, and only device 1 survives the round trip.
    EXPECT_EQ(back.groups[0].wDeviceCount, 1);
    EXPECT_EQ(back.groups[2].wDeviceCount, 2);
    // Members keep their order: device 3 was added to group 2 first, so device 1 stands at index
    // 1.
    EXPECT_EQ(back.groups[2].awDeviceID[1], 1);
}

// Each case places its groups in a version-2 file, loads it and passes the lists to its own check.
// The file must be byte for byte the same afterwards.
TEST_F(DeviceListFileTest, ReaderCases)
{
    // With 62 bytes the name would fit a 64-byte field, yet the reader cuts names to 60. The
    // address and user below are cut only by their fields, to 63 and 31 bytes.
    const QByteArray longName(62, 'n');
    // Attributes and child elements stand in another order than the writer's, and several type
    // attributes are missing, so the reader has to find values by name and not by position.
    const QByteArray dev =
        "  <DeviceInfo Name=\"" + longName + "\" ID=\"9\">\n"
        "   <Command_Stream Address=\"" + QByteArray(70, 'a') + "\" protocal=\"TCP\">\n"
        "    <EnableCameraMask Name=\"EnableCameraMask\" type=\"int\">4294967295</EnableCameraMask>\n"
        "    <Port Name=\"Event Port\" type=\"int\">2300</Port>\n"
        "    <DualStreaming>0</DualStreaming>\n   </Command_Stream>\n"
        "   <User><Password>" + QByteArray(40, 'p') + "</Password><ID>" + QByteArray(40, 'u') + "</ID></User>\n"
        "   <Info><ModelType>36</ModelType><IncludeEventView>3</IncludeEventView></Info>\n"
        "  </DeviceInfo>\n";
    struct Case
    {
        const char *name;
        QByteArray groups;
        std::function<void(const DeviceGroupLists &)> check;
    };
    const std::vector<Case> cases = {
        {"reordered, overlong and unsigned values",
         " <GroupInfo Name=\"" + longName + "\" ID=\"1\">\n" + dev + " </GroupInfo>\n",
         [&](const DeviceGroupLists &l) {
             // Group 1 is the only one in the file, but index 0 has to exist before it. A failed
             // ASSERT here leaves only the lambda, not the test.
             ASSERT_EQ(l.groups.size(), 2);
             EXPECT_EQ(text(l.groups[1].szGroupName, 64), longName.left(60));
             DEVICEINFO d{};
             ASSERT_TRUE(l.getDeviceInfo(9, &d));
             EXPECT_EQ(text(d.szDeviceName, 64), longName.left(60));
             EXPECT_EQ(text(d.szAddress, 64), QByteArray(63, 'a'));
             EXPECT_EQ(text(d.szUser, 32), QByteArray(31, 'u'));
             // 4294967295 does not fit a signed 32-bit integer, so the value must be parsed as
             // unsigned.
             EXPECT_EQ(d.dwEnableCameraMask, 0xFFFFFFFFu);
             EXPECT_EQ(DeviceModelType(d), 4); // 36 keeps its low five bits
             EXPECT_EQ(DeviceDualStreamMode(d), 2); // model type 4 never stays at mode 0
             EXPECT_EQ(d.btModel & 0x20, 0x20);
             EXPECT_EQ(d.wEventPort, 2300);
         }},
        {"a device without EnableCameraMask gets every camera; without Command_Stream none",
         " <GroupInfo ID=\"0\" Name=\"G\">\n  <DeviceInfo ID=\"1\" Name=\"a\"><Command_Stream/></DeviceInfo>\n"
         "  <DeviceInfo ID=\"2\" Name=\"b\"/>\n </GroupInfo>\n",
         [](const DeviceGroupLists &l) {
             // 65535 sets the low 16 bits. This default depends on Command_Stream being present,
             // even when it is empty; without that element the mask keeps the zero of a fresh
             // record.
             EXPECT_EQ(l.devices[1].dwEnableCameraMask, 65535u);
             EXPECT_EQ(l.devices[2].dwEnableCameraMask, 0u);
         }},
        {"out-of-range ids are skipped, later groups still load",
         " <GroupInfo ID=\"200\" Name=\"far\"><DeviceInfo ID=\"3\" Name=\"x\"/></GroupInfo>\n"
         " <GroupInfo ID=\"-1\" Name=\"neg\"/>\n"
         " <GroupInfo ID=\"2\" Name=\"near\"><DeviceInfo ID=\"1024\" Name=\"y\"/><DeviceInfo ID=\"70000\" Name=\"y\"/>"
         "<DeviceInfo ID=\"1023\" Name=\"z\"/></GroupInfo>\n",
         [](const DeviceGroupLists &l) {
             // Groups 200 and -1 are dropped without making room for them, so the highest accepted
             // ID, 2, sets the size.
             ASSERT_EQ(l.groups.size(), 3);
             EXPECT_EQ(l.groups[2].wDeviceCount, 1);
             EXPECT_EQ(l.groups[2].awDeviceID[0], 1023);
             // The device list grows to the highest accepted ID plus one, here 1023 + 1; 1024
             // itself is already out of range.
             EXPECT_EQ(l.devices.size(), 1024);
             // Device 3 stood inside the skipped group 200, so its entry exists but was never
             // filled.
             EXPECT_EQ(l.devices[3].szDeviceName[0], 0);
         }},
        {"a device in two groups is kept once and listed by both",
         " <GroupInfo ID=\"0\" Name=\"A\"><DeviceInfo ID=\"4\" Name=\"first\"/></GroupInfo>\n"
         " <GroupInfo ID=\"1\" Name=\"B\"><DeviceInfo ID=\"4\" Name=\"second\"/></GroupInfo>\n",
         [](const DeviceGroupLists &l) {
             // Both elements fill the one entry for ID 4, so the later one wins.
             EXPECT_EQ(text(l.devices[4].szDeviceName, 64), "second");
             EXPECT_EQ(l.groups[0].awDeviceID[0], 4);
             EXPECT_EQ(l.groups[1].awDeviceID[0], 4);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.groups);
        const QByteArray before = readAll(path());
        DeviceGroupLists lists;
        ASSERT_EQ(load(lists), DeviceListFile::LoadResult::Loaded);
        c.check(lists);
        EXPECT_EQ(readAll(path()), before); // reading a file with groups writes nothing
    }
}

// Puts the same group under different root elements and checks the result, the files left in the
// folder and the messages for each.
TEST_F(DeviceListFileTest, OlderNewerAndUnreadableFiles)
{
    const QByteArray groups = " <GroupInfo ID=\"0\" Name=\"G\"><DeviceInfo ID=\"5\" Name=\"d\"><User><Password>plain</Password>"
                              "</User></DeviceInfo></GroupInfo>\n";
    struct Case
    {
        QByteArray head;
        bool answer;
        DeviceListFile::LoadResult want;
        // Names the copy expected beside the file, with the version found, 0 when the attribute is
        // missing, and the time from fixedClock. Null means that no copy may appear.
        const char *copy;
        bool rewritten;
        bool damaged = false; // left as it is, the default group standing in for this run
    };
    const Case cases[] = {
        {"<DeviceList revision=\"1\">", true, DeviceListFile::LoadResult::Loaded,
         "DeviceInformation(Ver_0_240307_091502).xml", false},
        {"<DeviceList version=\"1\">", true, DeviceListFile::LoadResult::Loaded,
         "DeviceInformation(Ver_1_240307_091502).xml", false},
        {"<DeviceList version=\"1\">", false, DeviceListFile::LoadResult::Declined, nullptr, false},
        {"<DeviceList version=\"3\">", true, DeviceListFile::LoadResult::Unsupported, nullptr, false},
        {"<DeviceList version=\"2\"><Broken>", true, DeviceListFile::LoadResult::Loaded, nullptr, false, true},
        // Well-formed, but nested far deeper than the writer ever goes: the tree parse would take minutes.
        {"<DeviceList version=\"2\">" + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000), true,
         DeviceListFile::LoadResult::Loaded, nullptr, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head.left(60).toStdString());
        // Copies from the case before would otherwise show up in the folder listing compared
        // below.
        QDir(folder).removeRecursively();
        writeFile(groups, c.head);
        const QByteArray before = readAll(path());
        // Clears the recorded messages as well, since a damaged case counts them; the answer has
        // to be set after this.
        answers = {};
        answers.answer = c.answer;
        DeviceGroupLists lists;
        EXPECT_EQ(load(lists), c.want);
        EXPECT_EQ(readAll(path()) != before, c.rewritten);
        QStringList files{DeviceListFile::kFileName};
        if (c.copy) {
            files.prepend(QLatin1String(c.copy));
            EXPECT_EQ(readAll(folder + QLatin1String(c.copy)), before);
        }
        // The lists are compared in order, so the copy is put first and a stray extra file fails
        // the test too.
        EXPECT_EQ(filesIn(folder), files);
        if (c.damaged) {
            ASSERT_EQ(lists.groups.size(), 1);
            EXPECT_EQ(text(lists.groups[0].szGroupName, 64), "Default");
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_TRUE(answers.messages[0].contains("nothing is saved over it")) << answers.messages[0].toStdString();
        } else if (c.want == DeviceListFile::LoadResult::Loaded) {
            // Only the version 0 and version 1 files get here, and both keep their passwords in
            // clear.
            EXPECT_EQ(text(lists.devices[5].szPassword, 36), "plain");
        }
        // A declined or unsupported file must not leave half-read groups behind.
        if (c.want != DeviceListFile::LoadResult::Loaded) {
            EXPECT_TRUE(lists.groups.isEmpty());
        }
    }
}

TEST_F(DeviceListFileTest, FileThatCannotBeReadIsNeverReplaced)
{
    writeFile(" <GroupInfo ID=\"0\" Name=\"Kept\"/>\n");
    const QByteArray before = readAll(path());
    // Load and save must go through the same object, because a new one from file() would not know
    // that the read had failed.
    DeviceListFile f = file();
    DeviceGroupLists lists;
    {
        // The file is readable again when this block ends, which the comparison with before needs.
        UnreadableFile locked(path());
        // Stops the test where the file can still be opened, since load would then succeed and the
        // later checks would mean nothing.
        ASSERT_FALSE(QFile(path()).open(QIODevice::ReadOnly)) << "the test cannot make the file unreadable";
        EXPECT_EQ(f.load(lists, answers.prompts()), DeviceListFile::LoadResult::Loaded);
        ASSERT_EQ(lists.groups.size(), 1);
        EXPECT_EQ(text(lists.groups[0].szGroupName, 64), "Default"); // for this run only
        EXPECT_FALSE(f.save(lists, answers.prompts()));
    }
    EXPECT_EQ(readAll(path()), before);
    EXPECT_EQ(filesIn(folder), QStringList{DeviceListFile::kFileName}) << "no copy could be made, none pretended";
    // Load and the refused save together give one message, so the save does not tell the user
    // again; its reason stays available through errorString().
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("nothing is saved over it")) << answers.messages[0].toStdString();
    EXPECT_EQ(f.errorString(), answers.messages[0]);
}

// A FIFO at the name would hold the start until someone writes into it: it is unreadable at once, and stays.
TEST_F(DeviceListFileTest, AFifoAtTheNameIsUnreadableAtOnceAndNeverReplaced)
{
    QDir().mkpath(folder);
    WatchedFifo fifo(path(), std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    DeviceListFile f = file();
    DeviceGroupLists lists;
    EXPECT_EQ(f.load(lists, answers.prompts()), DeviceListFile::LoadResult::Loaded);
    EXPECT_FALSE(fifo.waitedOn()) << "the read waited on the FIFO";
    ASSERT_EQ(lists.groups.size(), 1);
    EXPECT_EQ(text(lists.groups[0].szGroupName, 64), "Default"); // for this run only
    EXPECT_FALSE(f.save(lists, answers.prompts()));
    // A save that renames a finished file over the name would remove the FIFO, so a false result
    // alone is not enough.
    EXPECT_TRUE(fifo.inPlace());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("not a regular file")) << answers.messages[0].toStdString();
    EXPECT_TRUE(answers.messages[0].contains("nothing is saved over it")) << answers.messages[0].toStdString();
}

TEST_F(DeviceListFileTest, TooLongTextsAreCutBetweenCharacters)
{
    // A version-1 file keeps its passwords plain; "\xc3\xa9" is one two-byte character.
    const QByteArray user = QByteArray(30, 'u') + "\xc3\xa9";     // 32 bytes for a field of 31
    const QByteArray password = QByteArray(34, 'p') + "\xc3\xa9"; // 36 bytes for a field of 35
    writeFile(" <GroupInfo ID=\"0\" Name=\"G\"><DeviceInfo ID=\"3\" Name=\"d\"><User><ID>" + user + "</ID><Password>"
                  + password + "</Password></User></DeviceInfo></GroupInfo>\n",
              "<DeviceList version=\"1\">");
    DeviceGroupLists lists;
    ASSERT_EQ(load(lists), DeviceListFile::LoadResult::Loaded);
    // The field holds 31 bytes, which would end in the middle of the two-byte character; it is
    // dropped whole and 30 bytes remain.
    EXPECT_EQ(text(lists.devices[3].szUser, 32), QByteArray(30, 'u'));
    EXPECT_EQ(text(lists.devices[3].szPassword, 36), QByteArray(34, 'p'));

    // The scrambled form of a version-2 file is cut after unscrambling, on the clear text's characters.
    DeviceGroupLists scrambled;
    scrambled.setGroupInfo(group(0, "G", {}));
    // 33 + 2 = 35 bytes just fit the field, so nothing may be lost, whatever length the scrambled
    // form has in the file.
    DEVICEINFO d = device(4, 8, QByteArray(33, 'q') + "\xc3\xa9");
    ASSERT_TRUE(scrambled.addDeviceInfo(0, d, 1));
    ASSERT_TRUE(file().save(scrambled, answers.prompts()));
    DeviceGroupLists back;
    ASSERT_EQ(load(back), DeviceListFile::LoadResult::Loaded);
    EXPECT_EQ(text(back.devices[4].szPassword, 36), QByteArray(33, 'q') + "\xc3\xa9");
}

TEST_F(DeviceListFileTest, DefaultOptionsMakeNoFolder)
{
    const QString documents = tmp.path() + QStringLiteral("/Documents-default");
    // The variable is set before the options are built and removed after the file object exists,
    // so a default path worked out in either step falls under tmp. It belongs to the whole process
    // and would otherwise reach later tests.
    qputenv("TESSAR_DOCUMENTS_DIR", documents.toUtf8());
    DeviceListFile::Options options;
    options.store = ListFileStore(folder, fixedClock);
    DeviceListFile f(std::move(options));
    qunsetenv("TESSAR_DOCUMENTS_DIR");
    EXPECT_FALSE(QFileInfo::exists(documents));
}

TEST_F(DeviceListFileTest, CommandLineLookupLeavesPasswordsOut)
{
    // One password sits inside a device and the other directly under its group, so the lookup has
    // to leave them out at both depths.
    writeFile(" <GroupInfo ID=\"0\" Name=\"A\"><DeviceInfo ID=\"1\"><User><Password>secret</Password></User></DeviceInfo>"
              "</GroupInfo>\n <GroupInfo ID=\"1\" Name=\"B\"><DeviceName>cam</DeviceName><Password>s2</Password></GroupInfo>\n");
    const DeviceListFile f = file();
    // The name is matched against DeviceName, and the text of the group around it is returned.
    const QByteArray hit = f.groupTextForDeviceName("cam");
    EXPECT_TRUE(hit.contains("Name=\"B\""));
    EXPECT_FALSE(hit.contains("s2"));
    const QByteArray first = f.groupTextForDeviceName("");
    EXPECT_TRUE(first.contains("Name=\"A\""));
    EXPECT_FALSE(first.contains("secret"));
    EXPECT_TRUE(f.groupTextForDeviceName("none").isEmpty());
}

} // namespace
