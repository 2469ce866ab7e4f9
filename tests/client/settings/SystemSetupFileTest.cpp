/*
 * Runs the settings file through real loads and saves in a temporary folder and compares bytes,
 * permissions, accounts and prompts with fixed expectations. A fixed clock and a fixed key make
 * copy names and password codes predictable. Most tests write a file by hand, load it through a
 * new SystemSetupFile and then check both the result and that the file on disk is unchanged. The
 * rest start from an empty folder, which counts as a first start, or save and look at what was
 * written. RecordingPrompts answers the questions, so the number of questions and messages is part
 * of each expectation.
 */
#include "SettingsTestSupport.h"

#include "client/settings/SystemSetupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace settings;
using namespace settingstest;

namespace {

// The key callback in options() hands this out, so the code of a newly made account can be
// computed before the load.
const QByteArray kKey = "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}";

// Each test gets its own temporary directory. tmp must stay the first member, because folder and
// secrets are initialised from its path. The settings folder itself is not created here, so a test
// that loads without writing anything exercises a first start.
class SystemSetupFileTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString folder = tmp.path() + QStringLiteral("/Tessar/");
    RecordingPrompts answers;
    QString secrets = tmp.path() + QStringLiteral("/Secrets.ini");

    SystemSetupFile::Options options()
    {
        SystemSetupFile::Options o{ListFileStore(folder, fixedClock), {}, [] { return kKey; }, {}, {}};
        // The secrets file is read on every call, so a test can rewrite it between two loads and
        // the next load sees the new value.
        o.initialAdminPassword = AdminPasswordSetting::value(secrets);
        return o;
    }
    QString file() const { return folder + SystemSetupFile::kFileName; }

    SystemSetupFile::LoadResult load(SYSTEMSETUPINFO &info, QList<USERINFO> &users)
    {
        // A new object for every load: nothing remembered from an earlier load or save can hide
        // what is really in the file.
        SystemSetupFile f(options());
        return f.load(info, users, answers.prompts());
    }

    // Writes a version-2 file whose settings element holds the given children.
    void writeFile(const QByteArray &children, const QByteArray &version = "version=\"2\"")
    {
        QDir().mkpath(folder);
        // An empty version argument leaves a root element without a version attribute, which the
        // loader treats as version 0.
        writeAll(file(), "<SetupData " + version + ">\n" + children + "</SetupData>\n");
    }
};

// Pins the whole first-start file byte by byte, including the five-space indent of some elements,
// so a change in element order, spacing or defaults shows up here. The same load must also hand
// the created account and the defaults back to the caller.
TEST_F(SystemSetupFileTest, FirstStartWritesTheGoldenFileAndTheAdminAccount)
{
    SYSTEMSETUPINFO info;
    QList<USERINFO> users;
    ASSERT_EQ(load(info, users), SystemSetupFile::LoadResult::Loaded);

    // The expected code comes from md5sum, not from the settings code, so an error in the code's
    // own hashing cannot confirm itself.
    const QByteArray code = md5sumCode("ADMIN", "482957", kKey);
    const QByteArray f = folder.toUtf8();
    const QByteArray golden =
        "<SetupData version=\"2\">\n"
        "    <Language>English</Language>\n"
        "    <SaveImagePath>" + f + "</SaveImagePath>\n"
        "    <SaveImageType>jpg</SaveImageType>\n"
        "    <SaveAviPath>" + f + "</SaveAviPath>\n"
        "    <SaveAviLimit>1</SaveAviLimit>\n"
        "    <DisplayDeviceTitle>1</DisplayDeviceTitle>\n"
        "    <DisplayCameraTitle>1</DisplayCameraTitle>\n"
        "    <DisplayCameraStatus>1</DisplayCameraStatus>\n"
        "    <DisplayTime>1</DisplayTime>\n"
        "    <DisplayTimeFormat>yyyy/MM/dd hh:mm:ss</DisplayTimeFormat>\n"
        "    <DisplayRatio>0</DisplayRatio>\n"
        "    <AutoConnection>0</AutoConnection>\n"
        "    <UsedAviLimit>1</UsedAviLimit>\n"
        "    <OSDFontSize>12</OSDFontSize>\n"
        "    <CurrentDirectory>" + f + "</CurrentDirectory>\n"
        "    <DisplayTutorial>1</DisplayTutorial>\n"
        "    <DisplayConnectMessage>1</DisplayConnectMessage>\n"
        "    <SequenceSeconds>10</SequenceSeconds>\n"
        "     <EventDurationSeconds>10</EventDurationSeconds>\n"
        "     <EventAlarmOption>0</EventAlarmOption>\n"
        "     <PositionDockMain>1</PositionDockMain>\n"
        "    <Users>\n"
        "        <User ID=\"1\" Name=\"ADMIN\" Key=\"" + kKey + "\" Password=\"" + code + "\" Authority=\"4064\" PasswordCoding=\"UTF-8\" ></User>\n"
        "    </Users>\n"
        "</SetupData>\n";
    EXPECT_EQ(readAll(file()), golden);
    EXPECT_EQ(xmllintErrors(file()), QString());
    // Qt reports the owner's rights and the current user's rights as separate flags. A file of
    // mode 600 owned by the user running the test therefore shows four flags, not two.
    EXPECT_EQ(QFileInfo(file()).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].ID, 1);
    EXPECT_EQ(users[0].name(), "ADMIN");
    // 0xFE0 is 4064 in decimal, the Authority value in the golden text above.
    EXPECT_EQ(users[0].Authority, 0xFE0u);
    EXPECT_EQ(users[0].password(), code);
    EXPECT_EQ(info.Language, "English");
    EXPECT_EQ(info.SaveAviPath, folder);
    EXPECT_TRUE(answers.questions.isEmpty());
}

