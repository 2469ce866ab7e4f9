#pragma once

#include <QList>

#include "tools/recsim/SessionOptions.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// How the simulated PRTC recorder behaves beyond the common options: its login constant, its
// firmware and its event inputs and outputs.
struct PrtcProfile : SessionOptions {
    QByteArray loginConstant;
    quint8 firmware[4] = {1, 0, 0, 4};
    int sensors = 4;
    int alarms = 4;
    qint64 recordedFromMs = 0; // start of the recordings, which reach up to the present; 0: none
    int backupCutSeconds = 0;  // when above 0, a backup closes the connection after this many recorded seconds
    QStringList cameraTitles;  // titles of the first cameras instead of "CAM nn" (at most 16 characters each)
    int logPageEntries = 8;
    bool logEmptyPageFirst = false; // each log answer starts with a page of no entries and no end mark
    // What the recorder answers to a firmware upgrade: accept and write it, refuse its header, or fail to write.
    enum class Upgrade { Success, Refuse, WriteError };
    Upgrade upgrade = Upgrade::Success;
    // Login reply extras the setup tool reads.
    quint8 modelCode = 2;
    quint8 mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    quint32 rights = 0x1F;   // live, PTZ, search, backup, setup
    qint64 allowedMask = -1; // -1: every camera with video
    quint32 videoLossMask = 0; // cameras without signal: reported absent in the status, no live pictures sent
    int audioChannels = 16;    // the first n cameras have a microphone: the others send no sound, live or recorded
    // The setup side.
    quint32 setupResult = 0;   // value of the answer to a written setup image
    // A written setup image is taken and answered this long after it arrives: the n-th image of a connection the
    // n-th value, the last value every later one. Empty: at once.
    QList<int> setupDelayMs;
    qint64 loginNotice = -1;   // when 0 or more, reply 38 with this value follows every login
    bool pushRange = false;    // the recorded range (reply 21) follows every login unasked
    // The setup image of this run: written images replace it for every later connection.
    std::shared_ptr<QByteArray> setupImage;
};
