#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

// One answer of the recorder as the network library hands it to the tool: the handle of the
// connection, the event code, the event's data and three further integers whose meaning depends
// on the event (event 22 puts the recorder's audio channel count in the third).
struct NetEvent
{
    int handle = -1;
    int code = -1;
    QByteArray data;
    int arg1 = 0;
    int arg2 = 0;
    int arg3 = 0;
};

// The tool's network library: every operation the transfer tool calls, with the results it relies
// on. Answers arrive through the callback, one event at a time on the thread that owns the library;
// the callback may call the library again.
class IDeviceNet
{
public:
    using EventCallback = std::function<int(const NetEvent &)>;

    virtual ~IDeviceNet() = default;

    virtual int Init_Network(int lowestVersion, int highestVersion, int flags) = 0;
    virtual int NetworkCallback(EventCallback callback) = 0;
    virtual int Release_Network() = 0;

    // Below 0: refused at once; otherwise event 0 follows.
    virtual int Connect(const QString &address, int port, const QString &user, const QString &password, int flags) = 0;
    virtual int Disconnect(int handle) = 0;

    virtual int RequestDVRInfo(int handle, int argument) = 0;
    virtual int RequestListName(int handle, int kind) = 0;
    virtual int RequestStorageInfo(int handle) = 0;
    virtual int RequestDVRStatus(int handle) = 0;
    // The frames of the channel are copied into frameBuffer, which must outlive the request.
    virtual int RequestLiveVideo(int handle, int channel, int stream, std::span<char> frameBuffer, int selection) = 0;
    virtual int RequestLiveVideoStop(int handle, int channel) = 0;
    // The configuration text lands in transferBuffer, which must outlive the request.
    virtual int RequestConfigData(int handle, std::span<char> transferBuffer) = 0;
    virtual int RequestLogData(int handle, int fileIndex, const QString &path) = 0;

    virtual int GetModel(int handle) = 0;
    virtual int GetCPUType(int handle) = 0;
    virtual int GetCameraType(int handle, int channel) = 0;
    virtual QString GetMacAddress(int handle) = 0;
    virtual QString GetProductDate(int handle) = 0;
    virtual int GetDate(int handle) = 0; // YYYYMMDD
    virtual int GetTime(int handle) = 0; // HHMMSS

    virtual int SendConfigData(int handle, const QByteArray &bytes) = 0;
    virtual int SendNTPSync(int handle, const QString &server) = 0;
    virtual int SendAction(int handle, int action) = 0;
    virtual int SendUpgradeData(int handle, const QByteArray &bytes, int length, int kind) = 0;
    virtual int SendUpgradeStop(int handle) = 0;
};
