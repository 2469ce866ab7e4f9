/*
 * Builds and reads the little-endian packets exchanged with the camera. Request puts the 11-byte
 * header in front of a payload; AuthRequest and StartRequest lay out their payloads and pass them
 * through it. Parse goes the other way and needs 11 readable bytes.
 */
#include "client/net/vision/VisionPacket.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace VisionPacket {

std::optional<Header> Parse(const char *header11)
{
    const WireReader r(header11, Endian::Little);
    if (r.u16(0) != kMagic)
        return std::nullopt;
    // The byte at 2 is not checked, and the length is passed on as received, so the caller must
    // bound it.
    return Header{r.u32(3), r.u32(7)};
}

QByteArray Request(std::uint32_t command, const QByteArray &payload)
{
    QByteArray out(kHeaderSize, '\0');
    WireWriter w(out.data(), Endian::Little);
    w.u16(0, kMagic);
    w.u8(2, 5);
    w.u32(3, command);
    // The length counts the payload alone: a start request carries 4 here and is 15 bytes long.
    w.u32(7, std::uint32_t(payload.size()));
    return out + payload;
}

QByteArray AuthRequest(const QByteArray &user, const QByteArray &password)
{
    // A 32-byte text fills its field with no terminating zero: that is what the camera expects.
    QByteArray payload(66, '\0');
    const QByteArray u = user.left(32);
    const QByteArray p = password.left(32);
    // Each replace swaps equal lengths, so the payload stays 66 bytes and the password stays at
    // offset 32 however short the user is.
    payload.replace(0, u.size(), u);
    payload.replace(32, p.size(), p);
    return Request(STREAM_REQ_AUTH, payload);
}

QByteArray StartRequest(std::uint32_t streamType)
{
    QByteArray payload(4, '\0');
    WireWriter(payload.data(), Endian::Little).u32(0, streamType);
    return Request(STREAM_REQ_START, payload);
}

} // namespace VisionPacket
