/*
 * Fills in the id, model, live port and credentials of a DEVICEINFO so that a test can connect to
 * a recorder on this machine; other fields are left untouched.
 */
#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/TextField.h"

// A device record for a recorder on 127.0.0.1.
inline DEVICEINFO TestDevice(unsigned short id, int model, quint16 port, const QString& user, const QString& password)
{
    DEVICEINFO d;
    d.wDeviceID = id;
    d.btModel = quint8(model);
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
    d.wLivePort = port;
    TextField::Set(d.szUser, sizeof d.szUser, user);
    TextField::Set(d.szPassword, sizeof d.szPassword, password);
    return d;
}
