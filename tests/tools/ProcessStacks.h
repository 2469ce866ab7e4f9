#pragma once

// Where a process that should have ended waits, for a test's failure message: for each thread its name, state,
// kernel wait and system call, and with gdb on the machine every thread's stack. Read before the process is
// killed, so that a hang seen once on a busy machine names its place.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <string>

inline std::string processStacks(qint64 pid)
{
    std::string out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto read = [&](const char *name) {
            QFile f(tasks.filePath(tid + QLatin1Char('/') + QLatin1String(name)));
            return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("?");
        };
        const std::string stat = read("stat");
        const std::size_t close = stat.rfind(')');
        const std::string state = close != std::string::npos && close + 2 < stat.size() ? stat.substr(close + 2, 1)
                                                                                         : std::string("?");
        const std::string syscall = read("syscall");
        out += tid.toStdString() + ' ' + read("comm") + " state " + state + " wchan " + read("wchan") + " syscall "
               + syscall.substr(0, syscall.find(' ')) + '\n';
    }
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty())
        return out;
    QProcess trace;
    trace.start(gdb, {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"), QStringLiteral("-ex"),
                      QStringLiteral("thread apply all bt 30")});
    if (!trace.waitForFinished(120000))
        trace.kill();
    return out + trace.readAllStandardOutput().toStdString() + trace.readAllStandardError().toStdString();
}
