#pragma once

#include "client/net/velmar/PrtcHeader.h"

#include <QByteArrayView>
#include <QStringList>

// What a recorder tells about itself in its login reply. Counts are cut to the 16 entries the
// client's records hold; fields beyond the end of a short reply read as zero.
struct PrtcLoginInfo {
    static constexpr int kMaxEntries = 16;

    enum Result : quint32 { Accepted = 0, ClientLimit = 1, UnknownUser = 2, WrongPassword = 3 };

    quint32 result = 0;
    quint8 cameraCount = 0;
    quint8 audioCount = 0;
    quint8 sensorCount = 0;
    quint8 alarmCount = 0;
    bool pal = false;
    quint8 deviceValue = 0;
    quint32 firmware = 0;     // bytes 44..47, byte 44 lowest
    quint32 rightsWord = 0;   // recorder's own rights bits
    quint32 videoPresent = 0; // bit n: channel n has video
    quint32 ptzMask = 0;
    QStringList titles;       // one per camera

    // Firmware read with its first byte most significant, as the playback permission check wants it.
    quint32 firmwareOrdered() const;
    // Rights in the client's USER_PERMISSION_REMOTE_* bits; none unless the live bit (value 4) is set.
    quint32 userRights() const;

    static PrtcLoginInfo parse(const PrtcHeader& header, QByteArrayView payload);
};
