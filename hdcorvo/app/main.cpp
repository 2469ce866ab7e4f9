// HDCorvo: transfers one Brenik-family recorder's configuration. The main client starts it with the
// recorder's address, port and user on the command line and the password on standard input.
#include "hdcorvo/app/CDlgNetworkConfig.h"
#include "hdcorvo/app/InstanceGuard.h"
#include "hdcorvo/app/PanelLibrary.h"
#include "hdcorvo/app/WorkFiles.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "platform/ProgramArguments.h"
#include "platform/StdinLine.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDir>

#include <csignal>

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    // The recorder's address and user are outside texts: none of them may become a Qt option.
    platform::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    QApplication::setApplicationName(QStringLiteral("HDCorvo"));

    InstanceGuard guard;
    if (!guard.acquire()) {
        guard.raiseFirst();
        return 0;
    }
    // The work folder is where the tool was started: the host puts Default.ini there and finds the files there.
    const QString workFolder = QDir::currentPath() + QLatin1Char('/');
    // Holding the guard, no other tool works there: what is left is an earlier run's that was killed
    // (the recorder's configuration, its accounts, the camera pictures), and goes before anything else.
    WorkFiles::CleanUp(workFolder);
    const QString password = platform::StdinLine::read();
    // From here on the work files can appear; the signals that end a session end the tool through its
    // clean-up (the handlers are set after the password's blocking read, which they could not cut short).
    // Ctrl+C too, for a tool started from a terminal.
    platform::TerminationSignals terminationSignals({SIGTERM, SIGHUP, SIGINT});
    {
        // The panel library sits beside the program, never found through the search path.
        auto panel = std::make_unique<PanelLibrary>(QCoreApplication::applicationDirPath() + QStringLiteral("/libCorvo_HD.so"));
        CDlgNetworkConfig dialog(std::make_unique<TcpDeviceNet>(), std::move(panel));
        QObject::connect(&guard, &InstanceGuard::raiseRequested, &dialog, [&dialog] {
            dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
            dialog.raise();
            dialog.activateWindow();
        });
        QObject::connect(&terminationSignals, &platform::TerminationSignals::arrived, &dialog,
                         &CDlgNetworkConfig::CloseWithCleanup);
        // A signal that came while the window was being made is heard now.
        terminationSignals.listen();
        dialog.show();
        dialog.OnInitDialog(arguments.words(), password, workFolder);
        if (!dialog.ended())
            dialog.exec();
    }
    // The network library writes the recorder's log files itself; a file it finished while the windows
    // were closing is taken away once the library is gone.
    WorkFiles::CleanUp(workFolder);
    return 0;
}
