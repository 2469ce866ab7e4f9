/*
 * Copies the connection fields out of a device record into strings of their own.
 */
#include "client/net/DeviceConnection.h"

#include "client/net/TextField.h"

DeviceConnection DeviceConnection::From(const DEVICEINFO& device)
{
    DeviceConnection c;
    c.deviceId = device.wDeviceID;
    c.name = TextField::Get(device.szDeviceName, sizeof device.szDeviceName);
    c.address = TextField::Get(device.szAddress, sizeof device.szAddress);
    c.port = device.wLivePort;
    // The length is bounded by the field, so a user name that fills all 32 bytes without a
    // terminator is still taken whole.
    c.user = QByteArray(device.szUser, qstrnlen(device.szUser, sizeof device.szUser));
    c.password = QByteArray(device.szPassword, qstrnlen(device.szPassword, sizeof device.szPassword));
    return c;
}
