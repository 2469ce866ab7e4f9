#pragma once

#include <QtGlobal>

// One PTZ frame's fields, as chosen by PrtcPtzControl.
struct PrtcPtzCommand {
    quint8 channel = 0;
    quint8 group = 0;
    quint32 code = 0;
    quint32 speed = 0;
    bool numbered = false; // raises the request counter
};
