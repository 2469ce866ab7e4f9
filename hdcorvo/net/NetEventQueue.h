#pragma once

#include "hdcorvo/net/IDeviceNet.h"

#include <QObject>

#include <deque>

// Hands events to the callback one at a time, each from its own turn of the event loop, so a
// handler that calls the library again (or disconnects) never runs inside another handler.
class NetEventQueue : public QObject
{
    Q_OBJECT
public:
    explicit NetEventQueue(QObject *parent = nullptr) : QObject(parent) {}

    void setCallback(IDeviceNet::EventCallback callback) { m_callback = std::move(callback); }
    void post(NetEvent event);
    void clear() { m_events.clear(); }
    bool idle() const { return m_events.empty(); }

private:
    void deliverOne();

    IDeviceNet::EventCallback m_callback;
    std::deque<NetEvent> m_events;
    bool m_scheduled = false;
};
