/*
 * Starts setup programs as child processes and ends them again. Launch checks the file, starts it
 * and writes the secret line to its input. Each QProcess is a direct child of the launcher, and
 * that child list is the only record of what runs: RunningCount and EndAll both search it. A
 * process object deletes itself once it has finished or failed to start.
 */
#include "client/app/SetupLauncher.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcSetup, "tessar.app.setup", QtWarningMsg)
constexpr int kEndWaitMs = 3000;
} // namespace

SetupLauncher::SetupLauncher(QString setupFolder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(setupFolder))
{
    // An empty folder stays empty: a slash added to it would point the programs at the file
    // system's root.
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

// Must run before QObject's destructor deletes the children, because deleting a running QProcess
// kills it without asking first.
SetupLauncher::~SetupLauncher() { EndAll(); }

QString SetupLauncher::DefaultFolder(const QString &programFolder)
{
    const QString override = qEnvironmentVariable("TESSAR_SETUP_DIR");
    if (!override.isEmpty())
        return override;
    QString folder = programFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Setup/");
}

QString SetupLauncher::ProgramPath(const SetupCommand &command) const
{
    return QDir::cleanPath(m_folder + command.program);
}

SetupLauncher::Result SetupLauncher::Launch(const SetupCommand &command)
{
    const QString path = ProgramPath(command);
    const QFileInfo file(path);
    if (!file.isFile() || !file.isExecutable())
        return Result::NotInstalled;

    auto *process = new QProcess(this);
    process->setProgram(path);
    process->setArguments(command.arguments);
    // The child's own windows speak for it; its output is not ours to read.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Connected before start(), which may already report the failure. A program that fails to
    // start never emits finished, so it is deleted here; a crash does emit it and is left to the
    // next connection.
    connect(process, &QProcess::errorOccurred, this, [this, process, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcSetup) << "setup program failed to start:" << path;
        emit startFailed(path);
        process->deleteLater();
    });
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QIODevice::ReadWrite);
    qCDebug(lcSetup) << "started" << path;
    if (process->state() != QProcess::NotRunning) {
        // Written into the pipe now and sent once the child runs; closing the channel ends the child's line.
        process->write(command.stdinLine + '\n');
        process->closeWriteChannel();
    }
    // Started means only that the start was requested; a failure is told through startFailed.
    return Result::Started;
}

int SetupLauncher::RunningCount() const
{
    // Finished processes can still be in the child list until their deferred deletion runs, so the
    // state is tested.
    int running = 0;
    for (const QProcess *p : findChildren<QProcess *>(Qt::FindDirectChildrenOnly))
        running += p->state() != QProcess::NotRunning;
    return running;
}

void SetupLauncher::EndAll()
{
    // Asked first: a program cleans up on SIGTERM (its work files hold the recorder's account), killed only
    // when it has not ended after a while.
    QList<QPointer<QProcess>> running;
    for (QProcess *p : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        running.append(p);
    }
    const auto allEnded = [&running] {
        return std::ranges::all_of(running, [](const QPointer<QProcess> &p) {
            return !p || p->state() == QProcess::NotRunning;
        });
    };
    // If all have ended by now, no finished signal would come to leave the loop, and the wait
    // would last the full 3 seconds.
    if (running.isEmpty() || allEnded())
        return;
    // The wait keeps handling events (the processes' ends arrive through them), but no input.
    QEventLoop wait;
    // One deadline is shared by all processes, so three slow programs still get 3 seconds
    // together, not 9.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
    for (const QPointer<QProcess> &p : running)
        if (p)
            connect(p, &QProcess::finished, &wait, [&wait, &allEnded] {
                if (allEnded())
                    wait.quit();
            });
    deadline.start(kEndWaitMs);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Events handled during the wait may have deleted some processes, which leaves their QPointer
    // null.
    for (const QPointer<QProcess> &p : running) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        qCWarning(lcSetup) << "setup program did not end when asked; killed:" << p->program();
        p->kill();
        // Waits for each killed process in turn, up to 3 seconds apiece on top of the shared wait.
        p->waitForFinished(kEndWaitMs);
    }
}
