#pragma once

#include <memory>

#include "tools/recsim/BrenikBackup.h"
#include "tools/recsim/BrenikPlayback.h"
#include "tools/recsim/BrenikProfile.h"
#include "tools/recsim/BrenikWire.h"
#include "tools/recsim/SimSession.h"

class HdCorvoSim;

// One client connection to the simulated Brenik recorder: the login chain (rights, model
// record, audio map, PTZ types, camera values, titles), live video and audio per requested
// channel, the status poll, PTZ, relays, talk-back and the staged faults. A connection that opens with the setup
// tool's link instead goes to `setupLink`, the recorder's side of that link, when there is one.
class BrenikSession : public SimSession
{
    Q_OBJECT
public:
    BrenikSession(QTcpSocket* socket, int id, const BrenikProfile& profile, CameraBank& bank, RecorderState& state,
                  QObject* parent = nullptr, HdCorvoSim* setupLink = nullptr);
    ~BrenikSession() override;

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    void handle(const BrenikWire::Head& head, const QByteArray& frame);
    void handleLogin(const QByteArray& frame);
    void handleLiveVideo(const BrenikWire::Head& head, const QByteArray& frame, bool start);
    void handleLiveAudio(const QByteArray& frame, bool start);
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);
    void onAudio(int channel, const QByteArray& data, qint64 ms);
    BrenikWire::LiveHead liveHead(quint8 kind, qint64 ms) const;
    quint16 cameraMask() const;
    BrenikPlayback& playback();
    BrenikBackup& backup();
    void handleSsfData(const QByteArray& frame);
    // True when the connection's first bytes open the setup tool's link, which then takes the connection over.
    bool handOverToSetupLink(const QByteArray& first);

    const BrenikProfile& m_profile;
    HdCorvoSim* m_setupLink;
    bool m_firstBytes = true;
    QByteArray m_inbox;
    bool m_loggedIn = false;
    quint32 m_liveChannels = 0;
    std::unique_ptr<BrenikPlayback> m_playback;
    std::unique_ptr<BrenikBackup> m_backup;
};
