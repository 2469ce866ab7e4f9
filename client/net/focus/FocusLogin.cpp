/*
 * Reads the login replies at fixed offsets and stores the results in the caller's
 * SYSTEMINFO_HEADER. The protected-camera mask from parseLogin() is an input of applyDeviceInfo(),
 * so the login reply has to be parsed first. Device information sets the camera count and titles,
 * and camera status adds the audio flags. Text blocks are sorted by classify(), and event reports
 * are then split into masks by parseEvents().
 */
#include "client/net/focus/FocusLogin.h"

#include "client/net/NetLog.h"
#include "client/net/focus/FocusPacket.h"

#include <QDebug>
#include <QList>

#include <algorithm>
#include <cstring>

using FocusPacket::text;
using FocusPacket::u8;

namespace FocusLogin {

LoginReply parseLogin(QByteArrayView p)
{
    LoginReply r;
    const quint32 mask = FocusPacket::u32(p, 11);
    // The wire mask runs the other way round from the program's masks: 0xA0000000 marks cameras 0
    // and 2 and becomes 0x5.
    for (int c = 0; c < 32; ++c)
        if (mask & (0x80000000u >> c)) {
            r.protectedMask |= 1u << c;
            qCDebug(lcNet) << "Protected Camera = " << c;
        }
    // Live view is granted without a flag, search by either of two bits, and setup only when both
    // low bits are set. Flags of 0x23 thus give live, PTZ and setup.
    const quint8 flags = u8(p, 15);
    r.rights = USER_PERMISSION_REMOTE_LIVE;
    if (flags & 0x40)
        r.rights |= USER_PERMISSION_REMOTE_SEARCH;
    if (flags & 0x20)
        r.rights |= USER_PERMISSION_REMOTE_PTZ;
    if (flags & 0x10)
        r.rights |= USER_PERMISSION_REMOTE_BACKUP;
    if (flags & 0x08)
        r.rights |= USER_PERMISSION_REMOTE_SEARCH;
    if ((flags & 0x03) == 0x03)
        r.rights |= USER_PERMISSION_REMOTE_SETUP;
    return r;
}

bool applyDeviceInfo(QByteArrayView p, quint32 protectedMask, SYSTEMINFO_HEADER* info)
{
    // Three texts of varying length precede the counts, so their place has to be found by walking.
    // Up to the size check nothing is written to info.
    QByteArrayView t;
    qsizetype at = 1;
    if (!text(p, at, &t, &at))
        return false;
    at += 8;
    if (!text(p, at, &t, &at) || !text(p, at, &t, &at))
        return false;
    const qsizetype P = at;
    if (P + 41 > p.size())
        return false;
    // The cap bounds the index into astCamera in the title loop below.
    const int cameras = std::min<int>(u8(p, P + 1), SYSTEMINFO_HEADER::kMaxChannels);
    info->btPAL = u8(p, P) == 1;
    info->btCameraCount = quint8(cameras);
    info->btAudioCount = u8(p, P + 2);
    info->btSensorCount = u8(p, P + 3);
    info->btAlarmCount = u8(p, P + 4);
    // These two values are 24 bits with the low byte first, unlike the big-endian reads of
    // FocusPacket: bytes 01 02 03 give 0x030201.
    auto packed = [&](qsizetype o) { return u8(p, o) | quint32(u8(p, o + 1)) << 8 | quint32(u8(p, o + 2)) << 16; };
    info->dwFirmwareVersion = packed(P + 13);
    info->dwDeviceValue = packed(P + 16);
    info->dwCameraMask = 0;
    for (int c = 0; c < cameras; ++c)
        if (!(protectedMask & (1u << c)))
            info->dwCameraMask |= 1u << c;
    at = P + 41;
    for (int c = 0; c < cameras; ++c) {
        // A list that ends early keeps the cameras read so far, and the call still succeeds.
        if (!text(p, at, &t, &at) || at + 4 > p.size())
            break;
        SYSTEMINFO_CAMERA_ENTRY& entry = info->astCamera[c];
        std::memset(entry.szTitle, 0, sizeof entry.szTitle);
        // A title must be shorter than its field so that a zero remains behind it; a longer one is
        // left blank.
        if (t.size() < qsizetype(sizeof entry.szTitle))
            std::memcpy(entry.szTitle, t.data(), size_t(t.size()));
        entry.btPTZ = qint8(u8(p, at + 3)) > 0;
        at += 4;
    }
    qCDebug(lcNet) << "EnableCameraMask" << Qt::hex << info->dwCameraMask;
    return true;
}

void applyCameraStatus(QByteArrayView p, SYSTEMINFO_HEADER* info)
{
    const int records = std::min<int>(u8(p, 9), SYSTEMINFO_HEADER::kMaxChannels);
    const qsizetype l1 = FocusPacket::u16(p, 64);
    const qsizetype l2 = FocusPacket::u16(p, 67 + l1);
    // Two variable lengths move the records. With l1 = 4 and l2 = 6, the second length is read at
    // 71 and the records start at 97.
    qsizetype at = 87 + l1 + l2;
    if (67 + l1 + 2 > p.size())
        return;
    for (int c = 0; c < records; ++c) {
        QByteArrayView t;
        if (!text(p, at, &t, &at) || at + 23 > p.size())
            return;
        info->astCamera[c].btAudio = qint8(u8(p, at + 6)) > 0;
        at += 23;
    }
}

void applyAudioFormat(SYSTEMINFO_HEADER* info)
{
    info->btAudioType = 6;
    info->btASampleType = 1;
    info->btAudioChannels = 1;
    info->btBitsPerSample = 16;
    info->wSamplesPerSec = 8000;
    info->dwAudioBufferSize = 3200;
}

TextKind classify(QByteArrayView t, bool* dualStream)
{
    // The newline in the pattern ties the key to the start of a line. The flag is only ever raised
    // here, so the caller must set its starting value.
    if (t.contains("\nDUAL_STREAM=")) {
        if (t.contains("\nDUAL_STREAM=TRUE"))
            *dualStream = true;
        return TextKind::DeviceText;
    }
    return t.contains("EVENT_NOTIFY") ? TextKind::Events : TextKind::Other;
}

EventText parseEvents(QByteArrayView t)
{
    EventText out;
    const QList<QByteArray> lines = t.toByteArray().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        QList<QByteArray> parts = line.split('=');
        // Dropping empty parts makes "KEY=" a single part, which is skipped.
        parts.removeAll(QByteArray());
        if (parts.size() != 2)
            continue;
        const QByteArray key = parts[0].trimmed();
        const QByteArray value = parts[1].trimmed();
        if (key == "MOTION_BMCAM") {
            bool ok = false;
            const quint32 mask = value.toUInt(&ok);
            if (ok)
                out.motion = mask;
        } else if (key == "VLOSS_CAM") {
            quint32 mask = 0;
            const QList<QByteArray> items = value.split(',');
            for (int i = 0; i < std::min<qsizetype>(items.size(), 32); ++i)
                if (items[i].trimmed() == "1")
                    mask |= 1u << i;
            // Set even when no item is "1", so a reported zero differs from no report. Items
            // "0,1,1" give 6.
            out.videoLoss = mask;
        } else {
            qCDebug(lcNet) << key;
        }
    }
    return out;
}

}
