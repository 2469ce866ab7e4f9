#include <QApplication>
#include <gtest/gtest.h>

// Widgets need an application object (offscreen in the headless tests, the display under xvfb).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
