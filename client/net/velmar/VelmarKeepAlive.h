#pragma once

#include <QtGlobal>

// Recorders drop a connection that stays silent; a keep-alive goes out once more than 20 s have
// passed since the last frame the client sent. Time is given by the caller (milliseconds).
class VelmarKeepAlive
{
public:
    static constexpr qint64 kIdleMs = 20000;

    void sent(qint64 nowMs) { m_lastSendMs = nowMs; }
    bool due(qint64 nowMs) const { return nowMs - m_lastSendMs > kIdleMs; }
    qint64 lastSend() const { return m_lastSendMs; }

private:
    qint64 m_lastSendMs = 0;
};
