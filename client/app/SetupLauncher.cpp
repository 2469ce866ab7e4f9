#include "client/app/SetupLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace {
Q_LOGGING_CATEGORY(lcSetup, "tessar.app.setup", QtWarningMsg)
constexpr int kEndWaitMs = 3000;
} // namespace

SetupLauncher::SetupLauncher(QString setupFolder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(setupFolder))
{
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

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
    return Result::Started;
}

int SetupLauncher::RunningCount() const
{
    int running = 0;
    for (const QProcess *p : findChildren<QProcess *>(Qt::FindDirectChildrenOnly))
        running += p->state() != QProcess::NotRunning;
    return running;
}

void SetupLauncher::EndAll()
{
    for (QProcess *p : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->kill();
        p->waitForFinished(kEndWaitMs);
    }
}
