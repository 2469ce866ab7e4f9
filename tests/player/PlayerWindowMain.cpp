#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

// The windows need a GUI application (on a display: the screen is an OpenGL widget).
int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(player);
    QApplication app(argc, argv);
    // The program's own look, so the window tests see (and save) what the user sees.
    QFile sheet(QStringLiteral(":/qss/Res/Skin01/PlayerStyleSheet.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
