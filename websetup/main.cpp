#include "platform/ProgramArguments.h"
#include "platform/StdinLine.h"
#include "websetup/CRemoteSetupMB40NNDlg.h"
#include "websetup/WebSetupCommandLine.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char **argv)
{
    // Chromium refuses to start its sandbox as root (CI runs as root); everyone else keeps it.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The device's name is an outside text: it may become neither a Qt option nor a browser switch.
    platform::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());

    const websetup::WebSetupTarget target = websetup::ParseCommandLine(arguments.words());
    const QString loginUrl = platform::StdinLine::read();

    websetup::CRemoteSetupMB40NNDlg dialog(target, loginUrl);
    dialog.show();
    dialog.exec();
    return 0;
}
