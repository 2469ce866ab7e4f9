#pragma once

#include <QStringList>

#include <array>

namespace platform {

// The command line of a program that other programs start with outside text among its words (a recorder's
// name, address or user name, a file name). Qt is given only the program name, so that no such word is
// taken for one of Qt's own options ("-platform", "-reverse", "-style" and the like, which Qt would act on
// and remove); the program reads every word after the name itself.
class ProgramArguments
{
public:
    ProgramArguments(int argc, char **argv);
    ProgramArguments(const ProgramArguments &) = delete;
    ProgramArguments &operator=(const ProgramArguments &) = delete;

    // For the application object's constructor, which keeps both: this object must outlive it.
    int &qtArgc() { return m_argc; }
    char **qtArgv() { return m_argv.data(); }
    // The words after the program name, decoded as the system's locale has them.
    const QStringList &words() const { return m_words; }

private:
    int m_argc;
    std::array<char *, 2> m_argv;
    QStringList m_words;
};

} // namespace platform
