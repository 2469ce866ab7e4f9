#pragma once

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
        m_socat.waitForFinished(3000);
    }
    bool start()
    {
        m_socat.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"});
        QByteArray err;
        while (m_socat.waitForReadyRead(5000) || m_socat.state() == QProcess::Running) {
            m_socat.setReadChannel(QProcess::StandardError);
            err += m_socat.readAll();
            const auto matches = QRegularExpression(QStringLiteral("PTY is (\\S+)")).globalMatch(QString::fromLatin1(err));
            QStringList found;
            for (auto it = matches; it.hasNext();)
                found << it.next().captured(1);
            if (found.size() == 2) {
                ends = found;
                return true;
            }
            if (!m_socat.waitForReadyRead(5000))
                return false;
        }
        return false;
    }
    // The far end goes away as a pulled adapter does: the pair's process dies and both terminals hang up.
    void stop()
    {
        m_socat.kill();
        m_socat.waitForFinished(3000);
    }
    QStringList ends;

private:
    QProcess m_socat;
};
