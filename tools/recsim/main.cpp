// recsim: a recorder simulator for tests, demos and integrators. It speaks a recorder family's
// wire protocol on 127.0.0.1 and streams generated live pictures and sound.
#include "tools/recsim/FastrigSim.h"
#include "tools/recsim/HdCorvoSim.h"
#include "tools/recsim/RecSimCommandLine.h"
#include "tools/recsim/RecSimServer.h"

#include <QCoreApplication>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    // The installers' recorders speak over a serial line and form posts, not a streaming session: they have their
    // own options and run on their own.
    if (!FastrigSim::ProfileOf(argc, argv).isEmpty())
        return FastrigSim::Main(argc, argv);
    if (HdCorvoSim::IsProfile(argc, argv))
        return HdCorvoSim::Main(argc, argv);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recsim"));
    std::signal(SIGPIPE, SIG_IGN);

    RecSimCommandLine commandLine;
    commandLine.process(app);
    av_log_set_level(commandLine.verbose() ? AV_LOG_INFO : AV_LOG_ERROR);

    QString error;
    if (commandLine.wantsBackup()) {
        const QStringList files = commandLine.writeBackup(&error);
        if (files.isEmpty()) {
            QTextStream(stderr) << "recsim: " << error << Qt::endl;
            return 2;
        }
        for (const QString& f : files)
            QTextStream(stdout) << f << Qt::endl;
        return 0;
    }
    const std::unique_ptr<RecSimServer> server = commandLine.start(&error);
    if (!server) {
        QTextStream(stderr) << "recsim: " << error << Qt::endl;
        return 2;
    }
    QTextStream(stdout) << commandLine.banner() << Qt::endl;
    return app.exec();
}
