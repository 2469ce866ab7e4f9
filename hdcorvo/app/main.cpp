// HDCorvo: transfers one Brenik-family recorder's configuration. The main client starts it with the
// recorder's address, port and user on the command line and the password on standard input.
#include "hdcorvo/app/CDlgNetworkConfig.h"
#include "hdcorvo/app/InstanceGuard.h"
#include "hdcorvo/app/PanelLibrary.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "platform/ProgramArguments.h"
#include "platform/StdinLine.h"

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
    // The panel library sits beside the program, never found through the search path.
    auto panel = std::make_unique<PanelLibrary>(QCoreApplication::applicationDirPath() + QStringLiteral("/libCorvo_HD.so"));
    CDlgNetworkConfig dialog(std::make_unique<TcpDeviceNet>(), std::move(panel));
    QObject::connect(&guard, &InstanceGuard::raiseRequested, &dialog, [&dialog] {
        dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
        dialog.raise();
        dialog.activateWindow();
    });
    dialog.show();
    dialog.OnInitDialog(arguments.words(), platform::StdinLine::read(), workFolder);
    if (dialog.ended())
        return 0;
    dialog.exec();
    return 0;
}
