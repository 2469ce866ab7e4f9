#pragma once

#include "client/net/DeviceInfo.h"

#include <QByteArray>
#include <QString>

// What a client keeps of the device record at connect: every login request is built from this copy, so later
// changes of the record do not reach an open connection.
struct DeviceConnection
{
    unsigned short deviceId = 0;
    QString name;
    QString address;
    quint16 port = 0;
    QByteArray user;
    QByteArray password;    // in the clear in memory only; never logged

    static DeviceConnection From(const DEVICEINFO& device);
    // Overwrites the password before the copy is dropped or replaced.
    void Wipe() { password.fill('\0'); }
};