// A Qt message handler is a plain function pointer and cannot capture anything, so the collected
// lines live in a global that each case clears.
QStringList g_log;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text) { g_log << text; }

// The first row leaves the setting out. The second gives six digits, which are used as they are.
// The third has a letter among its six characters and the fourth has seven digits, and both of
// these fall back to the default password.
TEST_F(SystemSetupFileTest, InitialAdminPasswordIsASettingAndNeverLogged)
{
    struct Case { QByteArray ini; QByteArray password; };
    const Case cases[] = {
        {"", "482957"},
        {"InitialAdminPassword=731904\n", "731904"},
        {"InitialAdminPassword=12345x\n", "482957"},
        {"InitialAdminPassword=1234567\n", "482957"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.constData());
        // Removing the folder makes every case a first start. Otherwise the account made by the
        // previous case would be loaded and the setting would play no part.
        QDir(folder).removeRecursively();
        QFile::remove(secrets);
        // The empty case writes no file at all, so it covers a missing secrets file.
        if (!c.ini.isEmpty())
            writeAll(secrets, c.ini);
        g_log.clear();
        // The traces are quiet by default; turned on, they must still never show the password.
        QLoggingCategory::setFilterRules(QStringLiteral("tessar.settings.debug=true"));
        const QtMessageHandler before = qInstallMessageHandler(keepLog);
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        const auto result = load(info, users);
        // Handler and filter rules are put back before the first ASSERT, because a failed ASSERT
        // returns from the test at once and would leave them set for the tests that follow.
        qInstallMessageHandler(before);
        QLoggingCategory::setFilterRules(QString());
        ASSERT_EQ(result, SystemSetupFile::LoadResult::Loaded);
        ASSERT_EQ(users.size(), 1);
        EXPECT_EQ(users[0].password(), md5sumCode("ADMIN", c.password, kKey));
        // Shows that traces were really produced. With an empty log, the checks in the loop below
        // would pass without testing anything.
        EXPECT_FALSE(g_log.isEmpty());
        for (const QString &line : g_log) {
            EXPECT_FALSE(line.contains(QLatin1String(c.password))) << qPrintable(line);
            // The derived code and the key count as secret too, not only the plain password.
            EXPECT_FALSE(line.contains(QLatin1String(users[0].password()))) << qPrintable(line);
            EXPECT_FALSE(line.contains(QLatin1String(kKey))) << qPrintable(line);
        }
    }
}

// With all three markers present the result is Japanese, so 1041 wins over 1042 and 1033. The
// markers that lose are removed as well: only the settings file is left in the folder.
TEST_F(SystemSetupFileTest, FirstStartTakesTheLanguageFromMarkerFilesAndRemovesThem)
{
    QDir().mkpath(folder);
    for (const char *m : {"language_install_1041.ini", "language_install_1042.ini", "language_install_1033.ini"})
        writeAll(folder + QLatin1String(m), "x");
    SYSTEMSETUPINFO info;
    QList<USERINFO> users;
    ASSERT_EQ(load(info, users), SystemSetupFile::LoadResult::Loaded);
    EXPECT_EQ(info.Language, "Japanese");
    EXPECT_EQ(filesIn(folder), QStringList{SystemSetupFile::kFileName});
}

