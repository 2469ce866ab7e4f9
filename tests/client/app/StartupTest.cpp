#include "platform/SingleInstance.h"
#include "tests/tools/ProcessStacks.h"
#include "tests/tools/WatchedFifo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString kKey = QStringLiteral("Cpxgvs-KYBZOO-ZGD");

struct StartupFixture : ::testing::Test
{
    QTemporaryDir runtime;
    QTemporaryDir documents;

    void SetUp() override { qputenv("TESSAR_RUNTIME_DIR", runtime.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("TESSAR_RUNTIME_DIR"); }

    QProcess *start(QProcess &p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSAR_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("TESSAR_DOCUMENTS_DIR"), documents.path());
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/app/Tessar"), {});
        return &p;
    }
};

TEST_F(StartupFixture, ASecondInstanceEndsAtOnceAndSilently)
{
    platform::SingleInstance first(kKey);
    ASSERT_TRUE(first.acquire());
    platform::SingleInstance again(kKey);
    EXPECT_FALSE(again.acquire());

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(QFile::exists(documents.path() + QStringLiteral("/Systemsetupinfo.xml")));   // it never got going
}

TEST_F(StartupFixture, TheLockOfACrashedInstanceDoesNotBlock)
{
    // A finished process leaves a process id that no longer runs, as a crashed instance would.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(platform::SingleInstance::lockPath(kKey));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nTessar\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    platform::SingleInstance next(kKey);
    EXPECT_TRUE(next.acquire());
}

TEST_F(StartupFixture, TheEndOfTheSessionEndsTessarAsAClose)
{
    // At the login the signal cancels it and the program returns normally, as it does when the login is
    // cancelled. A damaged settings file stops the start with a message before there is a window to close; the
    // signal dismisses it instead of waiting for someone to answer, and the damaged file stays as it is.
    // A FIFO in the file's place is unreadable at once, never waited on (a wait would also hold the signal).
    const QByteArray damaged = "<?xml version=\"1.0\"?><SystemSetup><broken";
    const QString settingsFile = documents.path() + QStringLiteral("/Systemsetupinfo.xml");
    enum class At { Login, DamagedFile, Fifo };
    for (const At at : {At::Login, At::DamagedFile, At::Fifo}) {
        // Ctrl-C in the terminal Tessar runs in ends it as the end of the session does. At the login the signal
        // comes at several moments after the lock: before the window is made, while it is, and once the login
        // waits (how far the start has got at each depends on the machine's load; every moment must end it).
        const std::vector<int> moments = at == At::Login ? std::vector<int> {0, 25, 250, 1500} : std::vector<int> {0};
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            for (const int afterMs : moments) {
                SCOPED_TRACE(sigabbrev_np(number));
                SCOPED_TRACE(testing::Message() << afterMs << " ms after the lock");
                SCOPED_TRACE(at == At::Login ? "at the login" : at == At::DamagedFile ? "at a start-up message"
                                                                                      : "at a FIFO's message");
                std::unique_ptr<WatchedFifo> fifo;
                if (at == At::DamagedFile) {
                    QFile f(settingsFile);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write(damaged);
                } else if (at == At::Fifo) {
                    QFile::remove(settingsFile);
                    fifo = std::make_unique<WatchedFifo>(settingsFile, std::chrono::seconds(10));
                    ASSERT_TRUE(fifo->made());
                }
                QProcess tessar;
                start(tessar);
                ASSERT_TRUE(tessar.waitForStarted(60000));
                // The program holds its lock only once it has taken these signals over.
                QElapsedTimer waited;
                waited.start();
                // Waiting on the process itself, so that an end before the lock is seen at once.
                while (!QFile::exists(platform::SingleInstance::lockPath(kKey)) && waited.elapsed() < 60000
                       && tessar.state() == QProcess::Running)
                    tessar.waitForFinished(20);
                ASSERT_EQ(tessar.state(), QProcess::Running) << tessar.readAllStandardError().toStdString();
                ASSERT_TRUE(QFile::exists(platform::SingleInstance::lockPath(kKey)));
                QThread::msleep(afterMs);
                ::kill(pid_t(tessar.processId()), number);
                ASSERT_TRUE(tessar.waitForFinished(60000))
                    << "still running: the signal waits for an answer\n" << processStacks(tessar.processId());
                EXPECT_EQ(tessar.exitStatus(), QProcess::NormalExit) << "cut off by the signal";
                EXPECT_EQ(tessar.exitCode(), 0);
                if (at == At::DamagedFile) {
                    QFile f(settingsFile);
                    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                    EXPECT_EQ(f.readAll(), damaged);
                } else if (fifo) {
                    EXPECT_FALSE(fifo->waitedOn()) << "the start waited on the FIFO";
                    EXPECT_TRUE(fifo->inPlace());
                }
                QFile::remove(platform::SingleInstance::lockPath(kKey)); // left behind by a program cut off
            }
        }
    }
}

} // namespace
