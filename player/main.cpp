#include "player/ArgvCollector.h"
#include "player/MainWindow.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(player);
    QApplication app(argc, argv);
    MainWindow window;
    // No plug-in folder is taken from the working directory: a backup medium's folder is not trusted code.
    QFile sheet(QStringLiteral(":/qss/Res/Skin01/PlayerStyleSheet.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const QStringList paths = ArgvCollector::Collect(app.arguments().mid(1));
    if (!paths.isEmpty())
        window.OpenFiles(paths, true);
    window.show();
    return app.exec();
}
