/*
 * Creates the QApplication, which Qt requires before any widget, then returns RunTessar's result
 * as the exit code.
 */
#include "client/app/TessarMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    return app::RunTessar(application);
}
