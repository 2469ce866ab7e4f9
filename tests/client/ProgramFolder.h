#pragma once

#include "client/screen/ScreenIcons.h"

#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own: the pictures and fonts a test lays out where the windows look for them
// go into a temporary folder, not beside the test program in the build tree, and are gone when it ends.
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder() { ScreenIcons::SetApplicationFolder(m_dir.path()); }
    ~TemporaryProgramFolder() { ScreenIcons::SetApplicationFolder({}); }
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
