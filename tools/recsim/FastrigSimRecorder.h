#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The installers' recorder as the simulator plays it: its own 8192-byte settings image, the read and write
// dialogue of the frame tables, its menu languages and staged faults. Transport-free: frames in, reply frames out.
class FastrigSimRecorder
{
public:
    // The H264 installers' recorders (models 12..21, 8-character passwords, ready status 3) or the M4 family's
    // (models 3..5, 6-character passwords, protocol version 2 in the ready reply).
    enum class Family { H264, M4 };

    struct Faults
    {
        int refuseRead = 0;   // reason of a 0x03 refusal of every read
        int refuseWrite = 0;  // status of a 0x13 refusal of every write start (3: a question)
        int readyStatus = -1; // status byte of 0x02 and 0x12 (-1: the family's own)
        bool badReadySum = false;
        bool badEndSum = false;
        bool badLanguageSum = false;
        int dropBlock = -1;   // block left out of a read
        int doubleBlock = -1; // block sent twice
        int corruptBlock = -1; // block whose checksum is wrong
        int wrongCount = -1;  // block count announced in 0x02 and 0x12
        int silenceAfter = -1; // frames answered before the recorder falls silent
        int cutAfter = -1;     // frames answered before one reply stops half-way and the recorder falls silent
        bool failWrite = false; // 0x18 after the data
        bool endlessAnswer = false; // every HTTP request is answered 200 with a body that never ends

        // "name" or "name=value"; false for an unknown fault.
        bool Parse(const QString &text);
    };

    FastrigSimRecorder(Family family, int modelCode, const QByteArray &password, const QByteArray &languages,
                       const Faults &faults);

    static int ChannelsOf(Family family, int modelCode);
    int BlockTotal() const;

    // Answers one received frame; an empty list when it calls for none.
    QList<QByteArray> Receive(const QByteArray &frame);

    QByteArray image() const { return m_image; }
    void SetImage(const QByteArray &image);
    // Counts completed writes (the image was replaced).
    int WritesCompleted() const { return m_writes; }
    // Received frames with the password digits masked, in order.
    const QStringList &Log() const { return m_log; }

private:
    struct Section { int address; int size; };
    QList<Section> sections() const;
    QByteArray readReplies();
    QList<QByteArray> answer(const QByteArray &frame);
    QList<QByteArray> commandReplies(quint8 command, const QByteArray &bytes);
    QList<QByteArray> endReplies();
    void logFrame(const QByteArray &frame);

    Family m_family;
    int m_model;
    int m_passwordLength;
    int m_channels;
    QByteArray m_password;
    QByteArray m_languages;
    Faults m_faults;
    QByteArray m_image;
    QMap<int, QByteArray> m_pending; // address -> bytes of a write under way
    int m_pendingFrames = 0;
    bool m_pendingBad = false;
    int m_received = 0;
    int m_writes = 0;
    QStringList m_log;
};
