/*
 * Builds outgoing frames and parses incoming ones as plain byte blocks, without a socket or any
 * kept state. Make puts the head in front of a body, and Account and SetList build on it. ReadList
 * takes a whole frame, head included, and fills the list only after checking its counts.
 */
#include "client/net/addressbook/AdrbFrame.h"

#include "client/net/WireReader.h"

namespace AdrbFrame {

// Needs kHeadSize readable bytes and judges none of the values; that is left to the caller.
Head ReadHead(const char *bytes)
{
    const WireReader r(bytes, Endian::Little);
    return {r.u32(0), r.u32(4), r.u32(8)};
}

QByteArray Make(std::uint32_t command, QByteArrayView body)
{
    QByteArray frame(kHeadSize, '\0');
    frame.append(body.data(), body.size());
    // Created after the append, which may reallocate the frame and would leave an earlier pointer
    // dangling.
    WireWriter w(frame.data(), Endian::Little);
    w.u32(0, kMagic);
    w.u32(4, std::uint32_t(frame.size()));
    w.u32(8, command);
    return frame;
}

QByteArray Account(std::uint32_t command, const QString &user, const QByteArray &password)
{
    // The zeroed body pads a short user or password. The user takes 12 + 2 * 32 = 76 bytes with
    // the head, and the password ends the frame at 76 + 16 = 92.
    QByteArray frame = Make(command, QByteArray(kAccountFrameSize - kHeadSize, '\0'));
    WireWriter w(frame.data(), Endian::Little);
    const QString units = user.left(kMaxUserUnits);
    for (int i = 0; i < units.size(); ++i)
        w.u16(kHeadSize + 2 * i, units.at(i).unicode());
    const QByteArray pw = password.left(kPasswordBytes);
    w.bytes(76, pw.constData(), int(pw.size()));
    return frame;
}

QByteArray SetList(const ADDRESSBOOK_LIST &list)
{
    const std::uint32_t g = list.dwGroupCount;
    const std::uint32_t d = list.dwDeviceCount;
    if (g > ADDRESSBOOK_LIST::kMaxGroups || d > ADDRESSBOOK_LIST::kMaxDevices)
        return {};
    // One group and two devices give 8 + 72 + 416 = 496 bytes, 508 with the head.
    QByteArray body(8 + qsizetype(g) * ADDRESSBOOK_GROUP_ENTRY::kWireSize + qsizetype(d) * ADDRESSBOOK_DEVICE_ENTRY::kWireSize,
                    '\0');
    WireWriter w(body.data(), Endian::Little);
    w.u32(0, g);
    w.u32(4, d);
    char *at = body.data() + 8;
    for (std::uint32_t i = 0; i < g; ++i, at += ADDRESSBOOK_GROUP_ENTRY::kWireSize)
        WriteRecord(at, list.astGroup[i]);
    for (std::uint32_t i = 0; i < d; ++i, at += ADDRESSBOOK_DEVICE_ENTRY::kWireSize)
        WriteRecord(at, list.astDevice[i]);
    return Make(ADRB_SET_LIST, body);
}

bool ReadList(QByteArrayView frame, ADDRESSBOOK_LIST *list)
{
    if (frame.size() < kListHead)
        return false;
    const WireReader r(frame.data(), Endian::Little);
    const std::uint32_t g = r.u32(12);
    const std::uint32_t d = r.u32(16);
    // The counts come from the server, so they are bounded before they size or index anything. A
    // refused frame leaves the caller's list untouched; bytes behind the last entry are ignored.
    if (g > ADDRESSBOOK_LIST::kMaxGroups || d > ADDRESSBOOK_LIST::kMaxDevices
        || frame.size() < kListHead + qsizetype(g) * ADDRESSBOOK_GROUP_ENTRY::kWireSize
                              + qsizetype(d) * ADDRESSBOOK_DEVICE_ENTRY::kWireSize)
        return false;
    *list = ADDRESSBOOK_LIST();
    list->dwGroupCount = g;
    list->dwDeviceCount = d;
    const char *at = frame.data() + kListHead;
    for (std::uint32_t i = 0; i < g; ++i, at += ADDRESSBOOK_GROUP_ENTRY::kWireSize)
        ReadRecord(at, &list->astGroup[i]);
    for (std::uint32_t i = 0; i < d; ++i, at += ADDRESSBOOK_DEVICE_ENTRY::kWireSize)
        ReadRecord(at, &list->astDevice[i]);
    return true;
}

} // namespace AdrbFrame
