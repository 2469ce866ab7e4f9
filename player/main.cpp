#include "player/ArgvCollector.h"
#include "player/MainWindow.h"
#include "platform/ProgramArguments.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(player);
    // File names come from backups and folders: none of them may become a Qt option.
    platform::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    MainWindow window;
    // No plug-in folder is taken from the working directory: a backup medium's folder is not trusted code.
    QFile sheet(QStringLiteral(":/qss/Res/Skin01/PlayerStyleSheet.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const QStringList paths = ArgvCollector::Collect(arguments.words());
    if (!paths.isEmpty())
        window.OpenFiles(paths, true);
    window.show();
    return app.exec();
}
