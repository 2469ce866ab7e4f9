#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/PlaybackStepGate.h"
#include "client/net/SystemInfoHeader.h"
#include "client/net/brenik/BrenikAudioGather.h"
#include "client/net/brenik/BrenikBackupSize.h"
#include "client/net/brenik/BrenikBackupWriter.h"
#include "client/net/brenik/BrenikLiveStream.h"
#include "client/net/brenik/BrenikLogin.h"
#include "client/net/brenik/BrenikPacer.h"
#include "client/net/brenik/BrenikPaging.h"
#include "client/net/brenik/BrenikPlayControl.h"
#include "client/net/brenik/BrenikReceiver.h"
#include "client/net/brenik/BrenikRecordMap.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>

class QClientSocketBrenik;
class QTcpSocket;
class ThreadMailbox;

// The playback connection of a Brenik client: its own login (rights of a search or backup connection, storage
// table, audio map, camera names), the record map, the play commands and the played frames in rings of their
// own, paced to the wall clock. A connection lost while logged in is opened again after a second and the
// playback resumes where it was, without a second login signal to the window.
//
// A backup is fetched second by second into the video ring, from which the backup tab reads on the client's own
// thread. A backup broken off by a lost connection goes on after a second from the first second not completely
// received; its end closes the connection, which the tab hears as the disconnection.
//
// Threads: the object, its socket and timers belong to the client's thread; the readers may run on another
// thread, and what they decide to send is queued to the socket's thread.
class BrenikVodLink : public QObject, private BrenikReceiver::Sink
{
    Q_OBJECT

public:
    static constexpr int kVideoRingBytes = 16 * 1024 * 1024;
    static constexpr int kAudioRingBytes = 0x80000;
    static constexpr int kReconnectMs = 1000;
    static constexpr qint64 kKeepAliveMs = 3000;
    static constexpr int kUnansweredLimit = 8;   // notifications the window may have queued and not yet read
    static constexpr qint64 kUnansweredMs = 200; // after this long without a read they count as lost
    static constexpr qint64 kAudioNotifyMs = 5;  // a playback audio notification is owed for each of these
    static constexpr int kBackupCommand = 16;
    static constexpr int kEndReadTicks = 600; // 100 ms each: how long a tab that stopped reading is waited for

    explicit BrenikVodLink(QClientSocketBrenik& client);
    ~BrenikVodLink() override;

    void connectTo(const DEVICEINFO& device, const TIMESTRUCT& start, bool backup);
    void disconnectRequested();
    bool isOpen() const;
    QString errorString() const;

    const TIMESTRUCT_LIST* recDates() const { return &m_map.dates(); }
    const RECORD_TABLE* recHours() const { return &m_map.table(); }
    void requestRecDates();
    void requestRecHours(const TIMESTRUCT& day);
    void playNearTime(TIMESTRUCT t);
    void playTime(const TIMESTRUCT& t);
    void playControl(int command);
    void channels(quint32 mask);
    void audio(quint32 mask);
    TIMESTRUCT findNearRecordMinute(const TIMESTRUCT& t) const { return m_map.findNearRecordMinute(t); }
    void requestBackup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 mask, bool audio);
    void requestBackupIndex(const TIMESTRUCT& from, const TIMESTRUCT& to, bool audio);
    // 0 search and playback, 1 size query, 2 backup.
    int backupMode() const { return m_backupMode.load(); }

    const char* readVideo(int reader, STREAM_FRAME_HEADER* header);
    const char* readAudio(int reader, STREAM_FRAME_HEADER* header);

    bool loggedIn() const { return m_loggedIn.load(); }
    // Unread bytes of the window's reader (FrameRing::kWindowReader): the notifications, the backup's
    // backpressure and its end follow it.
    int pendingVideo() const { return m_stream.videoRingConst().GetPendingBytes(FrameRing::kWindowReader); }
    int pendingAudio() const { return m_stream.audioRingConst().GetPendingBytes(FrameRing::kWindowReader); }
    // One pass of the client's thread for a search window: a video notification for every frame that is due (the
    // window reads one frame per notification), at most kUnansweredLimit ahead of its reads, and an audio
    // notification while sound waits. Returns the milliseconds to sleep before the next pass.
    int playbackPass(qint64 nowMs);

    // Tests pace with their own clock (milliseconds since 1970).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    int confirmedCommand() const { return m_confirmedCommand.load(); }

