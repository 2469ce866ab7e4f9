/*
 * Sizes the event record for its channel count and writes its defaults. The count given to the
 * constructor fixes both the buffer length and where the fields stand. SetDefault writes fields
 * only, so the gap bytes between them keep what they held.
 */
#include "fastrig_m4/M4EventRecord.h"

M4EventRecord::M4EventRecord(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void M4EventRecord::SetDefault(const M4Defaults &)
{
    const int n = m_channels;
    for (int c = 0; c < n; ++c) {
        SetU8(c, 4);
        SetU8(ChannelLinkAt(c), quint8(c));
    }
    // The 18-byte zones are adjacent, so one fill covers them: with four channels, 72 bytes from
    // offset 4.
    Fill(ZoneAt(0), 18 * n, 0xFF);
    SetU8(SensorChannelAt(), 0);
    // Runs to n inclusive because these tables hold N + 1 entries.
    for (int e = 0; e <= n; ++e) {
        SetU8(SensorTypeAt(e), 0);
        SetU8(AlarmSensorAt(e), 0);
        SetU8(AlarmMotionAt(e), 0);
        SetU8(FtpTriggerAt() + 1 + e, 0);
        SetU8(FtpTriggerAt() + n + 2 + e, 0);
    }
    for (int at : {AlarmSensorChannelAt(), AlarmMotionChannelAt(), RelayTimeAt(), PostAlarmRecordAt(), FtpTriggerAt()})
        SetU8(at, 0);
    SetText(FtpAt(), 32, QStringLiteral("anonymous"));
    SetText(FtpAt() + 32, 13, QString());
    SetText(FtpAt() + 48, 21, QStringLiteral("./"));
    SetU8(FtpAt() + 69, 0);
    const int mail = EmailAt();
    SetU8(mail, 0);
    SetU8(mail + 1, 0);
    SetU8(mail + 2, 1);
    SetU8(mail + 3, 1);
    // Four receivers of 32 bytes fill 4 to 131 of the group, ending just before Authentication at
    // 132.
    for (int j = 0; j < 4; ++j)
        SetText(mail + 4 + 32 * j, 32, QString());
    SetU8(mail + 132, 0);
    SetText(mail + 136, 32, QString());
    SetText(mail + 168, 13, QString());
    SetText(FtpServerIpAt(), 32, QStringLiteral("0.0.0.0"));
    SetText(SmtpServerIpAt(), 32, QStringLiteral("0.0.0.0"));
}
