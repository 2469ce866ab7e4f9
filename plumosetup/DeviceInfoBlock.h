#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// What the recorder said about itself at login and in its device status, kept as the fixed
// 29,652-byte block the setup pages read. Counts from the recorder are clamped to the 16 slots the
// block has, so no field is ever written or read outside it.
class DeviceInfoBlock
{
public:
    static constexpr int kSize = 29652;
    static constexpr int kMaxChannels = 16;
    static constexpr int kDisks = 8;

    // Byte offsets of the block.
    static constexpr int kAudioCount = 12;
    static constexpr int kChannelCount = 13;
    static constexpr int kSensorCount = 14;
    static constexpr int kAlarmCount = 15;
    static constexpr int kAudioMask = 16;
    static constexpr int kDeniedMask = 20;
    static constexpr int kPal = 24;
    static constexpr int kLanguage = 25;
    static constexpr int kDiskUsage = 26;
    static constexpr int kRights = 27;
    static constexpr int kMac = 28;
    static constexpr int kModelCode = 34;
    static constexpr int kDiskCount = 35;
    static constexpr int kDiskStates = 36;
    static constexpr int kDiskSizes = 44;
    static constexpr int kFirmware = 76;
    static constexpr int kSensorNames = 88;
    static constexpr int kSensorStride = 628;
    static constexpr int kCameraClass = 10130;
    static constexpr int kCameraName = 10132;
    static constexpr int kCameraStride = 604;
    static constexpr int kAudioMaskOr = 10720;
    static constexpr int kCameraEnabled = 10724;
    static constexpr int kAlarmNames = 19796;
    static constexpr int kAlarmStride = 616;
    static constexpr int kNameUnits = 16;

    DeviceInfoBlock();
    // A copy received from elsewhere; a block of the wrong size gives an empty (zeroed) one.
    static DeviceInfoBlock fromBytes(const QByteArray& bytes);

    void fillFromLogin(QByteArrayView payload);
    void fillFromStatus(QByteArrayView payload);

    const QByteArray& bytes() const { return m_bytes; }

    int audioCount() const { return u8(kAudioCount); }
    int channelCount() const { return u8(kChannelCount); }
    int sensorCount() const { return u8(kSensorCount); }
    int alarmCount() const { return u8(kAlarmCount); }
    quint32 audioMask() const { return u32(kAudioMask); }
    quint32 deniedMask() const { return u32(kDeniedMask); }
    bool isPal() const { return u8(kPal) == 1; }
    int language() const { return u8(kLanguage); }
    void setLanguage(int language) { m_bytes[kLanguage] = char(language); }
    int diskUsage() const { return u8(kDiskUsage); }
    int rights() const { return u8(kRights); }
    QString macText() const;
    int modelCode() const { return u8(kModelCode); }
    int diskCount() const { return u8(kDiskCount); }
    // Empty for a slot outside 0..7.
    int diskState(int slot) const;
    std::array<quint16, 2> diskSizes(int slot) const;
    QString firmwareText() const;
    int cameraClass(int channel) const;
    bool cameraEnabled(int channel) const;
    QString cameraName(int channel) const;
    QString sensorName(int sensor) const;
    QString alarmName(int output) const;

private:
    quint8 u8(int offset) const { return quint8(m_bytes[offset]); }
    quint16 u16(int offset) const;
    quint32 u32(int offset) const;
    QString text(int offset) const;
    void setText(int offset, const QString& text);

    QByteArray m_bytes;
};
