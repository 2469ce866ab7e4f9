#pragma once

#include "tools/recsim/FocusProfile.h"
#include "tools/recsim/FocusRecording.h"
#include "tools/recsim/FocusWire.h"
#include "tools/recsim/ImaAdpcm.h"
#include "tools/recsim/SimSession.h"

#include <array>
#include <memory>

class FocusLog;
class FocusPlayback;

// One client connection to the simulated Focus recorder. The same port serves a client's live
// connection (login, device text and information, camera status, live channels with their
// properties and media, events, alarm outputs, PTZ, talk-back, keep-alive, the device log and the
// firmware upgrade) and its playback connection (record days and minutes, playback channels and
// their transport requests).
class FocusSession : public SimSession
{
    Q_OBJECT
public:
    FocusSession(QTcpSocket* socket, int id, const FocusProfile& profile, const FocusRecording& recording,
                 const FocusLog& log, CameraBank& bank, RecorderState& state, QObject* parent = nullptr);
    ~FocusSession() override;

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    void handle(const FocusWire::Head& head, const QByteArray& payload);
    void handleLogin(const QByteArray& payload);
    void handleChannelOpen(const QByteArray& payload);
    void handleChannelClose(const QByteArray& payload);
    bool handlePlayback(const FocusWire::Head& head, const QByteArray& payload);
    void handleLog(const QByteArray& payload);
    void handleUpgrade(const QByteArray& payload);
    void sendWord(quint32 word);
    void sendEvents();
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);
    void onAudio(int channel, const QByteArray& data, qint64 ms);
    FocusPlayback& playback();

    const FocusProfile& m_profile;
    const FocusRecording& m_recording;
    const FocusLog& m_log;
    QByteArray m_inbox;
    bool m_loggedIn = false;
    bool m_live = false;      // the client asked for the device text, as only a live connection does
    bool m_upgrading = false; // after a firmware transfer the connection carries bare status words
    std::array<qint64, 16> m_liveFileStart {};
    std::array<ImaAdpcm, 16> m_liveIma;
    std::unique_ptr<FocusPlayback> m_playback;
};
