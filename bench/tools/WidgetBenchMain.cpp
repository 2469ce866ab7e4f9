// The main of benchmarks that paint widgets or pixmaps, which need the widget application object.
#include "bench/tools/BenchRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return BenchRun::run(&argc, argv);
}
