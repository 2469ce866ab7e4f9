#include <QApplication>
#include <gtest/gtest.h>

// Widgets, and the fonts that painting needs, want an application object: offscreen in the tests that need no
// display, the run's display (xvfb) in the others.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
