#pragma once

#include <QThread>

class FocusVodLink;
class QClientSocketFocus;

// The Focus client's second thread: tells the live or playback window when audio may be fetched. The live and
// backup windows' handlers run here (direct connection) and pull the audio through the client.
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
    // Playback audio trails the pictures: a notification only once the earliest waiting entry is due.
    void playbackPass(const FocusVodLink& vod);

    QClientSocketFocus* m_client;
};
