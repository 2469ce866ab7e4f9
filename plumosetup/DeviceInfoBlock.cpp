/*
 * Translates the recorder's login and status replies into one block with fixed little-endian
 * offsets, from which the getters read. Each reply is first padded to its full table size, so the
 * fills can read every offset without further length checks. The two fills write separate fields,
 * so neither overwrites what the other has stored. Getters that take a slot or channel check its
 * range before they compute an offset.
 */
#include "plumosetup/DeviceInfoBlock.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "client/net/velmar/PrtcText.h"

#include <algorithm>

namespace {

// Offsets in the login reply's payload.
constexpr int kLoginModel = 4, kLoginChannels = 8, kLoginAudio = 9, kLoginStandard = 10, kLoginFirmware = 12,
              kLoginMac = 16, kLoginWord24 = 24, kLoginByte28 = 28, kLoginSensors = 29, kLoginAlarms = 30,
              kLoginRights = 32, kLoginAllowed = 36, kLoginEnabled = 40, kLoginNames = 48;
// The names are the last field: 48 + 32 * 16 = 560 bytes. A field added behind them must raise
// this size, or reads would run past the padded copy.
constexpr int kLoginBytes = kLoginNames + 32 * DeviceInfoBlock::kMaxChannels;
// Offsets in the device status reply's payload.
constexpr int kStatusUsage = 1, kStatusDisks = 8, kStatusClasses = 32, kStatusSizes = 64;
constexpr int kStatusBytes = kStatusSizes + 4 * DeviceInfoBlock::kDisks;

// A reply may be shorter than its table; what it lacks reads as zero, and nothing past it is read.
QByteArray padded(QByteArrayView payload, int size)
{
    QByteArray bytes(size, '\0');
    std::copy_n(payload.data(), std::min<qsizetype>(payload.size(), size), bytes.data());
    return bytes;
}

quint32 lowBits(int count)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. A count of 4 gives 0xF,
    // and 0 gives an empty mask.
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

}

DeviceInfoBlock::DeviceInfoBlock() : m_bytes(kSize, '\0')
{
    WireWriter w(m_bytes.data(), Endian::Little);
    w.u32(0, 2);
    w.u32(4, kSize);
    w.u8(29648, 1);
}

DeviceInfoBlock DeviceInfoBlock::fromBytes(const QByteArray& bytes)
{
    // Starting from a constructed block keeps the size right even when the input is refused, so
    // the getters can still read their offsets.
    DeviceInfoBlock block;
    if (bytes.size() == kSize)
        block.m_bytes = bytes;
    return block;
}

quint16 DeviceInfoBlock::u16(int offset) const
{
    return WireReader(m_bytes.constData(), Endian::Little).u16(offset);
}

quint32 DeviceInfoBlock::u32(int offset) const
{
    return WireReader(m_bytes.constData(), Endian::Little).u32(offset);
}

QString DeviceInfoBlock::text(int offset) const
{
    return PrtcText::readField(reinterpret_cast<const uchar*>(m_bytes.constData()) + offset, kNameUnits * 2);
}

void DeviceInfoBlock::setText(int offset, const QString& text)
{
    PrtcText::writeField(reinterpret_cast<uchar*>(m_bytes.data()) + offset, text);
}

