#pragma once

#include "tools/recsim/SessionOptions.h"

#include <QString>

// How the simulated Focus recorder (ModelTypes 5-7) behaves beyond the common options.
struct FocusProfile : SessionOptions {
    enum class Audio { ImaAdpcm, MuLaw };
    // What the recorder does with a firmware transfer: restart after words 1 and 1, answer with an
    // error word, or close the connection in stage 1 or 2.
    enum class Upgrade { Success, WriteError, NotReady, SizeError, CrcError, AlreadyDone, CloseStage1, CloseStage2 };

    int cameras = 4;
    bool pal = false;
    quint32 protectedMask = 0; // bit c: camera c is protected
    quint8 rights = 0x7B;      // flags byte of the login reply
    bool dualStream = true;
    int sensors = 4;
    int alarms = 4;
    int audioChannels = 4;     // the first n cameras have sound
    Audio audio = Audio::ImaAdpcm;
    quint8 firmware[3] = {3, 1, 2};
    quint32 refuseMask = 0;    // channels whose open is refused
    quint32 silentNextFileMask = 0; // channels whose next-file request is accepted and followed by nothing
    quint32 videoLossMask = 0; // channels reported without video
    bool twoWayAvailable = true;

    int recordedHours = 48;    // recordings run from this long before the start up to now
    int fileMinutes = 10;      // length of each recorded file
    bool logSupported = true;
    int logPageEntries = 8;
    Upgrade upgrade = Upgrade::Success;

    // 40 ms of sound a unit in either codec.
    int audioSamplesPerUnit() const { return 320; }
};
