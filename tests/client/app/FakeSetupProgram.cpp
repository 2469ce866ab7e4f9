// Stands in for a setup program. Writes what it was started with into $TESSAR_FAKE_SETUP_LOG/<name>.<pid>.json:
// its arguments, the words /proc/self/cmdline shows every local user, and the line on its standard input (read
// as the real programs read it). With TESSAR_FAKE_SETUP_STAY set it then waits until it is ended; asked to end
// (SIGTERM) it leaves <name>.<pid>.ended beside its record and exits, unless TESSAR_FAKE_SETUP_STUBBORN is set,
// when it goes on waiting for SIGKILL.
#include "platform/StdinLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string g_endedMark; // set before the handler is installed

extern "C" void onTerminate(int)
{
    const int fd = ::open(g_endedMark.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0)
        ::close(fd);
    ::_exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    QJsonArray args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString line = platform::StdinLine::read();
    std::ifstream proc("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(proc)), std::istreambuf_iterator<char>());
    QJsonArray cmdline;
    for (const QByteArray &word : QByteArray::fromStdString(raw).split('\0'))
        if (!word.isEmpty())
            cmdline.append(QString::fromLocal8Bit(word));

    const QJsonObject record{{"program", QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()},
                             {"args", args},
                             {"cmdline", cmdline},
                             {"stdin", line}};
    const QString base = qEnvironmentVariable("TESSAR_FAKE_SETUP_LOG") + QStringLiteral("/%1.%2.json")
                             .arg(record["program"].toString())
                             .arg(::getpid());
    // Ready for the end before anyone can see the record.
    const bool stay = qEnvironmentVariableIsSet("TESSAR_FAKE_SETUP_STAY");
    if (stay && qEnvironmentVariableIsSet("TESSAR_FAKE_SETUP_STUBBORN")) {
        std::signal(SIGTERM, SIG_IGN);
    } else if (stay) {
        g_endedMark = (base + QStringLiteral(".ended")).toStdString();
        std::signal(SIGTERM, onTerminate);
    }
    // Written whole, then renamed: a reader never sees half a record.
    QFile out(base + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(record).toJson()) < 0)
        return 2;
    out.close();
    if (!QFile::rename(out.fileName(), base))
        return 3;
    if (!stay)
        return 0;
    for (;;)
        ::pause();
}
