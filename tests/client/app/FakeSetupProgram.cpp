// Stands in for a setup program. Writes what it was started with into $TESSAR_FAKE_SETUP_LOG/<name>.<pid>.json:
// its arguments, the words /proc/self/cmdline shows every local user, and the line on its standard input (read
// as the real programs read it). With TESSAR_FAKE_SETUP_STAY set it then waits until it is ended.
#include "platform/StdinLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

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
    // Written whole, then renamed: a reader never sees half a record.
    QFile out(base + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(record).toJson()) < 0)
        return 2;
    out.close();
    if (!QFile::rename(out.fileName(), base))
        return 3;
    if (qEnvironmentVariableIsSet("TESSAR_FAKE_SETUP_STAY"))
        for (;;)
            ::pause();
    return 0;
}
