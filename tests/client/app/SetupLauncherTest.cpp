/*
 * Checks how a recorder's settings become the command of a setup program, and how that command is
 * run. SetupCommand turns a DEVICEINFO into a program path, arguments and one line for standard
 * input; the first three tests compare these with fixed tables and start nothing. The later tests
 * hand commands to a SetupLauncher that works on a folder of fake programs, then look at what
 * those recorded, at the startFailed signal and at /proc. The expected values keep the password
 * out of the arguments and put it, plain or percent-encoded, in the standard input line.
 */
#include "FakeSetupPrograms.h"
#include "client/app/SetupCommand.h"
#include "client/app/SetupLauncher.h"
#include "client/net/TextField.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The default password holds characters that percent-encoding changes, so a plain password and an
// encoded one cannot be confused. The two ports differ for the same reason: 9000 is expected in
// arguments, 8080 in the login address.
DEVICEINFO device(int modelType, const QString &name = QStringLiteral("Front Door"),
                  const QString &password = QStringLiteral("pa ss&#%+"))
{
    // Zeroing leaves stSystemInfo.btPAL at 0, which is why the installer test expects -NTSC until
    // it sets the field.
    DEVICEINFO d{};
    d.btModel = quint8(modelType);
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, name);
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("192.0.2.7"));
    TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
    TextField::Set(d.szPassword, sizeof d.szPassword, password);
    d.wLivePort = 9000;
    d.wEventPort = 8080;
    return d;
}

struct SetupLauncherTest : ::testing::Test
{
    void SetUp() override { TestLoop::ensureApp(); }
};

TEST_F(SetupLauncherTest, EachFamilyGetsItsProgramArgumentsAndSecretLine)
{
    const QString pw = QStringLiteral("pa ss&#%+");
    struct Row
    {
        int model;
        QString program;
        QStringList args;
        QByteArray stdinLine;
    };
    // Models 2 and 8 expect the plain password on standard input, 5 and 7 a whole login address.
    // There "pa ss&#%+" becomes pa%20ss%26%23%25%2B: the space is %20, & is %26, # is %23, % is
    // %25 and + is %2B.
    const QList<Row> rows = {
        {2, "HD_CORVO/HDCorvo", {"192.0.2.7", "9000", "admin"}, pw.toUtf8()},
        {5, "MB40NN/RemoteSetupMB40NN", {"-T", "RemoteSetup", "-N", "Front Door"},
         "http://192.0.2.7:8080/cgi-bin/login_proc.cgi?login_type=0&login_id=admin&login_pwd=pa%20ss%26%23%25%2B"},
        {7, "MB40NN/RemoteSetupMB40NN", {"-T", "RemoteSetup", "-N", "Front Door"},
         "http://192.0.2.7:8080/cgi-bin/login_proc.cgi?login_type=0&login_id=admin&login_pwd=pa%20ss%26%23%25%2B"},
        {8, "MB40NND/PlumoSetup",
         {"-T", "RemoteSetup", "-N", "Front Door", "-A", "192.0.2.7", "-P", "9000", "-I", "admin"}, pw.toUtf8()},
    };
    for (const Row &row : rows) {
        const std::optional<SetupCommand> c = SetupCommand::ForDevice(device(row.model), QStringLiteral("RemoteSetup"));
        ASSERT_TRUE(c) << row.model;
        EXPECT_EQ(c->program, row.program) << row.model;
        EXPECT_EQ(c->arguments, row.args) << row.model;
        EXPECT_EQ(c->stdinLine, row.stdinLine) << row.model;
    }
    // Network cameras, the Pellam family (its installer needs the recorder's code) and unknown types: nothing.
    for (int model : {0, 3, 4, 9, 31})
        EXPECT_FALSE(SetupCommand::ForDevice(device(model), QStringLiteral("RemoteSetup"))) << model;
}

