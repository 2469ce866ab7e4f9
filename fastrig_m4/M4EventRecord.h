/*
 * Describes a byte buffer whose layout slides with the channel count N, as tables and fixed-size
 * groups stand one after another. An At function gives an offset for the accessors inherited from
 * ByteRecord; members of the FTP and e-mail groups are added to FtpAt or EmailAt. A table that
 * changes length shifts every offset after it, and Size too.
 */
#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Motion, sensors, alarms, FTP and e-mail: 25N + 352 bytes.
class M4EventRecord : public ByteRecord
{
public:
    explicit M4EventRecord(int channels = 4);
    static int Size(int channels) { return 25 * channels + 352; }
    int channels() const { return m_channels; }

    // Members of the FTP group (FtpAt) and of the e-mail group (EmailAt).
    enum : int { FtpId = 0, FtpPassword = 32, TargetPath = 48, FtpImage = 69 };
    enum : int { EmailSend = 0, Prohibition = 1, ProhibitionStart = 2, ProhibitionEnd = 3, ReceiveAddress = 4,
                 Authentication = 132, SendAddress = 136, AuthenticationPassword = 168 };

    // In these functions c runs from 0 to N - 1 and e from 0 to N; the caller keeps to that range.
    int SensitivityAt(int c) const { return c; }
    int FtpTriggerSensorAt(int e) const { return FtpTriggerAt() + 1 + e; }
    int FtpTriggerMotionAt(int e) const { return FtpTriggerAt() + m_channels + 2 + e; }
    int ZoneAt(int c) const { return m_channels + 18 * c; }
    int SensorChannelAt() const { return 19 * m_channels; }
    int SensorTypeAt(int e) const { return 19 * m_channels + 1 + e; }
    // The sensor types before it take N + 1 bytes: with four channels they fill 77 to 81 and the
    // links start at 82.
    int ChannelLinkAt(int c) const { return 20 * m_channels + 2 + c; }
    int AlarmSensorChannelAt() const { return 21 * m_channels + 4; }
    int AlarmSensorAt(int e) const { return 21 * m_channels + 5 + e; }
    int AlarmMotionChannelAt() const { return 22 * m_channels + 6; }
    int AlarmMotionAt(int e) const { return 22 * m_channels + 7 + e; }
    int RelayTimeAt() const { return 23 * m_channels + 8; }
    int PostAlarmRecordAt() const { return 23 * m_channels + 12; }
    int FtpAt() const { return 23 * m_channels + 16; }
    int FtpTriggerAt() const { return 23 * m_channels + 88; }
    // With four channels the motion triggers end at 190, byte 191 is a gap and this group starts
    // at 192.
    int EmailAt() const { return 25 * m_channels + 92; }
    int FtpServerIpAt() const { return 25 * m_channels + 280; }
    int SmtpServerIpAt() const { return 25 * m_channels + 312; }

    void SetDefault(const M4Defaults &d);

private:
    int m_channels;
};