// Each case supplies the children of a version 2 root element and a function that checks the
// loaded result. One loop writes, loads and checks them all, so a new reading rule needs only a
// new row.
TEST_F(SystemSetupFileTest, ReaderCases)
{
    // A folder that exists, used as a stored image path that must come back unchanged.
    const QString existing = tmp.path();
    struct Case
    {
        const char *name;
        QByteArray children;
        std::function<void(const SYSTEMSETUPINFO &, const QList<USERINFO> &)> check;
    };
    const QByteArray user = "<Users><User ID=\"4\" Name=\"op\" Key=\"k\" Password=\"p\" Authority=\"64\"></User></Users>";
    const std::vector<Case> cases = {
        {"missing elements take their defaults", user,
         [&](const SYSTEMSETUPINFO &i, const QList<USERINFO> &) {
             // Defaults for missing elements are not the first-start values. The first-start file
             // turns the device and camera titles on and sets the image type to jpg, while here
             // those flags are off and the type is empty.
             EXPECT_EQ(i.flags, SYSTEMSETUPINFO::DisplayTutorial | SYSTEMSETUPINFO::DisplayConnectMessage
                                    | SYSTEMSETUPINFO::UsedAviLimit);
             EXPECT_EQ(i.SequenceSeconds, 10);
             EXPECT_EQ(i.EventDurationSeconds, 10);
             EXPECT_EQ(i.EventAlarmOption, 0);
             EXPECT_EQ(i.PositionDockMain, 1);
             EXPECT_EQ(i.SaveImageType, "");
             EXPECT_EQ(i.SaveAviPath, folder);
         }},
        {"out-of-range and non-numeric values",
         "<DisplayTime>2</DisplayTime><SaveAviLimit>300</SaveAviLimit><OSDFontSize>ab</OSDFontSize>"
         "<DisplayDeviceTitle>3</DisplayDeviceTitle><SequenceSeconds>257</SequenceSeconds>" + user,
         [](const SYSTEMSETUPINFO &i, const QList<USERINFO> &) {
             // The flags behave as if only the lowest bit counted: 2 is binary 10 and gives off, 3
             // is binary 11 and gives on.
             EXPECT_FALSE(i.flag(SYSTEMSETUPINFO::DisplayTime));
             EXPECT_TRUE(i.flag(SYSTEMSETUPINFO::DisplayDeviceTitle));
             // Byte-sized numbers wrap instead of being clamped: 300 - 256 = 44, and 257 - 256 = 1
             // for SequenceSeconds below. Text that is no number gives 0, not the default font
             // size.
             EXPECT_EQ(i.SaveAviLimit, 44);
             EXPECT_EQ(i.OSDFontSize, 0);
             EXPECT_EQ(i.SequenceSeconds, 1);
         }},
        {"re-indented and reordered",
         "\n <Users>\n  <User Authority=\"2048\" Password=\"p\" Name=\"op\" ID=\"4\" Key=\"k\"/>\n </Users>\n"
         " <SaveImagePath>" + existing.toUtf8() + "</SaveImagePath>\n <Language>Korean</Language>\n"
         " <DisplayTutorial>0</DisplayTutorial>\n",
         [&](const SYSTEMSETUPINFO &i, const QList<USERINFO> &u) {
             EXPECT_EQ(i.Language, "Korean");
             EXPECT_EQ(i.SaveImagePath, existing);
             EXPECT_FALSE(i.flag(SYSTEMSETUPINFO::DisplayTutorial));
             ASSERT_EQ(u.size(), 1);
             EXPECT_EQ(u[0].ID, 4);
             // 2048 is 0x800. In a version 2 file the rights come through unconverted, and the
             // order of the attributes does not matter.
             EXPECT_EQ(u[0].Authority, 0x800u);
             EXPECT_FALSE(u[0].Utf8Code) << "a code without its coding may come from Latin-1 bytes";
         }},
        {"a code marked as made from UTF-8",
         "<Users><User ID=\"4\" Name=\"op\" Key=\"k\" Password=\"p\" Authority=\"64\" PasswordCoding=\"UTF-8\"/></Users>",
         [](const SYSTEMSETUPINFO &, const QList<USERINFO> &u) {
             ASSERT_EQ(u.size(), 1);
             EXPECT_TRUE(u[0].Utf8Code);
         }},
        {"no accounts gives the default account in memory only", "<Users></Users>",
         [](const SYSTEMSETUPINFO &, const QList<USERINFO> &u) {
             // The read-back at the end of the loop proves the memory-only part: the file still
             // holds an empty Users element after the load.
             ASSERT_EQ(u.size(), 1);
             EXPECT_EQ(u[0].name(), "ADMIN");
         }},
        {"overlong account texts are cut between characters, every character is kept",
         "<Users><User ID=\"x\" Name=\"" + QByteArray(30, 'n') + "\u20ac\" Key=\"" + QByteArray(80, 'k')
             + "\" Password=\"" + QByteArray(50, 'p') + "\" Authority=\"-1\"/>"
               "<User ID=\"5\" Name=\"\u20ac\xc3\xa9\"/></Users>",
         [](const SYSTEMSETUPINFO &, const QList<USERINFO> &u) {
             ASSERT_EQ(u.size(), 2);
             // An ID that is not a number becomes 0, and the account is still kept.
             EXPECT_EQ(u[0].ID, 0);
             // The stored name has 33 bytes, 30 letters and 3 for the euro sign. The cut falls
             // inside the sign, so the whole sign goes. The key shrinks from 80 to 63 bytes and
             // the password from 50 to 35.
             EXPECT_EQ(u[0].name(), QByteArray(30, 'n'));   // no half euro sign
             EXPECT_EQ(u[0].key(), QByteArray(63, 'k'));
             EXPECT_EQ(u[0].password(), QByteArray(35, 'p'));
             // A negative number gives no rights at all. Wrapped into 32 unsigned bits, -1 would
             // have set every right.
             EXPECT_EQ(u[0].Authority, 0u);
             EXPECT_EQ(u[1].name(), "\xe2\x82\xac\xc3\xa9");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.children);
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        ASSERT_EQ(load(info, users), SystemSetupFile::LoadResult::Loaded);
        c.check(info, users);
        // Reading never writes.
        EXPECT_EQ(readAll(file()), "<SetupData version=\"2\">\n" + c.children + "</SetupData>\n");
    }
}

// Covers characters that XML treats specially in element text and in attributes. A raw tab in an
// attribute is read back as a space, and XML 1.0 does not allow the character 0x01 at all, so both
// must be written in some encoded form that the reader undoes. xmllint confirms that the encoded
// file is still well-formed.
TEST_F(SystemSetupFileTest, SpecialCharactersSurviveSaveAndLoad)
{
    QDir().mkpath(folder);
    const QString odd = tmp.path() + QStringLiteral("/a&b <c> \"d\" 'e'\tf");
    // The odd folder really exists, so the test is about its characters and not about a missing
    // path.
    QDir().mkpath(odd);
    SYSTEMSETUPINFO info;
    info.SaveAviPath = odd;
    info.SaveImagePath = odd;
    info.DisplayTimeFormat = QStringLiteral("<&\"\x01>");
    info.Language = QStringLiteral("Fran\u00e7ais");
    USERINFO u;
    u.ID = 7;
    u.setName("a&b<\"c\">\xc3\xa9\t\x01");
    u.setKey("{k}");
    u.setPassword("0123456789abcdef0123456789abcdef");
    u.Authority = 0x40;
    SystemSetupFile f(options());
    ASSERT_TRUE(f.save(info, {u}));
    EXPECT_EQ(xmllintErrors(file()), QString());

    SYSTEMSETUPINFO back;
    QList<USERINFO> users;
    ASSERT_EQ(load(back, users), SystemSetupFile::LoadResult::Loaded);
    EXPECT_EQ(back.SaveAviPath, odd);
    EXPECT_EQ(back.DisplayTimeFormat, info.DisplayTimeFormat);
    EXPECT_EQ(back.Language, info.Language);
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0], u);
}

