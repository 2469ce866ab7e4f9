/*
 * Picks values at fixed byte offsets out of recorder event payloads and returns them as numbers,
 * small structs or a rebuilt block. The readers share no state and can run in any order. Each one
 * checks the length first, so the plain indexing after it stays inside the data, and a payload too
 * short for its fixed part gives nullopt.
 */
#include "hdcorvo/app/DeviceEventData.h"

#include <QtEndian>

#include <cstring>

namespace DeviceEventData {

namespace {
quint8 u8(const QByteArray &b, int at) { return quint8(b[at]); }
// Counts read through this turn negative from 0x80 up, so the clamps make 0xFF (-1) a count of 0.
qint8 s8(const QByteArray &b, int at) { return qint8(b[at]); }
} // namespace

std::optional<int> loginResult(const QByteArray &data)
{
    if (data.size() < 8)
        return std::nullopt;
    return qFromLittleEndian<qint32>(data.constData() + 4);
}

std::optional<DvrInfo> dvrInfo(const QByteArray &data)
{
    if (data.size() < 47)
        return std::nullopt;
    DvrInfo info;
    info.typeCode = u8(data, 0);
    info.channelCount = qBound(0, int(s8(data, 1)), Channels);
    info.blockBytes = {u8(data, 1), u8(data, 2), u8(data, 42)};
    // Only type 20 can lose the button. With byte 3 at 2 or less, bytes 45 and 46 decide: 3 and 25
    // make 325 and just keep it.
    if (info.typeCode == 20)
        info.firmwareButtonEnabled = s8(data, 3) > 2 || s8(data, 45) * 100 + s8(data, 46) >= 325;
    return info;
}

std::optional<NameList> nameList(const QByteArray &data)
{
    constexpr int head = 4;
    constexpr int slot = NameBytes + 1;
    if (data.size() < head)
        return std::nullopt;
    NameList list;
    list.kind = u8(data, 0);
    // A 124-byte payload has room for (124 - 4) / 40 = 3 names, so a larger count in byte 1 is cut
    // to 3.
    const int fits = (int(data.size()) - head) / slot;
    const int count = qBound(0, int(s8(data, 1)), qMin(NameSlots, fits));
    for (int i = 0; i < count; ++i) {
        const char *name = data.constData() + head + i * slot;
        list.names << QByteArray(name, int(qstrnlen(name, NameBytes)));
    }
    return list;
}

std::optional<QByteArray> storageBlock(const QByteArray &data)
{
    if (data.size() < 14)
        return std::nullopt;
    QByteArray block(StorageBlockSize, '\0');
    std::memcpy(block.data() + 12, data.constData(), 8);
    std::memcpy(block.data() + 20, data.constData() + 8, 6);
    const int disks = qBound(0, int(s8(data, 9)), DiskEntries);
    // Replaces the raw count that the copy above brought over from byte 9.
    block[21] = char(disks);
    // Entry 1 gathers the byte pairs at 16, 46, 76 and 106 into block offsets 40 to 47, and byte
    // 135 into 48. That single byte lies furthest out, so testing it covers the four pairs too.
    for (int e = 0; e < disks && 134 + e < data.size(); ++e) {
        for (int field = 0; field < 4; ++field)
            std::memcpy(block.data() + 28 + 12 * e + 2 * field, data.constData() + 14 + 30 * field + 2 * e, 2);
        block[36 + 12 * e] = data[134 + e];
    }
    return block;
}

std::optional<quint16> presentChannels(const QByteArray &data, int channelCount)
{
    if (data.size() < 16)
        return std::nullopt;
    const quint16 both = qFromLittleEndian<quint16>(data.constData() + 12) & qFromLittleEndian<quint16>(data.constData() + 14);
    const int count = qBound(0, channelCount, Channels);
    // The shift is done in unsigned int, so 16 channels give 0xFFFF without overflow; 4 give
    // 0x000F.
    return quint16(both & ((1u << count) - 1));
}

std::optional<LiveFrame> liveFrame(const QByteArray &data)
{
    if (data.size() < 25)
        return std::nullopt;
    LiveFrame f;
    f.channel = qFromLittleEndian<qint16>(data.constData() + 2);
    f.length = qFromLittleEndian<qint32>(data.constData() + 12);
    f.kind = u8(data, 24);
    if (f.channel < 0 || f.channel >= Channels || f.length < 1 || f.length > FrameBufferSize)
        return std::nullopt;
    return f;
}

} // namespace DeviceEventData
