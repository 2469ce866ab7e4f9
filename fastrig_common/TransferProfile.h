#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What differs between the installers' transfers: the serial line, the password field, the trailing byte after
// serial frames, the rules for the ready replies and the timings (injectable, so tests run on short timers).
struct TransferProfile
{
    QString program;                       // the program settings' application name
    QString lineSettings;                  // serial line in the control's notation, "115200,n,8,1"
    int passwordLength = 8;                // characters of the password field of command frames
    QByteArray serialTrailer;              // bytes sent after each serial frame
    int writeReadyStatus = 3;              // the first byte a 0x12 reply must carry (status or protocol version)
    QString writeReadyStatusText;          // fixed text when it does not (empty: text id 307)
    bool readReadyChecksumOnly = false;    // a 0x02 reply with a good checksum is taken whatever its status
    bool refusalStatusDecimal = true;      // 0x03/0x13 status digits read as decimal (else hexadecimal)
    QHash<char, QString> languageNames;    // names in the language error (empty: the language table's names)
    int sendIntervalMs = 50;               // serial data frames, one per tick
    int receiveTimeoutMs = 3000;           // serial reply watch
    int networkTickMs = 1000;              // network watch tick
    int networkTicks = 60;                 // network watch: ticks of silence that end a transfer

    static TransferProfile H264();
    static TransferProfile M4();
};