// The old bits 0x01 to 0x10 turn into sets of new bits, and below version 2 a result holding 0x40
// also gains 0x800. So 0x02 gives 0x3C0 in version 2 but 0x3C0 + 0x800 = 0xBC0 in version 1.
// Several old bits give the union of their sets: 0x1F in version 1 is 0xBC0, 0x400 and 0x20
// together, which is 0xFE0. The bit 0x1000 passes through unchanged.
TEST_F(SystemSetupFileTest, OlderRightsConversion)
{
    struct Case { quint32 authority; int version; quint32 want; };
    const Case cases[] = {
        {0x01, 1, 0x840}, {0x02, 1, 0xBC0}, {0x04, 1, 0x20}, {0x08, 1, 0x400}, {0x10, 1, 0x20},
        {0x40, 2, 0x40},  {0x40, 1, 0x840}, {0x1F, 1, 0xFE0}, {0x1F, 2, 0xFE0}, {0xFE0, 2, 0xFE0},
        {0x02, 2, 0x3C0}, {0x40, 0, 0x840}, {0x1000, 1, 0x1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertLegacyRights(c.authority, c.version), c.want) << std::hex << c.authority << " v" << c.version;
}

// An older file is converted only after the user agrees, and a copy is kept first. A refusal
// leaves the folder as it was. A newer version is turned down without a question. The
// 240307_091502 in the copy names is the fixed clock's 2024-03-07 09:15:02.
TEST_F(SystemSetupFileTest, OlderVersionsAskAndKeepADatedCopy)
{
    struct Case { const char *version; bool answer; SystemSetupFile::LoadResult want; const char *copy; };
    const Case cases[] = {
        {"version=\"1\"", true, SystemSetupFile::LoadResult::Loaded, "SystemSetupinfo(Ver_1_240307_091502).xml"},
        {"", true, SystemSetupFile::LoadResult::Loaded, "SystemSetupinfo(Ver_0_240307_091502).xml"},
        {"version=\"1\"", false, SystemSetupFile::LoadResult::Declined, nullptr},
        {"version=\"3\"", true, SystemSetupFile::LoadResult::Unsupported, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        QDir(folder).removeRecursively();
        writeFile("<Users><User ID=\"2\" Name=\"op\" Authority=\"2\"/></Users>", c.version);
        const QByteArray before = readAll(file());
        // Starts the recorded questions afresh, so the count at the end belongs to this case
        // alone.
        answers = {};
        answers.answer = c.answer;
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        EXPECT_EQ(load(info, users), c.want);
        // The load converts in memory only: even after a yes, the older file keeps its bytes until
        // something is saved.
        EXPECT_EQ(readAll(file()), before);
        QStringList expected{SystemSetupFile::kFileName};
        if (c.copy) {
            // filesIn sorts by name, and the copy's name comes before the file's own.
            expected.prepend(QLatin1String(c.copy));
            EXPECT_EQ(readAll(folder + QLatin1String(c.copy)), before);
            // The stored right 2 went through the version 1 conversion shown above. value(0)
            // returns a default account if the list is empty, so a failed load gives a failed
            // check and not a crash.
            EXPECT_EQ(users.value(0).Authority, 0xBC0u);
        }
        EXPECT_EQ(filesIn(folder), expected);
        EXPECT_EQ(answers.questions.size(), QString(c.version) == "version=\"3\"" ? 0 : 1);
    }
}

// A damaged file must not be mistaken for a missing one, since a first start would create a new
// administrator account over the existing ones. The load therefore returns no users, leaves the
// file alone, keeps a dated copy and says so in one message.
TEST_F(SystemSetupFileTest, UnparseableFileIsSetAsideAndNeverAFirstStart)
{
    const QByteArray cases[] = {
        "<Users><User ID=\"2\" Name=\"op\"></Users>",
        // Well-formed, but nested far deeper than the writer goes: a tree of it takes minutes to build.
        "<Users><User ID=\"2\" Name=\"op\"/></Users>" + QByteArray("<a>").repeated(200000)
            + QByteArray("</a>").repeated(200000),
    };
    for (const QByteArray &children : cases) {
        // Traces the size and not the text: the nested case is about 1.4 million bytes, 200000
        // times 3 for the opening tags and 4 for the closing ones.
        SCOPED_TRACE(children.size());
        QDir(folder).removeRecursively();
        writeFile(children);
        const QByteArray before = readAll(file());
        answers = {};
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        EXPECT_EQ(load(info, users), SystemSetupFile::LoadResult::Unreadable);
        EXPECT_TRUE(users.isEmpty());
        EXPECT_EQ(readAll(file()), before);
        EXPECT_EQ(readAll(folder + QStringLiteral("Systemsetupinfo(Unreadable_240307_091502).xml")), before);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].contains(QStringLiteral("Start-up stops until it is repaired or removed.")))
            << answers.messages[0].toStdString();
        EXPECT_TRUE(answers.questions.isEmpty());
    }
}

