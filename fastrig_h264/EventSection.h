/*
 * Maps the event record onto bytes. Every offset is a multiple of the channel count n plus a
 * constant; the multiplier grows as per-channel tables are passed, so widening one table shifts
 * all the offsets after it as well as Size.
 */
#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// Motion, sensor, alarm, FTP and e-mail settings: 57n + 647 bytes. Offsets follow the channel count n.
class EventSection : public ByteRecord
{
public:
    explicit EventSection(int channels = 4);

    // 4 channels give 875 bytes.
    static int Size(int channels) { return 57 * channels + 647; }
    int channels() const { return m_channels; }

    int SensitivityAt(int c) const { return c; }
    // One sensitivity byte per channel comes first, then 50 zone bytes per channel: with n = 4,
    // channel 1's zone starts at 54.
    int ZoneAt(int c) const { return m_channels + 50 * c; }
    int MotionTraceAt() const { return 51 * m_channels; }
    // A 16-bit word, which is why the next field lies two bytes further on.
    int EventPopupAt() const { return 51 * m_channels + 1; }
    int EventPopdownMotionAt() const { return 51 * m_channels + 3; }
    int MatrixEventPopupAt() const { return 51 * m_channels + 4; }
    int SensorSelectedAt() const { return 51 * m_channels + 36; }
    int SensorTypeAt(int c) const { return 51 * m_channels + 37 + c; }
    // The sensor types end at 52n + 36, so one byte lies between them and this table.
    int ChannelLinkAt(int c) const { return 52 * m_channels + 38 + c; }
    int EventPopupSensorAt() const { return 53 * m_channels + 38; }
    int EventPopdownSensorAt() const { return 53 * m_channels + 40; }
    int AlarmSensorSelectedAt() const { return 53 * m_channels + 72; }
    // Valid for e from 0 to n. With n = 4 the last entry is 289, right before
    // AlarmMotionSelectedAt at 290.
    int AlarmSensorAt(int e) const { return 53 * m_channels + 73 + e; }
    int AlarmMotionSelectedAt() const { return 54 * m_channels + 74; }
    int AlarmMotionAt(int e) const { return 54 * m_channels + 75 + e; }
    int RelayTimeAt() const { return 55 * m_channels + 76; }
    int AlarmRecordFailAt() const { return 55 * m_channels + 77; }
    int AlarmRecordWarningAt() const { return 55 * m_channels + 78; }
    int PostAlarmRecordAt() const { return 55 * m_channels + 110; }
    // The FTP record's 102 bytes end exactly where FtpTriggerSelectedAt begins.
    int FtpAt() const { return 55 * m_channels + 114; }
    int FtpTriggerSelectedAt() const { return 55 * m_channels + 216; }
    int FtpTriggerSensorAt(int e) const { return 55 * m_channels + 217 + e; }
    int FtpTriggerMotionAt(int e) const { return 56 * m_channels + 218 + e; }
    // The mail record ends at 57n + 500, four bytes before the FTP server text.
    int EmailAt() const { return 57 * m_channels + 250; }
    int FtpServerIpAt() const { return 57 * m_channels + 505; }
    int SmtpServerIpAt() const { return 57 * m_channels + 537; }
    int SmtpPortAt() const { return 57 * m_channels + 569; }
    // The last 74 bytes of the record.
    int Reserved8At() const { return 57 * m_channels + 573; }

    // Offsets inside the FTP record (102 bytes) and the e-mail record (251 bytes).
    enum : int { FtpId = 0, FtpPassword = 32, TargetPath = 48, FtpImage = 69, FtpDataType = 70, FtpSize = 102 };
    // The entries are relative to EmailAt. The password comes before the id here, and its 13 bytes
    // sit in a 16-byte space.
    enum : int {
        EmailSend = 0, Prohibition = 1, ProhibitionStart = 2, ProhibitionEnd = 3, EmailReceive = 4,
        Authentication = 132, Ssl = 133, Mime = 134, EmailSendAddress = 136, AuthenticationPassword = 168,
        AuthenticationId = 184, MailContents = 216, EmailSize = 251
    };

    void SetDefault(const H264Defaults &d);

private:
    int m_channels;
};
