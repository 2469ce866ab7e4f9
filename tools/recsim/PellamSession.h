#pragma once

#include "tools/recsim/HttpRequest.h"
#include "tools/recsim/PellamProfile.h"
#include "tools/recsim/PellamWire.h"
#include "tools/recsim/SimSession.h"

#include <QElapsedTimer>
#include <array>
#include <memory>

#include "tools/recsim/ToneSource.h"

class G726Encoder;
class TestPicture;
class VideoEncoder;

// One connection to the simulated Pellam recorder's CGI. The first request decides what the
// connection carries: a live video or audio stream (MODE 0/9, 1/10), a playback video or audio
// stream (MODE 2, 3), the record list (MODE 7, then the connection closes) or commands (MODE 5:
// channel selection, stream stop, PTZ, playback transport), answered one by one.
class PellamSession : public SimSession
{
    Q_OBJECT
public:
    PellamSession(QTcpSocket* socket, int id, const PellamProfile& profile, PellamStreams& streams, CameraBank& bank,
                  RecorderState& state, QObject* parent = nullptr);
    ~PellamSession() override;

    // Commands from the command connection.
    void selectChannels(quint32 mask);
    void transport(int req);
    // A playback audio stream joins this playback video stream: the recorded spans it has played so far, whose
    // sound the audio stream sends first; later spans come with playedForward.
    QList<QPair<qint64, qint64>> joinSound();

signals:
    // A playback video stream moved its recorded position forward at normal speed.
    void playedForward(qint64 fromMs, qint64 toMs);
    // A backup's video stream has sent its range and closes.
    void rangeSent();

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    enum class Role { None, LiveVideo, LiveAudio, PlaybackVideo, PlaybackAudio, Commands };
    struct PlaybackChannel;

    void handle(const HttpRequest& request);
    void handleCommand(const HttpRequest& request);
    bool login(const HttpRequest& request);
    void startStream(Role role, const HttpRequest& request);
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);
    void onAudio(int channel, const QByteArray& data, qint64 ms);
    G726Encoder& encoderOf(int channel);
    // The next `samples` of the channel's tone (a multiple of 8) as G.726, cut from what is coded ahead; empty
    // without an encoder.
    QByteArray codedSound(int channel, int samples);
    // The next `samples` of the channel's tone as one block stamped with its first sample.
    void sendAudio(int channel, int samples, qint64 ms, quint8 type);
    void sendBlock(int channel, const QByteArray& block, qint64 ms, quint8 type);
    void played(qint64 fromMs, qint64 toMs);
    // The recorded sound of a span played forward, on each channel of this audio stream.
    void sendPlayedSound(qint64 fromMs, qint64 toMs);
    void playbackTick();
    // A backup's sound of its own: the range's sound from its start, as fast as the connection takes it.
    void rangeSoundTick();
    void startPlaybackAudio();
    void sendPlaybackFrame(qint64 at, bool keyOnly);
    PellamWire::Frame frameOf(int channel, qint64 ms, bool key) const;

    const PellamProfile& m_profile;
    PellamStreams& m_streams;
    QByteArray m_inbox;
    Role m_role = Role::None;
    int m_streamId = -1;
    quint32 m_channels = 0;
    std::array<std::unique_ptr<G726Encoder>, 16> m_g726;
    std::array<ToneSource, 16> m_tones;
    // Playback: position, direction, speed index and pacing.
    std::array<std::unique_ptr<PlaybackChannel>, 16> m_playback;
    qint64 m_position = 0;
    qint64 m_shownMs = 0; // the picture sent last on a search stream; 0 none yet
    qint64 m_end = 0; // backup range end, 0 for a search stream
    qint64 m_cutAt = 0;
    int m_playState = 1;
    QTimer m_playTimer;
    QElapsedTimer m_clock;
    qint64 m_anchorPosition = 0;
    qint64 m_anchorClock = 0;
    bool m_stepPending = false;
    bool m_stepBackward = false; // the pending step goes back
    bool m_soundJoined = false;
    QList<QPair<qint64, qint64>> m_unheard; // spans played before an audio stream joined
    // Sound of a backup range sent apart from its pictures: the range's start, its samples and those sent.
    qint64 m_soundFromMs = 0;
    qint64 m_soundSamples = 0;
    qint64 m_soundSent = 0;
    QElapsedTimer m_soundClock; // since the backup's sound started
    // Coded sound not yet sent, per camera. The encoder works in frames of its own size, and the recorder sends
    // each span of sound, stamped with its start, as soon as it is recorded: the tone is coded ahead.
    std::array<QByteArray, 16> m_soundCode;
};
