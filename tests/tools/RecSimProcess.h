#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <signal.h>

// Runs the recorder simulator for a test on a free port of 127.0.0.1 and stops it afterwards.
class RecSimProcess
{
public:
    ~RecSimProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    static QString binaryDir()
    {
#ifdef TESSAR_BUILT_IN_BINARY_DIR
        return qEnvironmentVariable("TESSAR_BINARY_DIR", QStringLiteral(TESSAR_BUILT_IN_BINARY_DIR));
#else
        return qEnvironmentVariable("TESSAR_BINARY_DIR");
#endif
    }

    // Starts `recsim --port 0 --password-stdin args...` with the password on standard input; false when it does not
    // come up. It is waited for until it prints its ready line or ends: a machine busy with other builds and tests
    // can take many seconds to start a process, and a simulator that fails ends at once with its reason.
    bool start(const QStringList& args, const QString& password)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(binaryDir() + "/tools/recsim/recsim", QStringList {"--port", "0", "--password-stdin"} + args);
        QElapsedTimer waited;
        waited.start();
        if (!m_process.waitForStarted(kReadyMs))
            return false;
        m_process.write((password + "\n").toUtf8());
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const int colon = line.lastIndexOf(':');
                if (line.contains("listening on") && colon > 0) {
                    m_banner = line;
                    m_port = line.mid(colon + 1).toUShort();
                    return m_port != 0;
                }
            }
            const qint64 left = kReadyMs - waited.elapsed();
            if (m_process.state() != QProcess::Running || left <= 0)
                return false;
            m_process.waitForReadyRead(int(left));
        }
    }

    // The recorder dies the way a crashed or unplugged one does: at once, without closing anything.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

    // The recorder hangs (SIGSTOP) with its connections open, or goes on (SIGCONT).
    // A simulator that has ended has no id: kill(0) would stop the test's own process group.
    void signal(int number) const
    {
        if (const qint64 pid = m_process.processId(); pid > 0)
            ::kill(pid_t(pid), number);
    }

    quint16 port() const { return m_port; }
    // The line the simulator printed when it came up (some profiles name further ports in it).
    QString banner() const { return m_banner; }
    // A Vision camera's event port, which it names in that line.
    quint16 eventPort() const
    {
        return quint16(QRegularExpression(QStringLiteral("events on 127\\.0\\.0\\.1:(\\d+)")).match(m_banner).captured(1).toUInt());
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    // Far beyond what a loaded two-core machine takes (a few seconds at worst): only a simulator that hangs meets it.
    static constexpr int kReadyMs = 120000;

    QProcess m_process;
    quint16 m_port = 0;
    QString m_banner;
};