public slots:
    void OnVodConnected();
    void OnVodDisconnected();
    void OnVodReadyRead();
    void OnVodSocketError(QAbstractSocket::SocketError error);
    void OnRequestDisconnectVod();
    void OnTimerConnectVod();
    void OnReceiveByteCheckVod();
    void OnTimerConnectBackup();
    void OnVodRequestNextOneSecIndex();
    void OnVodRequestOneSecFrameHeader();
    void OnVodRequestOneSecFrameData();

private:
    static void abortQuietly(QTcpSocket* socket);
    void closeSocket();
    // The link has ended for good (asked for, or the backup is over): the window is told once, nothing resumes.
    void tellEnd();
    void send(const QByteArray& frame);
    void sendAll(const QList<QByteArray>& frames);
    void sendPlay(int command, TIMESTRUCT t, bool newStart);
    void sendXmit(int count);
    void replyFrame(QByteArrayView frame) override;
    char* streamBuffer(const char* streamHead, int length) override;
    void streamComplete(const char* streamHead) override;
    void streamBroken() override;
    // The connection brought no frame in the receiver's limit: it ends with the family's error.
    void endUnreadable();
    void loginReply(QByteArrayView frame);
    void loginComplete(QByteArrayView frame);
    void onInfoFile(QByteArrayView frame);
    void onConfirm();
    int lastAskedCommand() const;
    // Before a play command from the second of the last picture: what the recorder sends again up to the picture
    // each camera shows is passed over.
    void playOn(int command);
    void resetReaders();
    void resetPacing();
    void run(const BrenikPaging::Action& action);
    void onBackupFrame(QByteArrayView frame);
    void backupLost();
    void endBackup();
    void endWhenRead(int ticks);
    void stopPaging();
    BrenikPacer::Mode paceMode() const;
    void vodError(const QString& socketError, const QString& clientError);

    QClientSocketBrenik& m_client;
    DeviceConnection m_connection;
    QTcpSocket* m_socket = nullptr;
    QTimer m_reconnect;
    QTimer m_receiveCheck;
    BrenikReceiver m_receiver;
    BrenikLiveStream m_stream;
    BrenikLogin m_login;
    BrenikRecordMap m_map;
    BrenikPlayControl m_play;
    BrenikPacer m_pacer;
    BrenikPaging m_paging;
    BrenikBackupSize m_size;
    BrenikBackupWriter m_writer;
    QTimer m_backupReconnect;
    QTimer m_nextSecondTimer;
    QTimer m_frameDataTimer;
    TIMESTRUCT m_backupEnd;
    TIMESTRUCT m_sizeFrom;
    TIMESTRUCT m_sizeTo;
    quint32 m_backupMask = 0;
    bool m_backupAudio = false;
    bool m_backupResume = false;
    bool m_backupStopped = false; // ended or refused: a later loss changes nothing
    SYSTEMINFO_HEADER m_systemInfo;
    std::function<qint64()> m_clock;
    ThreadMailbox* m_calls;                      // calls the reading threads hand to the socket's thread
    QString m_errorText;
    TIMESTRUCT m_start;
    bool m_backup = false;
    bool m_reconnecting = false;
    bool m_disconnectRequested = false;
    bool m_endTold = false; // the window has heard that the link ended: once per connection
    bool m_readerFresh = false;
    bool m_repassQueued = false;
    int m_cameras = 0;
    qint64 m_keepAliveMark = 0;
    qint64 m_bytes = 0;
    int m_frames = 0;

    // Shared with the readers.
    std::atomic<bool> m_loggedIn {false};
    std::atomic<unsigned short> m_id {0};
    std::atomic<int> m_confirmedCommand {0};
    std::atomic<int> m_confirmedSpeed {7};
    std::atomic<quint8> m_sequence {0};
    std::atomic<quint32> m_audioMask {0};
    std::atomic<int> m_modelCode {0};
    std::atomic<int> m_position {0};   // seconds of the last frame handed out
    std::atomic<int> m_backupMode {0};
    std::atomic<bool> m_tabRead {false};
    std::atomic<int> m_audioType {0};
    std::atomic<qint64> m_heldUntilMs {0};       // the frame the window was last refused is due then; 0 none
    std::atomic<int> m_unanswered {0};           // notifications sent and not yet read
    PlaybackStepGate m_steps;
    qint64 m_lastNotifyMs = 0;                   // the pass's own: when it last notified
    qint64 m_lastAudioNotifyMs = 0;
    std::array<BrenikAudioGather, FrameRing::kReaders> m_gather {BrenikAudioGather(BrenikAudioGather::Mode::Played),
                                                                 BrenikAudioGather(BrenikAudioGather::Mode::Played)};
};
