#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/PlaybackStepGate.h"
#include "client/net/SystemInfoHeader.h"
#include "client/net/focus/FocusAudioGroup.h"
#include "client/net/focus/FocusLiveStream.h"
#include "client/net/focus/FocusPlayControl.h"
#include "client/net/focus/FocusPlayPacer.h"
#include "client/net/focus/FocusReceiver.h"
#include "client/net/focus/FocusRecordDays.h"

#include <QAbstractSocket>
#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <functional>

class QClientSocketFocus;
class ThreadMailbox;
class QTcpSocket;
class QTimer;

// The playback connection of a Focus client: its own login, the recorded days and minutes, playback and backup.
// Each channel has its own video and audio ring; the reads pace the frames of all open channels by the play state
// and speed, or hand a backup range out in time order as fast as it comes.
//
// Threads: the object and its socket belong to the client's thread; the client hands it every request there. The
// reads run where the window handles its notifications (the GUI thread for the search window, the client's worker
// and audio threads for a backup); the play state they need crosses as atomics.
class FocusVodLink : public QObject, private FocusReceiver::Sink
{
    Q_OBJECT

public:
    // How long a backup channel may stay silent after the end of its file before it leaves the backup.
    static constexpr qint64 kSilentFileMs = 10000;
    // How long a backup whose pictures have all been handed out waits for the window to take the sound that
    // trails them before it ends without it.
    static constexpr qint64 kEndSoundWaitMs = 5000;

    explicit FocusVodLink(QClientSocketFocus& client);
    ~FocusVodLink() override;

    void connectTo(const DEVICEINFO& device, const TIMESTRUCT& start);
    // Closes without waiting; sig_VodDisconnectedEvent follows when the socket has closed.
    void disconnect();

    const TIMESTRUCT_LIST* recDates() const { return &m_days.dates(); }
    const RECORD_TABLE* recHours() const { return &m_days.table(); }
    quint32 recordedMask() const { return m_days.recordedMask(); }
    void requestRecDates();
    void requestRecHours(const TIMESTRUCT& day);
    void selectChannels(bool secondStream, quint32 bits);
    void audio(quint32 mask) { m_audioMask = mask; }
    void playTime(const TIMESTRUCT& t);
    void playControl(int code);
    void backup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 bits, bool audio);
    // Runs a per-channel command on the socket's thread, whichever thread asks.
    void streamControl(const FocusPlayControl::Command& command);
    const FocusPlayControl& play() const { return m_play; }
    // The play state as the reading threads see it.
    int state() const { return m_shared.state.load(); }
    const char* readVideo(int reader, STREAM_FRAME_HEADER* header);
    const char* readAudio(int reader, STREAM_FRAME_HEADER* header);
    // Pending bytes of the open channels' video rings for the window's reader, and of one channel's ring.
    // Pacing, flow control and resets all follow FrameRing::kWindowReader.
    int pendingVideo() const;
    int pendingVideo(int channel) const;
    // One pass of the client thread: frame notifications in 20 ms slots of the current second (sentThisSecond
    // counts them), then flow control that keeps each ring between a third and two thirds full. Returns the
    // milliseconds to sleep before the next pass.
    int pacePass(qint64 nowMs, int* sentThisSecond);
    void flowControl();
    // The audio thread's question: may the window fetch playback audio now?
    bool audioDue() const;
    // Pending bytes of every camera's audio ring for the window's reader.
    int pendingAudio() const;
    bool isOpen() const { return m_open.load(); }
    int cameras() const { return m_cameras.load(); }
    // The receive path without a socket (tests, fuzzing): the same reassembly and dispatch as ready-reads of at
    // most `chunk` bytes each (0: all at once).
    void feedForTest(QByteArrayView bytes, qsizetype chunk = 0);
    void resetForTest() { resetState(); }
    // Tests see every packet the link sends, socket or not.
    void setSendHookForTest(std::function<void(const QByteArray&)> hook) { m_sendHook = std::move(hook); }
    bool backupEnded() const { return m_backupEnding.load(); }
    // The socket is left unread until a backup's ring has room for the unit waiting (any thread).
    bool heldBack() const { return m_heldBack.load(); }
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Tests end the day scan at a date of their own.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

public slots:
    void OnVodConnected();
    void OnVodDisconnected();
    void OnVodReadyRead();
    void OnVodSocketError(QAbstractSocket::SocketError error);

    bool loggedIn() const override { return m_loggedIn.load(); }