// The file starts as mode 644 and the folder as mode 705. Saving must narrow both, so files
// written with wider rights do not stay readable by others.
TEST_F(SystemSetupFileTest, SavingMakesAnOlderOpenFilePrivate)
{
    writeFile("");
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    SystemSetupFile f(options());
    SYSTEMSETUPINFO info;
    ASSERT_TRUE(f.save(info, {}));
    EXPECT_EQ(QFileInfo(file()).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
}

// ReaderCases gives no program folder and keeps Korean as stored. Here a program folder is given
// but holds no Korean catalogue, so the language changes to one that can be shown.
TEST_F(SystemSetupFileTest, LanguageWithoutCatalogueFallsBackToEnglish)
{
    writeFile("<Language>Korean</Language>");
    SystemSetupFile::Options o = options();
    o.programFolder = tmp.path() + QStringLiteral("\\program"); // separators of any kind
    SystemSetupFile f(o);
    SYSTEMSETUPINFO info;
    QList<USERINFO> users;
    ASSERT_EQ(f.load(info, users, answers.prompts()), SystemSetupFile::LoadResult::Loaded);
    EXPECT_EQ(info.Language, "English");
}

// A stored language must be the bare name of an installed catalogue. "../lang/German" would lead
// back to the installed file and is refused all the same, so having an existing target is not
// enough. "German.qm" fails because the name is expected without its ending. The catalogue's
// content plays no part: the installed one here is plain text.
TEST_F(SystemSetupFileTest, LanguageNamesOnlyAnInstalledCatalogue)
{
    const QString program = tmp.path() + QStringLiteral("/program/");
    QDir().mkpath(program + QStringLiteral("rc/lang"));
    writeAll(program + QStringLiteral("rc/lang/German.qm"), "not a catalogue, but installed");
    writeAll(tmp.path() + QStringLiteral("/outside.qm"), "elsewhere");
    const std::pair<const char *, const char *> cases[] = {
        {"German", "German"},
        {"../../outside", "English"},
        {"../lang/German", "English"},
        {"German.qm", "English"},
    };
    for (const auto &[stored, want] : cases) {
        writeFile("<Language>" + QByteArray(stored) + "</Language>");
        SystemSetupFile::Options o = options();
        o.programFolder = program;
        SystemSetupFile f(o);
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        ASSERT_EQ(f.load(info, users, answers.prompts()), SystemSetupFile::LoadResult::Loaded);
        EXPECT_EQ(info.Language, QLatin1String(want)) << stored;
    }
}

TEST_F(SystemSetupFileTest, FirstStartThatCannotBeSavedIsReported)
{
    QDir().mkpath(tmp.path());
    writeAll(tmp.path() + QStringLiteral("/plain"), "a file where the folder should be");
    SystemSetupFile::Options o = options();
    // A plain file stands where the folder should be. This makes saving fail even for root, which
    // missing write permission would not.
    o.store = ListFileStore(tmp.path() + QStringLiteral("/plain"), fixedClock);
    SystemSetupFile f(o);
    SYSTEMSETUPINFO info;
    QList<USERINFO> users;
    // The program can still run on the account in memory, so the load succeeds. The failed save is
    // reported through errorString and as a message with the same text.
    EXPECT_EQ(f.load(info, users, answers.prompts()), SystemSetupFile::LoadResult::Loaded);
    EXPECT_EQ(users.size(), 1);
    EXPECT_FALSE(f.errorString().isEmpty());
    EXPECT_TRUE(answers.messages.contains(f.errorString())) << answers.messages.join('|').toStdString();
}

// CurrentDirectory is carried over from the file on disk and not from the info passed in. The same
// object saves each time, and it must see the file as rewritten between the saves.
TEST_F(SystemSetupFileTest, SaveKeepsCurrentDirectoryAndReportsFailure)
{
    writeFile(" <CurrentDirectory>/srv/clips</CurrentDirectory>\n");
    SystemSetupFile f(options());
    SYSTEMSETUPINFO info;
    ASSERT_TRUE(f.save(info, {}));
    // The element was written with one leading space and comes back with four: its value is kept,
    // its layout is not.
    EXPECT_TRUE(readAll(file()).contains("    <CurrentDirectory>/srv/clips</CurrentDirectory>\n"));

    writeFile("<CurrentDirectory></CurrentDirectory>");
    ASSERT_TRUE(f.save(info, {}));
    // An empty value is not carried over; the settings folder takes its place.
    EXPECT_TRUE(readAll(file()).contains("<CurrentDirectory>" + folder.toUtf8() + "</CurrentDirectory>"));

    QFile::remove(file());
    // The file has to be removed first, because a folder cannot be created under a name that is in
    // use.
    QDir().mkpath(file()); // a folder in the file's place cannot be replaced
    EXPECT_FALSE(f.save(info, {}));
    EXPECT_FALSE(f.errorString().isEmpty());
}

} // namespace
