#pragma once

#include "hdcorvo/dec/DeviceDecoder.h"
#include "hdcorvo/net/IDeviceNet.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>

// Holds the network and decoder libraries for the life of the main dialog: initialises them, and
// connects to the recorder, looking a host name up first (without blocking the window).
class CDeviceLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int Decoders = 16;

    explicit CDeviceLink(std::unique_ptr<IDeviceNet> net, QObject *parent = nullptr);
    ~CDeviceLink() override;

    void setEventHandler(IDeviceNet::EventCallback handler);
    // done(true) when the network library accepted the request (event 0 follows), done(false) when it refused.
    void Connect(const QString &address, const QString &port, const QString &user, const QString &password,
                 std::function<void(bool)> done);

    IDeviceNet &net() { return *m_net; }
    DeviceDecoder &decoder() { return m_decoder; }

    // Four groups of decimal digits (leading zeros allowed, each below 256) separated by single dots,
    // nothing before or after.
    static bool IsDottedQuad(const QString &text);
    // The dotted text of the last IPv4 address of a look-up's answer; empty when it has none.
    static QString LastIPv4(const QList<QHostAddress> &addresses);

private:
    void connectNow(const QString &address, const QString &port, const QString &user, const QString &password,
                    const std::function<void(bool)> &done);

    std::unique_ptr<IDeviceNet> m_net;
    DeviceDecoder m_decoder;
    int m_lookupId = -1;
};