TEST_F(SetupLauncherTest, InstallersByCodeWithThePasswordOffTheCommandLine)
{
    struct Row
    {
        int code;
        QString program; // empty: nothing starts
        int channels;
    };
    // Neighbouring codes pin the steps: 11 to 12 changes the program, 13 to 14 goes from 4 to 8
    // channels, and 21 is followed by 22, which has no installer and 0 channels.
    const QList<Row> rows = {{0, "Fastrig/Fastrig_M4", 4},    {5, "Fastrig/Fastrig_M4", 16},
                             {9, "Fastrig/Fastrig_RT", 4},    {11, "Fastrig/Fastrig_RT", 16},
                             {12, "Fastrig/Fastrig_H264", 4}, {13, "Fastrig/Fastrig_H264", 4},
                             {14, "Fastrig/Fastrig_H264", 8}, {21, "Fastrig/Fastrig_H264", 16},
                             {22, "", 0},                     {-1, "", 0}};
    DEVICEINFO d = device(4);
    for (const Row &row : rows) {
        EXPECT_EQ(SetupCommand::ChannelsOfCode(row.code), row.channels) << row.code;
        const auto c = SetupCommand::ForInstaller(d, row.code, SetupCommand::ChannelsOfCode(row.code), "Korean");
        // Compares both ways: a command for an unknown code fails as much as a missing one for a
        // known code.
        ASSERT_EQ(bool(c), !row.program.isEmpty()) << row.code;
        if (!c)
            continue;
        EXPECT_EQ(c->program, row.program);
        EXPECT_EQ(c->arguments, QStringList({"--password-stdin", QStringLiteral("-%1").arg(row.channels), "-NTSC",
                                             "-192.0.2.7", "-9000", "-", "-1042", "-1",
                                             QStringLiteral("-%1").arg(row.code)}));
        EXPECT_EQ(c->stdinLine, QByteArray("pa ss&#%+"));
    }
    d.stSystemInfo.btPAL = 1;
    // Code 13 stands for 4 channels in the table above, yet 8 is passed and -8 must come out: the
    // caller's count is used, not one worked out again from the code. mid(1, 2) skips
    // --password-stdin.
    EXPECT_EQ(SetupCommand::ForInstaller(d, 13, 8, "English")->arguments.mid(1, 2), QStringList({"-8", "-PAL"}));
}

TEST_F(SetupLauncherTest, LanguageIdsAndLoginAddressEncoding)
{
    // Names match exactly, case included: "korean", an empty name and a language without an entry
    // of its own all give the English 1033.
    const QList<std::pair<QString, int>> languages = {
        {"Japanese", 1041}, {"Korean", 1042}, {"English", 1033}, {"", 1033}, {"korean", 1033}, {"German", 1033}};
    for (const auto &[language, id] : languages)
        EXPECT_EQ(SetupCommand::LanguageId(language), id) << language.toStdString();

    // Each row is user, password and the expected end of the address. Encoding works on UTF-8
    // bytes, so the one letter ü becomes %C3%BC.
    const QList<std::array<QString, 3>> urls = {
        {"admin", "1234", "login_id=admin&login_pwd=1234"},
        {"a&b", "x#y", "login_id=a%26b&login_pwd=x%23y"},
        {"us er", "100%+", "login_id=us%20er&login_pwd=100%25%2B"},
        {QString::fromUtf8("j\xc3\xbcrg"), "a=b?", "login_id=j%C3%BCrg&login_pwd=a%3Db%3F"},
    };
    for (const auto &[user, password, query] : urls) {
        DEVICEINFO d = device(5, "N", password);
        TextField::Set(d.szUser, sizeof d.szUser, user);
        EXPECT_EQ(SetupCommand::LoginUrl(d),
                  "http://192.0.2.7:8080/cgi-bin/login_proc.cgi?login_type=0&" + query.toUtf8());
    }
}

TEST_F(SetupLauncherTest, StartedProgramsReadTheirLineAndNeverShowThePassword)
{
    // Declared before the launcher, so the fakes are destroyed after it.
    FakeSetupPrograms fakes;
    SetupLauncher launcher(fakes.setupFolder());
    // Letters and digits pass through percent-encoding unchanged, so looking for "Zq7" finds the
    // password both plain and inside an encoded login address.
    const QString pw = QStringLiteral("Zq7 s&cr#t");
    QList<SetupCommand> commands;
    // Model 7 is left out because it shares its program with 5, and the records are told apart by
    // program name below.
    for (int model : {2, 5, 8})
        commands << *SetupCommand::ForDevice(device(model, "Front Door", pw), QStringLiteral("RemoteSetup"));
    commands << *SetupCommand::ForInstaller(device(4, "Front Door", pw), 13, 4, "English");
    for (const SetupCommand &c : commands)
        ASSERT_EQ(launcher.Launch(c), SetupLauncher::Result::Started) << c.program.toStdString();

    const QList<FakeSetupPrograms::Record> records = fakes.waitForRecords(int(commands.size()));
    ASSERT_EQ(records.size(), commands.size());
    for (const SetupCommand &c : commands) {
        const QString name = c.program.section('/', -1);
        const auto it = std::find_if(records.begin(), records.end(), [&](const auto &r) { return r.program == name; });
        ASSERT_NE(it, records.end()) << name.toStdString();
        EXPECT_EQ(it->args, c.arguments) << name.toStdString();
        EXPECT_EQ(it->stdinLine.toUtf8(), c.stdinLine) << name.toStdString();
        // The first entry is the program itself, so the arguments start at index 1.
        EXPECT_EQ(it->cmdline.mid(1), c.arguments) << name.toStdString();
        for (const QString &word : it->cmdline)
            EXPECT_FALSE(word.contains("Zq7")) << name.toStdString();
    }
}

