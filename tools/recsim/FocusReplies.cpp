/*
 * Builds whole packets from the profile, the recording and a few masks, without keeping state
 * between calls. Each function fills a payload through a Writer, or as plain text, and wraps it
 * with FocusWire::packet under the code that answers the request. Camera counts from the profile
 * pass through cameraCount, so the count a reply states agrees with the camera entries that follow
 * it.
 */
#include "tools/recsim/FocusReplies.h"

#include "tools/recsim/FocusWire.h"

#include <QStringList>

namespace FocusReplies {

using FocusWire::Writer;

namespace {

int cameraCount(const FocusProfile& p) { return std::clamp(p.cameras, 0, 16); }

QByteArray title(int camera) { return QStringLiteral("CAM %1").arg(camera + 1, 2, 10, QLatin1Char('0')).toLatin1(); }

}

QByteArray login(const FocusProfile& profile, bool accepted)
{
    // Bytes 0-10 carry nothing the client reads; the protected mask has camera 0 in its top bit.
    quint32 protectedBits = 0;
    // Mirrors the mask, bit c going to bit 31 - c: cameras 0 and 2 protected, 0x00000005, become
    // 0xA0000000.
    for (int c = 0; c < 32; ++c)
        if (profile.protectedMask & (1u << c))
            protectedBits |= 1u << (31 - c);
    Writer w;
    // 11 + 4 + 1 = 16 bytes come before the padding, which therefore ends at offset 339, where the
    // 32 group bytes start. A field added before it must be taken off the padding.
    w.zeros(11).u32(protectedBits).u8(profile.rights).zeros(339 - 16);
    for (int group = 0; group < 32; ++group)
        w.u8(0);
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqLogin), w.bytes(), accepted ? FocusWire::kOk : 0);
}

QByteArray deviceInformation(const FocusProfile& profile)
{
    Writer w;
    w.u8(1).text("KVN-MB40NN").u32(0x0A000001).u32(0).text("00:1A:2B:3C:4D:5E").text("recsim");
    w.u8(profile.pal ? 1 : 0).u8(quint32(cameraCount(profile))).u8(quint32(profile.audioChannels));
    w.u8(quint32(profile.sensors)).u8(quint32(profile.alarms)).zeros(8);
    w.u8(profile.firmware[0]).u8(profile.firmware[1]).u8(profile.firmware[2]);
    w.u8(5).u8(6).u8(7); // device value
    w.zeros(22);
    for (int c = 0; c < cameraCount(profile); ++c)
        w.text(title(c)).u8(0).u8(0).u8(0).u8(c % 2 == 0 ? 1 : 0); // PTZ on the even cameras
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqDeviceInfo), w.bytes());
}

QByteArray cameraStatus(const FocusProfile& profile)
{
    const QByteArray first = "MB40N", second = "00:11:22";
    QByteArray head(64, '\0');
    head[9] = char(cameraCount(profile));
    Writer w;
    w.raw(head).text(first).u8(0).text(second).zeros(87 - 69);
    for (int c = 0; c < cameraCount(profile); ++c) {
        QByteArray rest(23, '\0');
        // Sound is flagged for the first audioChannels cameras, the same test the session uses
        // when it opens a live channel.
        rest[6] = char(c < profile.audioChannels ? 1 : 0);
        w.text(title(c)).raw(rest);
    }
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqCameraStatus), w.bytes());
}

QByteArray deviceText(const FocusProfile& profile)
{
    const QByteArray text = "[DEVICE_INFO]\nMODEL=KVN-MB40NN\nDUAL_STREAM=" + QByteArray(profile.dualStream ? "TRUE" : "FALSE")
                            + "\nCHANNELS=" + QByteArray::number(cameraCount(profile)) + "\n";
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqDeviceText), text);
}

QByteArray eventText(int cameras, quint32 motion, quint32 videoLoss)
{
    QStringList loss;
    for (int c = 0; c < cameras; ++c)
        loss << QString::number((videoLoss >> c) & 1);
    const QByteArray text = "[EVENT_NOTIFY]\nMOTION_BMCAM=" + QByteArray::number(motion) + "\nVLOSS_CAM="
                            + loss.join(QLatin1Char(',')).toLatin1() + "\n";
    // Goes out under the reply code of the device text, so only the section name in the text tells
    // the two apart. Motion is one decimal mask, 5 for cameras 0 and 2, while video loss is a
    // list: mask 4 with four cameras gives 0,0,1,0.
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqDeviceText), text);
}

QByteArray alarmStatus(int alarms, quint32 mask)
{
    Writer w;
    w.u8(quint32(alarms));
    for (int i = 0; i < alarms; ++i)
        w.u8((mask >> i) & 1);
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqAlarmStatus), w.bytes());
}

QByteArray firstDate(const FocusRecording& recording)
{
    const quint32 first = FocusWire::dateNumber(FocusRecording::localOf(recording.start()).date());
    const quint32 last = FocusWire::dateNumber(QDate::currentDate());
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqFirstDate), Writer().u32(first).u32(last).bytes());
}

QByteArray monthDays(const FocusRecording& recording, quint32 date)
{
    // The date is a decimal yyyymmdd number of which the day is ignored: 20240315 gives year 2024
    // and month 3. A month outside 1 to 12 gives an empty mask.
    const quint32 mask = recording.dayMask(int(date / 10000), int(date / 100 % 100));
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqMonthDays), Writer().u32(mask).bytes());
}

QByteArray minutes(const FocusRecording& recording, quint32 date, quint32 channelMask, int cameras)
{
    // All channels share one table, since the recording does not differ between them.
    const QByteArray table = recording.minutes(FocusWire::dateOf(date));
    Writer blocks;
    int count = 0;
    for (int c = 0; c < std::min(cameras, 16); ++c) {
        if (!(channelMask & (1u << c)))
            continue;
        blocks.u8(quint32(c)).raw(table);
        ++count;
    }
    // The count leads the payload but is known only after the loop, hence the separate blocks. Two
    // channels give 1 + 2 * (1 + 1440) = 2883 bytes.
    return FocusWire::packet(FocusWire::replyTo(FocusWire::ReqMinutes), Writer().u8(quint32(count)).raw(blocks.bytes()).bytes());
}

QByteArray channelReply(quint32 code, quint8 channel, quint32 returnCode)
{
    return FocusWire::packet(code, Writer().u8(channel).bytes(), returnCode);
}

QByteArray positionReply(quint32 code, quint8 channel, quint32 position)
{
    return FocusWire::packet(code, Writer().u8(channel).u32(position).bytes());
}

}
