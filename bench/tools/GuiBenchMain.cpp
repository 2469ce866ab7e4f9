// The main of benchmarks that draw text or images, which need the GUI application object (fonts, pixmaps).
#include "bench/tools/BenchRun.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return BenchRun::run(&argc, argv);
}
