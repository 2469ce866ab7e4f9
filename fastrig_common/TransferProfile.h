#pragma once

#include <QByteArray>
#include <QString>

// What differs between the installers' transfers: the serial line, the password field, the trailing byte after
// serial frames, the rules for the ready replies and the timings (injectable, so tests run on short timers).
struct TransferProfile
{
    QString program;                       // the program settings' application name
    QString lineSettings;                  // serial line in the control's notation, "115200,n,8,1"
    int passwordLength = 8;                // characters of the password field of command frames
    QByteArray serialTrailer;              // bytes sent after each serial frame
    int writeReadyVersion = -1;            // the 0x12 reply's second byte must be this (-1: not checked)
    bool readReadyChecksumOnly = false;    // a 0x02 reply with a good checksum is taken whatever its status
    int sendIntervalMs = 50;               // serial data frames, one per tick
    int receiveTimeoutMs = 3000;           // serial reply watch
    int networkTickMs = 1000;              // network watch tick
    int networkTicks = 60;                 // network watch: ticks of silence that end a transfer

    static TransferProfile H264();
};
