#pragma once

#include "fastrig_common/LanguageText.h"

#include <QApplication>

// The application object of the installers' window tests, with the language tables of the build tree.
inline void ensureFormsApp()
{
    static int argc = 1;
    static char name[] = "Fastrig_Test";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Fastrig_Test"));
    }
    LanguageText::SetFolder(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/lang"));
}