TEST_F(SetupLauncherTest, MissingOrUnusableProgramsStartNothing)
{
    // The programs named here are the ones the fakes leave out. HDCorvo stays missing; the other
    // two are written by hand below.
    FakeSetupPrograms fakes({"HD_CORVO/HDCorvo", "MB40NND/PlumoSetup", "MB40NN/RemoteSetupMB40NN"});
    // PlumoSetup is there but not executable; RemoteSetupMB40NN is executable but no program.
    QDir().mkpath(fakes.setupFolder() + "MB40NND");
    QDir().mkpath(fakes.setupFolder() + "MB40NN");
    for (const char *name : {"MB40NND/PlumoSetup", "MB40NN/RemoteSetupMB40NN"}) {
        // Closed at the end of each turn, so the text is written out and no file is still open for
        // writing when it is launched.
        QFile f(fakes.setupFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a program\n");
    }
    QFile::setPermissions(fakes.setupFolder() + "MB40NN/RemoteSetupMB40NN",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetupLauncher launcher(fakes.setupFolder());
    // Connected before the first launch, so that a signal sent from within Launch would be counted
    // too.
    QSignalSpy failed(&launcher, &SetupLauncher::startFailed);
    for (int model : {2, 8}) {
        const SetupCommand c = *SetupCommand::ForDevice(device(model), "RemoteSetup");
        EXPECT_EQ(launcher.Launch(c), SetupLauncher::Result::NotInstalled) << model;
        EXPECT_EQ(launcher.RunningCount(), 0);
    }
    // NotInstalled is told by the return value alone, without a signal.
    EXPECT_EQ(failed.size(), 0);
    // Only the attempt itself can tell that a file is no program: it is reported, never waited for.
    const SetupCommand web = *SetupCommand::ForDevice(device(5), "RemoteSetup");
    EXPECT_EQ(launcher.Launch(web), SetupLauncher::Result::Started);
    ASSERT_TRUE(TestLoop::waitFor([&] { return failed.size() == 1; }));
    EXPECT_EQ(failed.at(0).at(0).toString(), launcher.ProgramPath(web));
    EXPECT_EQ(launcher.RunningCount(), 0);
}

TEST_F(SetupLauncherTest, ProgramsStillRunningEndWithTheLauncher)
{
    // A program is asked to end first, so that it can clean up; one that does not end is killed after a while.
    for (const bool stubborn : {false, true}) {
        SCOPED_TRACE(stubborn ? "ignores SIGTERM" : "ends on SIGTERM");
        FakeSetupPrograms fakes;
        // A program gets its environment when it starts, so these variables must be set before
        // Launch.
        qputenv("TESSAR_FAKE_SETUP_STAY", "1");
        if (stubborn)
            qputenv("TESSAR_FAKE_SETUP_STUBBORN", "1");
        else
            qunsetenv("TESSAR_FAKE_SETUP_STUBBORN");
        // Held by pointer so that the test can destroy the launcher and then look at what is left.
        auto launcher = std::make_unique<SetupLauncher>(fakes.setupFolder());
        QList<qint64> pids;
        for (int model : {2, 8})
            ASSERT_EQ(launcher->Launch(*SetupCommand::ForDevice(device(model), "RemoteSetup")),
                      SetupLauncher::Result::Started);
        // Without this wait the launcher could go before the programs had written the records that
        // give their process ids.
        ASSERT_EQ(fakes.waitForRecords(2).size(), 2);
        EXPECT_EQ(launcher->RunningCount(), 2);
        const QStringList records = QDir(fakes.logFolder()).entryList({"*.json"});
        // The process id is the second part between dots: a name such as x.4711.json gives 4711.
        for (const QString &name : records)
            pids << name.section('.', 1, 1).toLongLong();
        launcher.reset();
        // Checked at once, without waiting: the destructor must return only when the programs have
        // ended and been reaped, as a zombie still has its /proc entry.
        for (qint64 pid : pids)
            EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))) << pid;
        // A program that could clean up leaves an .ended file beside its record; a killed one
        // cannot.
        for (const QString &name : records)
            EXPECT_EQ(QFile::exists(fakes.logFolder() + "/" + name + ".ended"), !stubborn) << name.toStdString();
    }
    qunsetenv("TESSAR_FAKE_SETUP_STUBBORN");
}

} // namespace
