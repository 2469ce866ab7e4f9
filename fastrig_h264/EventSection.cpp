/*
 * Gives the event record its size and writes the defaults for detection, alarms, FTP and mail.
 * SetDefault places them through the header's offset methods, and the values do not depend on the
 * H264Defaults argument.
 */
#include "fastrig_h264/EventSection.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_h264/H264Defaults.h"

EventSection::EventSection(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void EventSection::SetDefault(const H264Defaults &)
{
    // Both masks start from the stored words, and the loop passes just the bits 0 to n - 1 to
    // SetBit.
    quint32 motionMask = Word(EventPopupAt());
    quint32 sensorMask = Word(EventPopupSensorAt());
    for (int c = 0; c < m_channels; ++c) {
        SetU8(SensitivityAt(c), 4);
        motionMask = ByteFields::SetBit(c, false, motionMask);
        SetU8(SensorTypeAt(c), 0);
        // Links each channel to itself.
        SetU8(ChannelLinkAt(c), quint8(c));
        sensorMask = ByteFields::SetBit(c, false, sensorMask);
    }
    SetWord(EventPopupAt(), quint16(motionMask));
    SetWord(EventPopupSensorAt(), quint16(sensorMask));
    // The zones lie back to back, so one fill sets the bits of all of them: 200 bytes from offset
    // 4 with 4 channels.
    Fill(ZoneAt(0), 50 * m_channels, 0xFF);
    for (int at : {EventPopdownMotionAt(), MotionTraceAt(), MatrixEventPopupAt(), SensorSelectedAt(),
                   EventPopdownSensorAt(), AlarmSensorSelectedAt(), AlarmMotionSelectedAt(), RelayTimeAt(),
                   AlarmRecordFailAt(), AlarmRecordWarningAt(), PostAlarmRecordAt(), FtpTriggerSelectedAt()})
        SetU8(at, 0);
    // Runs to m_channels inclusive, because these four tables hold n + 1 entries.
    for (int e = 0; e <= m_channels; ++e) {
        SetU8(AlarmSensorAt(e), 0);
        SetU8(AlarmMotionAt(e), 0);
        SetU8(FtpTriggerSensorAt(e), 0);
        SetU8(FtpTriggerMotionAt(e), 0);
    }
    const int ftp = FtpAt();
    SetText(ftp + FtpId, 32, QStringLiteral("anonymous"));
    SetText(ftp + FtpPassword, 13, QString());
    SetText(ftp + TargetPath, 21, QStringLiteral("./"));
    SetU8(ftp + FtpImage, 0);
    SetU8(ftp + FtpDataType, 0);
    const int mail = EmailAt();
    SetU8(mail + EmailSend, 0);
    SetU8(mail + Prohibition, 0);
    SetU8(mail + ProhibitionStart, 1);
    SetU8(mail + ProhibitionEnd, 1);
    Fill(mail + MailContents, 5, 1);
    // Four receiver slots of 32 bytes start at 4, 36, 68 and 100, and end right before
    // Authentication at 132.
    for (int j = 0; j < 4; ++j)
        SetText(mail + EmailReceive + 32 * j, 32, QString());
    SetU8(mail + Authentication, 0);
    SetText(mail + EmailSendAddress, 32, QString());
    SetText(mail + AuthenticationId, 32, QString());
    SetText(mail + AuthenticationPassword, 13, QString());
    SetU8(mail + Ssl, 1);
    SetU8(mail + Mime, 1);
    SetText(FtpServerIpAt(), 32, QStringLiteral("0.0.0.0"));
    SetText(SmtpServerIpAt(), 32, QStringLiteral("0.0.0.0"));
    // 25 is the standard SMTP port.
    SetU32(SmtpPortAt(), 25);
}
