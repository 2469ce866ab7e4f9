// TessarPlayer started as the installed program: it reads the client's settings file before its window shows,
// and whatever stands at that name must not hold it. The real program runs in a process of its own and a real
// signal ends it.
#include "tests/tools/WatchedFifo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The player's windows that are on the screen now.
bool windowShown(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    return search.waitForFinished(30000) && search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

TEST(PlayerStart, AFifoAtTheSettingsFileNameHoldsNeitherTheWindowNorTheEnd)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        FAIL() << "the window is looked for on a display: run under xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        FAIL() << "the window is looked for with xdotool, which is not installed";
    // Only a player in the install folder reads the client's settings: a mount namespace of the player's own
    // puts a copy of it there.
    QTemporaryDir bin, documents;
    ASSERT_TRUE(bin.isValid() && documents.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSAR_PLAYER_PROGRAM), bin.filePath(QStringLiteral("TessarPlayer"))));
    WatchedFifo fifo(documents.filePath(QStringLiteral("Systemsetupinfo.xml")), std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());

    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESSAR_DOCUMENTS_DIR"), documents.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral("unshare"),
                 {QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("mount --bind \"$0\" \"$1\" || exit 77; exec \"$1/TessarPlayer\""), bin.path(),
                  QStringLiteral(TESSAR_INSTALL_BIN)});
    ASSERT_TRUE(player.waitForStarted(30000));
    const qint64 pid = player.processId();

    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (!shown && player.state() == QProcess::Running && waited.elapsed() < 120000) {
        shown = windowShown(pid);
        if (!shown)
            player.waitForFinished(200);
    }
    if (player.state() != QProcess::Running && player.exitCode() == 77)
        FAIL() << "no mount namespace can be made here, so the player cannot be put in the install folder";
    EXPECT_TRUE(shown) << "the window never showed";
    EXPECT_FALSE(fifo.waitedOn()) << "the start waited on the FIFO";

    ::kill(pid_t(pid), SIGTERM);
    EXPECT_TRUE(player.waitForFinished(30000)) << "SIGTERM did not end the player";
    if (player.state() != QProcess::NotRunning) {
        player.kill();
        player.waitForFinished(30000);
    }
    EXPECT_TRUE(fifo.inPlace());
}
