#include <QApplication>
#include <gtest/gtest.h>

// Painting needs fonts, and fonts need a GUI application (offscreen or on a display).
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
