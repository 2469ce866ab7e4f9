#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// A socat pseudo-terminal pair: what one end receives the other sends.
class PtyPair
{
public:
    ~PtyPair()
    {
        m_socat.kill();
        m_socat.waitForFinished(30000);
    }
    // socat names both terminals on its standard error once they exist: they are waited for until it has, or has
    // ended (a machine busy with other builds and tests may take many seconds to start it).
    bool start()
    {
        m_socat.setReadChannel(QProcess::StandardError);
        m_socat.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"});
        QElapsedTimer waited;
        waited.start();
        QByteArray err;
        for (;;) {
            err += m_socat.readAllStandardError();
            const auto matches = QRegularExpression(QStringLiteral("PTY is (\\S+)")).globalMatch(QString::fromLatin1(err));
            QStringList found;
            for (auto it = matches; it.hasNext();)
                found << it.next().captured(1);
            if (found.size() == 2) {
                ends = found;
                return true;
            }
            const qint64 left = kReadyMs - waited.elapsed();
            if (m_socat.state() == QProcess::NotRunning || left <= 0)
                return false;
            m_socat.waitForReadyRead(int(left));
        }
    }
    // The far end goes away as a pulled adapter does: the pair's process dies and both terminals hang up.
    void stop()
    {
        m_socat.kill();
        m_socat.waitForFinished(30000);
    }
    QStringList ends;

private:
    // Only a socat that hangs takes this long.
    static constexpr int kReadyMs = 120000;

    QProcess m_socat;
};
