#pragma once

#include "tools/recsim/SessionOptions.h"

#include <QByteArray>
#include <QString>

// How the simulated Brenik recorder (ModelType 2) behaves beyond the common options: the model
// record it reports, the rights of its account, the form of its video and its talk-back.
struct BrenikProfile : SessionOptions {
    BrenikProfile() { user = QStringLiteral("ADMIN"); }

    int cameras = 4;        // at most 16; the camera bank holds the pictures
    int modelCode = 8;      // low four bits of the model record's first byte; decides the audio layout
    bool pal = false;
    quint8 firmware[4] = {5, 1, 2, 0}; // model record bytes 4, 5, 6 and 59
    int sensors = 4;
    int alarms = 4;
    int audioChannels = 4;  // cameras 0 .. audioChannels-1 have a microphone, audio channel n for camera n
    quint8 audioType = 3;   // model record byte 87: 3 linear samples

    // Rights of the account: level byte, detail byte (with level bit 3), live and PTZ camera masks.
    quint8 level = 0x08;
    quint8 detail = 0x1F;
    quint16 liveMask = 0xFFFF;
    quint16 ptzMask = 0xFFFF;
    quint16 ptzNoneMask = 0; // cameras whose PTZ type answer is "NONE"
    quint16 searchMask = 0xFFFF; // cameras the account may play back (rights bytes 26 and 28)
    quint16 backupMask = 0xFFFF;

    bool wordSwap = false;      // every 32-bit word of the video data byte-reversed
    int fragmentBytes = 16384;  // video data per live-data frame; 0: never cut
    bool twoWayAvailable = true;
    qint64 recordedFromMs = 0; // start of the recordings, which reach up to the present; 0: none
    int storageUnits = 2;
    // A backup's connection is dropped halfway through this data reply (counted over all connections), once.
    int backupDropAfter = 0;
    mutable int backupDataServed = 0;
    // After every this many data replies of a backup, a play confirmation and a camera-set notice nobody asked
    // for (a recorder whose operator touches its menu); 0: never.
    int backupInterjectEvery = 0;
    int confirmDelayMs = 0; // play commands are echoed this long after they arrive
    bool backupRightOnce = false; // only the first login has the backup right
    mutable int backupLogins = 0;

    // Audio as the model sends it: bytes before the samples, sample count and width of one frame.
    int audioPrefixBytes() const { return modelCode == 7 ? 16 : 24; }
    int audioSamplesPerFrame() const { return modelCode == 13 ? 160 : 512; }
    bool audioEightBit() const { return modelCode == 7 || modelCode == 11; }
};
