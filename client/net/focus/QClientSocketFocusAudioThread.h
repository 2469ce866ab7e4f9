#pragma once

#include <QThread>

class QClientSocketFocus;

// The Focus client's second thread: tells the live window when audio may be fetched. The window's handler runs
// here (direct connection) and pulls the audio through the client.
class QClientSocketFocusAudioThread : public QThread
{
    Q_OBJECT

public:
    // Waits this long after a round with nothing to notify.
    static constexpr int kIdleMs = 5;

    explicit QClientSocketFocusAudioThread(QClientSocketFocus* client);
    // Waits for run() to end once the client has set its stop flag.
    void Stop();

protected:
    void run() override;

private:
    QClientSocketFocus* m_client;
};
