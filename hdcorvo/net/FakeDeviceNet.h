#pragma once

#include "hdcorvo/net/IDeviceNet.h"
#include "hdcorvo/net/NetEventQueue.h"

#include <QSet>
#include <QStringList>

#include <array>

// A scripted network library for tests: it writes down every call ("RequestListName 7 2"), answers
// Connect with a chosen result and delivers the events a test posts through the same one-at-a-time
// queue as the real link. Frames reach the buffers a test names, as the real link copies them.
class FakeDeviceNet : public IDeviceNet
{
public:
    QStringList calls;
    int connectResult = 7;
    int model = 0;
    QString mac;
    std::array<std::span<char>, 16> frameBuffers {};
    std::span<char> transferBuffer;
    bool released = false;
    // Operations (by name, e.g. "SendUpgradeData") the library refuses with -1, as it does without a link.
    QSet<QString> refused;

    // Posts an event for the callback (delivered from the event loop).
    void post(const NetEvent &event) { m_queue.post(event); }
    // Puts a frame into a requested channel's buffer, as the link does before its event 3.
    bool fillFrame(int channel, const QByteArray &frame);

    int Init_Network(int a, int b, int c) override { return note(QStringLiteral("Init_Network %1 %2 %3").arg(a).arg(b).arg(c)); }
    int NetworkCallback(EventCallback cb) override { m_queue.setCallback(std::move(cb)); return note(QStringLiteral("NetworkCallback")); }
    int Release_Network() override { released = true; m_queue.setCallback({}); return note(QStringLiteral("Release_Network")); }
    int Connect(const QString &address, int port, const QString &user, const QString &, int) override
    {
        note(QStringLiteral("Connect %1 %2 %3").arg(address).arg(port).arg(user));
        return connectResult;
    }
    int Disconnect(int h) override { return note(QStringLiteral("Disconnect %1").arg(h)); }
    int RequestDVRInfo(int h, int a) override { return note(QStringLiteral("RequestDVRInfo %1 %2").arg(h).arg(a)); }
    int RequestListName(int h, int k) override { return note(QStringLiteral("RequestListName %1 %2").arg(h).arg(k)); }
    int RequestStorageInfo(int h) override { return note(QStringLiteral("RequestStorageInfo %1").arg(h)); }
    int RequestDVRStatus(int h) override { return note(QStringLiteral("RequestDVRStatus %1").arg(h)); }
    int RequestLiveVideo(int h, int ch, int stream, std::span<char> buffer, int selection) override;
    int RequestLiveVideoStop(int h, int ch) override { return note(QStringLiteral("RequestLiveVideoStop %1 %2").arg(h).arg(ch)); }
    int RequestConfigData(int h, std::span<char> buffer) override
    {
        transferBuffer = buffer;
        return note(QStringLiteral("RequestConfigData %1 %2").arg(h).arg(buffer.size()));
    }
    int RequestLogData(int h, int i, const QString &path) override { return note(QStringLiteral("RequestLogData %1 %2 %3").arg(h).arg(i).arg(path)); }
    int GetModel(int) override { return model; }
    int GetCPUType(int) override { return 0; }
    int GetCameraType(int, int) override { return 0; }
    QString GetMacAddress(int) override { return mac; }
    QString GetProductDate(int) override { return {}; }
    int GetDate(int) override { return 20261217; }
    int GetTime(int) override { return 120000; }
    int SendConfigData(int h, const QByteArray &b) override { return note(QStringLiteral("SendConfigData %1 %2").arg(h).arg(b.size())); }
    int SendNTPSync(int h, const QString &s) override { return note(QStringLiteral("SendNTPSync %1 %2").arg(h).arg(s)); }
    int SendAction(int h, int a) override { return note(QStringLiteral("SendAction %1 %2").arg(h).arg(a)); }
    int SendUpgradeData(int h, const QByteArray &, int length, int kind) override
    {
        return note(QStringLiteral("SendUpgradeData %1 %2 %3").arg(h).arg(length).arg(kind));
    }
    int SendUpgradeStop(int h) override { return note(QStringLiteral("SendUpgradeStop %1").arg(h)); }

private:
    int note(const QString &call)
    {
        calls << call;
        return refused.contains(call.section(QLatin1Char(' '), 0, 0)) ? -1 : 0;
    }

    NetEventQueue m_queue;
};