private:
    void send(const QByteArray& packet);
    void resetState();
    void receive(const FocusReceiver::ReadFn& read, qint64 budget);
    const char* readBackupVideo(int reader, STREAM_FRAME_HEADER* header);
    const char* takeAudio(int reader, STREAM_FRAME_HEADER* header);
    void askNextFileIfDrained(int channel);
    // Backup channels whose file ended and after which nothing came for kSilentFileMs leave the backup.
    void dropSilentChannels(qint64 nowMs);
    // Moves the window's reader of the channel's video and audio rings to the newest point: what is stored
    // belongs to a position the window has left.
    void resetWindowReader(int channel);
    void dropFromBackup(quint32 bits);
    // The pictures of the backup are all out; its sound, which trails them, follows before the end.
    void endBackup();
    // Every channel that sent sound in the backup has sent it to the range's end (or to the end of its file).
    bool backupSoundComplete() const;
    // Closes the connection, which tells the window that the backup has ended.
    void finishBackup();
    void played(qint64 ms) { m_playedMs = ms; }
    // Where a step's play starts: the earliest picture the open channels show for a step forward, the latest for a
    // step backward.
    qint64 stepStart() const;
    // Runs a command on the socket's thread; stepDirection is that of the steps when it was asked for.
    void postStreamControl(const FocusPlayControl::Command& command, int stepDirection);
    // Copies the play state the reading threads use, after every change on the socket's thread.
    void publish();
    void reply(quint32 code, quint32 returnCode, QByteArrayView payload) override;
    void handleReply(quint32 code, quint32 returnCode, QByteArrayView payload);
    void properties(QByteArrayView payload) override;
    char* mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length) override;
    bool holdMedia(int channel, quint8 unitFlags, quint32 timestamp, int length) override;
    // The unit is one the backup's reader must get: its channel is still in the backup, its ring keeps the
    // reader's entries, and it lies before the range's end.
    bool backupNeeds(int channel, quint8 unitFlags, quint32 timestamp);
    // The rings of a backup's channels keep what the window's reader has not read (its sound's too when it is
    // taken); the others, and every ring outside a backup, let the writer overtake it.
    void keepBackupEntries(quint32 videoBits, quint32 audioBits);
    // A ring moved the window's reader past entries of the backup: the backup is not complete. Told once.
    void checkBackupSkips(FrameRing& ring);
    void backupFrameLost(int channel);
    void mediaComplete() override;
    void streamReport(int channel, quint32 returnCode) override;
    void unknownBeforeLogin(quint32 code) override;
    void protocolError(const QString& reason) override;

    QClientSocketFocus& m_client;
    DeviceConnection m_connection;
    QTcpSocket* m_socket = nullptr;
    FocusReceiver m_receiver;
    FocusRecordDays m_days;
    FocusPlayControl m_play;
    FocusPlayPacer m_pacer;
    PlaybackStepGate m_steps;
    // Channels whose answer to a play of every channel (a step's, or a new direction or speed) has not come yet:
    // what they send before it belongs to the old play.
    std::atomic<quint32> m_playAnswersDue {0};
    // Socket's thread: the play a channel opened again owes once its file's properties have come.
    struct ReopenedPlay {
        int command = 0;
        int direction = 0;
        qint64 atMs = -1; // -1: none owed
    };
    std::array<ReopenedPlay, FocusPlayControl::kChannels> m_reopened {};
    FocusStreamProperties m_properties;
    std::array<std::unique_ptr<FocusLiveStream>, FocusPlayControl::kChannels> m_streams;
    FocusLiveStream* m_openStream = nullptr;
    std::array<std::atomic<bool>, FocusPlayControl::kChannels> m_endOfFile {};
    std::array<std::atomic<bool>, FocusPlayControl::kChannels> m_nextFileAsked {};
    // Pass thread only: since when a backup channel has waited, drained, at the end of its file; 0 not waiting.
    std::array<qint64, FocusPlayControl::kChannels> m_silentSinceMs {};
    SYSTEMINFO_HEADER m_systemInfo;
    quint32 m_protectedMask = 0;
    TIMESTRUCT m_backupStart;
    bool m_readerFresh = false;
    bool m_repassQueued = false;
    bool m_closing = false; // asked to close: the rest of the stream is dropped unread
    std::function<QDate()> m_today;
    std::atomic<bool> m_loggedIn {false};
    std::atomic<bool> m_open {false};
    std::atomic<int> m_cameras {0};
    std::atomic<quint32> m_audioMask {0};
    std::function<qint64()> m_clock;
    std::function<void(const QByteArray&)> m_sendHook;

    // Shared with the reading threads.
    struct Shared {
        std::atomic<int> state {0};
        std::atomic<int> speed {7};
        std::atomic<quint32> open {0};
        std::atomic<quint32> play {0};
        std::array<std::atomic<int>, FocusPlayControl::kChannels> stream {};
    } m_shared;
    std::atomic<int> m_commands {0};             // transport commands since the last notification pass
    std::atomic<qint64> m_playedMs {0};          // time of the newest video frame handed out
    std::atomic<qint64> m_audioWaitMs {0};       // earliest audio entry found not yet due; 0 unknown
    std::atomic<quint32> m_backupMask {0};       // channels still short of the backup's end
    std::atomic<bool> m_audioSplit {false};      // a split audio unit still has blocks to hand out
    std::atomic<bool> m_backupAudio {false};
    std::atomic<bool> m_backupEnding {false};    // every picture of the range is out
    std::atomic<bool> m_backupFinished {false};  // the connection is being closed
    std::atomic<bool> m_backupFrameLost {false}; // a ring refused a frame of the backup: told once
    std::atomic<quint32> m_heldVideo {0};        // channels whose next picture waits for room in their ring
    std::atomic<quint32> m_heldAudio {0};        // the same for sound
    std::atomic<bool> m_heldBack {false};
    std::atomic<qint64> m_inFlight {0};          // bytes the socket held unread after the last receive
    std::atomic<qint64> m_backupEndingMs {0};    // when the pictures were all out
    std::atomic<quint32> m_soundHeard {0};       // channels whose sound came in the backup
    std::atomic<quint32> m_soundThrough {0};     // channels whose sound reached the range's end or left the backup
    ThreadMailbox* m_calls;                      // calls the reading threads hand to the socket's thread
    QTimer* m_holdRetry;                         // reads on while a unit waits for room
    qint64 m_backupStartMs = 0;
    qint64 m_backupEndMs = 0;
    std::array<FocusAudioGroup, FrameRing::kReaders> m_audioGroups; // the playback audio's own accumulators
};
