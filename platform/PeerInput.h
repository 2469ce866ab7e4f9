#pragma once

#include <QtGlobal>

// What a peer on the network can make one of our connections hold. Qt copies whatever the kernel has into a
// socket's or a reply's own buffer unless it is told a limit; a peer sending faster than we take its bytes, or
// sending bytes no record can be made of, would otherwise grow that buffer until memory runs out.
namespace platform::PeerInput {

// Unread bytes Qt keeps for one socket. Beyond them it leaves the rest in the kernel until we have taken some,
// so the peer is slowed down instead of buffered. Every receiver takes its records piece by piece (or holds
// them in a bounded buffer of its own), so none waits for more than this in the socket.
constexpr qint64 kSocketBufferBytes = 1 << 20;

// Counts the bytes a connection brought since its last whole record, so that a peer sending bytes no record
// can be made of is given up after a set amount instead of being read for ever. The limit is chosen per
// connection above its largest record, so a peer keeping to its protocol never meets it.
class RecordGap
{
public:
    explicit RecordGap(qint64 limit) : m_limit(limit) {}

    void taken(qint64 bytes)
    {
        if (bytes > 0)
            m_since += bytes;
    }
    void record() { m_since = 0; }
    bool exceeded() const { return m_since > m_limit; }
    qint64 since() const { return m_since; }
    qint64 limit() const { return m_limit; }

private:
    qint64 m_limit;
    qint64 m_since = 0;
};

} // namespace platform::PeerInput
