#pragma once

#include <QObject>

// The only way a window reaches its devices: creates the protocol client of each device, wires its signals to
// the window and forwards the window's requests to it.
class QClientMgr : public QObject
{
    Q_OBJECT

public:
    explicit QClientMgr(QObject *parent = nullptr);
    ~QClientMgr() override;

    static bool IsSupportLogView(int iModelType);
    static bool IsSupportRemoteSearch(int iModelType);

    // The default device-list element of the model type (see DeviceTemplate); false and nothing written for a
    // model type without one.
    static bool GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength);

    // The stored form of a device password in the device-list file; the key is the device id.
    static void ScramblePassword(const char *in, int key, char *out);
    static void UnscramblePassword(const char *in, int key, char *out);
};
