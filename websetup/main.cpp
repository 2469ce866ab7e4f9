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
    QApplication app(argc, argv);

    const websetup::WebSetupTarget target = websetup::ParseCommandLine(app.arguments().mid(1));
    const QString loginUrl = platform::StdinLine::read();

    websetup::CRemoteSetupMB40NNDlg dialog(target, loginUrl);
    dialog.show();
    dialog.exec();
    return 0;
}
