#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The 11-byte header in front of every packet on the camera's two ports, and the requests the client sends.
namespace VisionPacket {

constexpr int kHeaderSize = 11;
constexpr std::uint16_t kMagic = 0x7668;
constexpr int kMediaHeaderSize = 40;
// Replies other than data, and event payloads, must fit the client's 1024-byte packet buffer.
constexpr int kMaxSmallPayload = 1024 - kHeaderSize;

enum Command : std::uint32_t {
    STREAM_REQ_AUTH = 1,
    STREAM_REQ_GETDEVICE_INFO = 2,
    STREAM_REQ_START = 5,
    STREAM_REQ_STOP = 8,
    STREAM_RSP_RESULT = 0x101,
    STREAM_RSP_AUTH = 0x102,
    STREAM_RSP_GETDEVICE_INFO = 0x103,
    STREAM_RSP_DATA = 0x104,
    VISION_EVENT_NOTIFY = 1,
};

struct Header
{
    std::uint32_t command = 0;
    std::uint32_t payloadLength = 0;
};

// The header's fields, or nothing when the magic is wrong (the command is checked by each port).
std::optional<Header> Parse(const char *header11);

// A request: header (the byte at 2 is always 5) and payload.
QByteArray Request(std::uint32_t command, const QByteArray &payload = {});
// The login: user and password, each cut to 32 bytes and zero-filled, and two zero bytes.
QByteArray AuthRequest(const QByteArray &user, const QByteArray &password);
QByteArray StartRequest(std::uint32_t streamType);

} // namespace VisionPacket
