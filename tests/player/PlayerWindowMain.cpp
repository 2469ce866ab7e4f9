#include <QApplication>
#include <gtest/gtest.h>

// The windows need a GUI application (on a display: the screen is an OpenGL widget).
int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(player);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
