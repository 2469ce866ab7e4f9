// The setup programs are started with a recorder's stored texts (name, address, user) among their words.
// A text that happens to be one of Qt's own options ("-platform" takes the next word as a platform
// plug-in and aborts without it, "-reverse" mirrors the window and vanishes) must stay the program's text.
#include "platform/ProgramArguments.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One of the suite's programs, started as the setup launcher starts it: an argument list and one line on
// standard input. Everything it writes stays in its own folders.
class Program
{
public:
    Program(const QString &relativePath, const QStringList &arguments, const QByteArray &stdinLine)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TESSAR_RUNTIME_DIR", m_home.filePath("runtime"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("TESSAR_FASTRIG_REGISTRY", m_home.filePath("Registry.ini"));
        env.insert("TESSAR_DOCUMENTS_DIR", m_home.filePath("documents"));
        QDir(m_home.path()).mkpath("runtime");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_home.path());
        m_process.start(RecSimProcess::binaryDir() + '/' + relativePath, arguments);
        if (m_process.waitForStarted()) {
            m_process.write(stdinLine + '\n');
            m_process.closeWriteChannel();
        }
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString folder() const { return m_home.path(); }
    // Every file the program wrote under its folder, read whole.
    QByteArray written() const
    {
        QByteArray all;
        for (QDirIterator it(m_home.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace

TEST(ProgramArguments, QtGetsTheNameAndTheProgramEveryWord)
{
    char name[] = "HDCorvo", platform[] = "-platform", next[] = "9000", reverse[] = "-reverse";
    char *argv[] = {name, platform, next, reverse, nullptr};
    platform::ProgramArguments arguments(4, argv);
    EXPECT_EQ(arguments.words(), (QStringList {"-platform", "9000", "-reverse"}));
    EXPECT_EQ(arguments.qtArgc(), 1);
    EXPECT_STREQ(arguments.qtArgv()[0], "HDCorvo");
    EXPECT_EQ(arguments.qtArgv()[1], nullptr);
}

// HDCorvo logs in with the user "-reverse": the recorder takes only that user, and the snapshots of a
// logged-in session appear.
TEST(OutsideTextArguments, HDCorvoKeepsAUserThatIsAQtOption)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "1", "--user=-reverse"}, "secret"));
    Program tool("hdcorvo/HDCorvo", {"127.0.0.1", QString::number(sim.port()), "-reverse"}, "secret");
    EXPECT_TRUE(TestLoop::waitFor([&] { return QFile::exists(tool.folder() + "/cam0.bmp"); }, 30000))
        << tool.errors().toStdString();
}

// PlumoSetup for a device named "-platform" with the user "-reverse": it starts and logs in as that user.
TEST(OutsideTextArguments, PlumoSetupKeepsANameAndAUserThatAreQtOptions)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "1", "--verbose", "--user=-reverse"}, "secret"));
    Program tool("plumosetup/app/PlumoSetup",
                 {"-T", "Setup", "-N", "-platform", "-A", "127.0.0.1", "-P", QString::number(sim.port()), "-I",
                  "-reverse"},
                 "secret");
    QString log;
    EXPECT_TRUE(TestLoop::waitFor([&] {
        log += sim.errors();
        return log.contains("login of \"-reverse\": result 0");
    }, 30000)) << log.toStdString() << tool.errors().toStdString();
}

// The installers for a recorder whose address is "platform" (its command-line item is "-platform"): the
// whole command line is taken, which the start dialog shows by storing the line's video type.
TEST(OutsideTextArguments, InstallersKeepAnAddressThatIsAQtOption)
{
    TestLoop::ensureApp();
    for (const char *installer : {"bin/Fastrig_H264", "bin/Fastrig_M4"}) {
        Program tool(installer, {"--password-stdin", "-8", "-PAL", "-platform", "-9000", "-", "-1033", "-1", "-14"},
                     "482957");
        EXPECT_TRUE(TestLoop::waitFor([&] { return tool.written().contains("VideoType"); }, 30000))
            << installer << ": " << tool.errors().toStdString();
    }
}