void DeviceInfoBlock::fillFromLogin(QByteArrayView payload)
{
    const QByteArray login = padded(payload, kLoginBytes);
    const WireReader in(login.constData(), Endian::Little);
    WireWriter out(m_bytes.data(), Endian::Little);

    // The counts are clamped before they drive the masks and loops below: a reported 20 becomes
    // 16, and the name loops stop at the last slot.
    const int audio = std::min<int>(in.u8(kLoginAudio), kMaxChannels);
    const int channels = std::min<int>(in.u8(kLoginChannels), kMaxChannels);
    const int sensors = std::min<int>(in.u8(kLoginSensors), kMaxChannels);
    const int alarms = std::min<int>(in.u8(kLoginAlarms), kMaxChannels);
    out.u8(kAudioCount, quint8(audio));
    out.u8(kChannelCount, quint8(channels));
    out.u8(kSensorCount, quint8(sensors));
    out.u8(kAlarmCount, quint8(alarms));
    out.u32(kAudioMask, lowBits(audio));
    // The reply lists allowed channels, the block denied ones: 0x0000000F becomes 0xFFFFFFF0. A
    // reply too short to hold the mask reads as zero and so denies every channel.
    out.u32(kDeniedMask, ~in.u32(kLoginAllowed));
    out.u8(kPal, in.u8(kLoginStandard) == 1 ? 1 : 0);
    out.u8(kRights, quint8(in.u32(kLoginRights)));
    out.bytes(kMac, login.constData() + kLoginMac, 6);
    out.u8(kModelCode, in.u8(kLoginModel));
    // Copied byte by byte, like the MAC above, so no byte order applies; macText and firmwareText
    // print the bytes in this order.
    out.bytes(kFirmware, login.constData() + kLoginFirmware, 4);
    for (int i = 0; i < sensors; ++i)
        setText(kSensorNames + kSensorStride * i, QStringLiteral("Sensor%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    const quint32 enabled = in.u32(kLoginEnabled);
    for (int i = 0; i < channels; ++i) {
        setText(kCameraName + kCameraStride * i,
                PrtcText::readField(reinterpret_cast<const uchar*>(login.constData()) + kLoginNames + 32 * i, 32));
        // Each channel gets its own bit as a 32-bit 0 or 1: a mask of 0x5 enables channels 0 and
        // 2.
        out.u32(kCameraEnabled + kCameraStride * i, (enabled >> i) & 1);
    }
    // Added to the bits already there, so bits from an earlier fill stay set.
    out.u32(kAudioMaskOr, u32(kAudioMaskOr) | lowBits(audio));
    for (int i = 0; i < alarms; ++i)
        setText(kAlarmNames + kAlarmStride * i, QStringLiteral("Alarm%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    out.u8(29649, in.u8(kLoginByte28));
    out.u16(29650, in.u16(kLoginWord24));
}

void DeviceInfoBlock::fillFromStatus(QByteArrayView payload)
{
    const QByteArray status = padded(payload, kStatusBytes);
    const WireReader in(status.constData(), Endian::Little);
    WireWriter out(m_bytes.data(), Endian::Little);
    out.u8(kDiskUsage, in.u8(kStatusUsage));
    int disks = 0;
    for (int i = 0; i < kDisks; ++i) {
        const quint8 state = in.u8(kStatusDisks + i);
        out.u8(kDiskStates + i, state);
        // Counts the slots whose state is not zero: states 1, 0, 2 and five zeros give 2 disks.
        disks += state != 0;
        // Each slot takes four bytes, two 16-bit numbers side by side; slot 1 lies at 48 and 50 in
        // the block. diskSizes returns them in the same order.
        out.u16(kDiskSizes + 4 * i, in.u16(kStatusSizes + 4 * i));
        out.u16(kDiskSizes + 4 * i + 2, in.u16(kStatusSizes + 4 * i + 2));
    }
    out.u8(kDiskCount, quint8(disks));
    // Runs over all 16 slots whatever the channel count, so it does not depend on the login having
    // been filled in first.
    for (int i = 0; i < kMaxChannels; ++i)
        out.u8(kCameraClass + kCameraStride * i, in.u8(kStatusClasses + i));
}

QString DeviceInfoBlock::macText() const
{
    QString text;
    // Two digits for each byte, zero-filled, with a colon before all but the first: bytes 0 and 10
    // start the text as "00:0A" once it is in upper case.
    for (int i = 0; i < 6; ++i)
        text += QStringLiteral("%1%2").arg(i ? QStringLiteral(":") : QString()).arg(u8(kMac + i), 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

int DeviceInfoBlock::diskState(int slot) const
{
    return slot >= 0 && slot < kDisks ? u8(kDiskStates + slot) : 0;
}

std::array<quint16, 2> DeviceInfoBlock::diskSizes(int slot) const
{
    if (slot < 0 || slot >= kDisks)
        return {0, 0};
    return {u16(kDiskSizes + 4 * slot), u16(kDiskSizes + 4 * slot + 2)};
}

QString DeviceInfoBlock::firmwareText() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(u8(kFirmware)).arg(u8(kFirmware + 1)).arg(u8(kFirmware + 2)).arg(u8(kFirmware + 3));
}

int DeviceInfoBlock::cameraClass(int channel) const
{
    return channel >= 0 && channel < kMaxChannels ? u8(kCameraClass + kCameraStride * channel) : 0;
}

bool DeviceInfoBlock::cameraEnabled(int channel) const
{
    // Only exactly 1 counts as enabled, the value fillFromLogin writes for a set bit.
    return channel >= 0 && channel < kMaxChannels && u32(kCameraEnabled + kCameraStride * channel) == 1;
}

QString DeviceInfoBlock::cameraName(int channel) const
{
    return channel >= 0 && channel < kMaxChannels ? text(kCameraName + kCameraStride * channel) : QString();
}

QString DeviceInfoBlock::sensorName(int sensor) const
{
    return sensor >= 0 && sensor < kMaxChannels ? text(kSensorNames + kSensorStride * sensor) : QString();
}

QString DeviceInfoBlock::alarmName(int output) const
{
    return output >= 0 && output < kMaxChannels ? text(kAlarmNames + kAlarmStride * output) : QString();
}
