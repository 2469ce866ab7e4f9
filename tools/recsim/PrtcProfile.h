#pragma once

#include "tools/recsim/SessionOptions.h"

#include <QByteArray>

// How the simulated PRTC recorder behaves beyond the common options: its login constant, its
// firmware and its event inputs and outputs.
struct PrtcProfile : SessionOptions {
    QByteArray loginConstant;
    quint8 firmware[4] = {1, 0, 0, 4};
    int sensors = 4;
    int alarms = 4;
    qint64 recordedFromMs = 0; // start of the recordings, which reach up to the present; 0: none
    quint32 rightsWord = 0x1F; // live, PTZ, search, backup, setup
};
