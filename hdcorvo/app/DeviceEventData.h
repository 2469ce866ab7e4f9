#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

// The recorder's event payloads as the tool reads them. Every reader checks the payload's length
// and bounds every count before it is used: a short or lying payload gives nothing (or only the
// part that is really there), never a read past its end.
namespace DeviceEventData {

constexpr int Channels = 16;
constexpr int NameSlots = 99;
constexpr int NameBytes = 39; // a name slot is 40 bytes with its terminating zero
constexpr int DiskEntries = 15;
constexpr int FrameBufferSize = 524288;
constexpr int StorageBlockSize = 208;

struct DvrInfo
{
    int typeCode = 0;
    int channelCount = 0; // clamped to 0..16
    std::array<quint8, 3> blockBytes {}; // bytes 1, 2 and 42: the info block's bytes 14, 15 and 98
    bool firmwareButtonEnabled = true;
};

struct NameList
{
    int kind = 0;
    QList<QByteArray> names;
};

struct LiveFrame
{
    int channel = 0;
    int length = 0;
    int kind = 0;
};

std::optional<int> loginResult(const QByteArray &data);
std::optional<DvrInfo> dvrInfo(const QByteArray &data);
std::optional<NameList> nameList(const QByteArray &data);
// Fills the 208-byte storage block the panel reads.
std::optional<QByteArray> storageBlock(const QByteArray &data);
// Channels present in both masks and below the channel count.
std::optional<quint16> presentChannels(const QByteArray &data, int channelCount);
std::optional<LiveFrame> liveFrame(const QByteArray &data);

} // namespace DeviceEventData
