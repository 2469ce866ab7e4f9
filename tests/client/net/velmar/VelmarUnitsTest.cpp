// The Velmar client's bookkeeping: login record, event changes, keep-alive, pacing, frame headers.
#include "client/net/TextField.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcText.h"
#include "client/net/velmar/VelmarFrameHeaders.h"
#include "client/net/velmar/VelmarKeepAlive.h"
#include "client/net/velmar/VelmarLoginMapper.h"
#include "client/net/velmar/VelmarNotifyBudget.h"
#include "client/net/velmar/VelmarSetupImage.h"
#include "client/net/velmar/VelmarStatusTracker.h"

#include <gtest/gtest.h>

// Maps a parsed login reply to the general login record. Counts and masks come from the reply,
// sensor and alarm names are made up from their position, and the audio format is fixed.
TEST(VelmarLogin, ReplyFillsTheLoginRecord)
{
    PrtcLoginInfo info;
    info.cameraCount = 4;
    info.audioCount = 2;
    info.sensorCount = 3;
    info.alarmCount = 1;
    info.pal = true;
    info.deviceValue = 7;
    info.firmware = 0x04030201;
    // The three low bits are translated one by one and not copied: 0x07 becomes 0x540, which is
    // bits 6, 8 and 10.
    info.rightsWord = 0x07;
    // Cameras 0, 2 and 3 have a picture. The loss mask is the plain complement, 0xFFFFFFF2, so
    // bits beyond the four cameras are set too.
    info.videoPresent = 0x0D;
    info.ptzMask = 0x02;
    info.titles = {QStringLiteral("Gate"), QString::fromUtf8("Hof Süd"), {}, QStringLiteral("Yard")};

    SYSTEMINFO_HEADER h;
    h.dwDeviceType = 99; // left from an earlier login: the whole record is refilled
    VelmarLoginMapper::fill(info, &h);
    EXPECT_EQ(h.btCameraCount, 4);
    EXPECT_EQ(h.btAudioCount, 2);
    EXPECT_EQ(h.btSensorCount, 3);
    EXPECT_EQ(h.btAlarmCount, 1);
    EXPECT_EQ(h.btPAL, 1);
    EXPECT_EQ(h.dwDeviceValue, 7u);
    EXPECT_EQ(h.dwFirmwareVersion, 0x04030201u);
    EXPECT_EQ(h.dwCameraMask, 0x0Du);
    EXPECT_EQ(h.dwVideoLossMask, 0xFFFFFFF2u);
    EXPECT_EQ(h.dwUserRights, 0x540u);
    EXPECT_EQ(h.dwDeviceType, 0u);
    EXPECT_EQ(TextField::Get(h.astCamera[1].szTitle, 64), QString::fromUtf8("Hof Süd"));
    // Mask 0x02 marks camera 1 as having PTZ and leaves camera 0 without.
    EXPECT_EQ(h.astCamera[1].btPTZ, 1);
    EXPECT_EQ(h.astCamera[0].btPTZ, 0);
    // An audio count of 2 gives sound to the first two cameras.
    EXPECT_EQ(h.astCamera[1].btAudio, 1);
    EXPECT_EQ(h.astCamera[2].btAudio, 0);
    // The generated number starts at one, so index 2 is called Sensor03.
    EXPECT_EQ(TextField::Get(h.astSensor[2].szName, 33), QStringLiteral("Sensor03"));
    EXPECT_EQ(TextField::Get(h.astAlarm[0].szName, 33), QStringLiteral("Alarm01"));
    // Names stop at the reported count; with one alarm the second stays empty.
    EXPECT_TRUE(TextField::Get(h.astAlarm[1].szName, 33).isEmpty());
    EXPECT_EQ(h.btAudioType, 3);
    EXPECT_EQ(h.btASampleType, 1);
    EXPECT_EQ(h.btAudioChannels, 1);
    EXPECT_EQ(h.btBitsPerSample, 16);
    EXPECT_EQ(h.wSamplesPerSec, 8000);
    EXPECT_EQ(h.dwAudioBufferSize, 12800u);
}

// The tracker remembers the last masks, so each row is judged against the one before it and the
// rows cannot be reordered. A bit that goes away counts as a change as well, as motion does in the
// last row.
TEST(VelmarStatus, OnlyChangesAreReported)
{
    VelmarStatusTracker tracker;
    struct Step {
        quint32 motion, sensor, alarm, present;
        bool m, s, a, v;
    };
    const Step steps[] = {
        {0, 0, 0, 0x0F, false, false, false, true}, // video loss 0xFFFFFFF0 differs from 0
        {0, 0, 0, 0x0F, false, false, false, false},
        {1, 0, 0, 0x0F, true, false, false, false},
        {1, 2, 4, 0x0F, false, true, true, false},
        {0, 2, 4, 0x0E, true, false, false, true},
    };
    for (const Step& s : steps) {
        const auto c = tracker.update(s.motion, s.sensor, s.alarm, s.present);
        EXPECT_EQ(c.motion, s.m);
        EXPECT_EQ(c.sensor, s.s);
        EXPECT_EQ(c.alarm, s.a);
        EXPECT_EQ(c.videoLoss, s.v);
    }
    // The loss mask is the complement of the pictures present: 0x0E gives 0xFFFFFFF1.
    EXPECT_EQ(tracker.videoLoss().dwChannelMask, 0xFFFFFFF1u);
    EXPECT_EQ(tracker.videoLoss().dwStatusKind, 9u);
    EXPECT_EQ(tracker.motion().dwStatusKind, 8u);
    EXPECT_EQ(tracker.sensor().dwStatusKind, 7u);
    EXPECT_EQ(tracker.alarm().dwStatusKind, 10u);
}

// Times are in milliseconds. Exactly 20 seconds is not yet due, one millisecond more is, and
// sending anything starts the wait again.
TEST(VelmarKeepAlive, DueOnlyAfterTwentySecondsOfSilence)
{
    VelmarKeepAlive keepAlive;
    keepAlive.sent(1'000'000);
    EXPECT_FALSE(keepAlive.due(1'000'000 + 19'500));
    EXPECT_FALSE(keepAlive.due(1'000'000 + 20'000));
    EXPECT_TRUE(keepAlive.due(1'000'000 + 20'001));
    keepAlive.sent(1'000'000 + 20'001);
    EXPECT_FALSE(keepAlive.due(1'000'000 + 21'000));
}

// The allowance is the number of full 30 ms steps since the start of the current second, times the
// cameras, less what was already spent in that second.
TEST(VelmarNotifyBudget, AllowanceGrowsThroughTheSecondAndRestarts)
{
    VelmarNotifyBudget budget;
    EXPECT_EQ(budget.allowance(5'000'010, 4), 0);   // 10 ms into the second: nothing yet
    EXPECT_EQ(budget.allowance(5'000'095, 4), 12);  // three 30 ms steps, four cameras
    budget.spent(12);
    // 100 ms is still three steps, and those 12 are spent.
    EXPECT_EQ(budget.allowance(5'000'100, 4), 0);
    // 125 ms makes four steps: 16 allowed less 12 spent leaves 4.
    EXPECT_EQ(budget.allowance(5'000'125, 4), 4);
    budget.spent(4);
    // 200 ms into the new second are six steps for four cameras, 24, with the 16 spent earlier
    // forgotten.
    EXPECT_EQ(budget.allowance(5'001'200, 4), 24) << "a new second starts the count again";
    EXPECT_EQ(budget.allowance(5'001'999, 0), 0);
}

// Video headers need state: a frame index and a group number per channel. A key frame opens a new
// group at index 0, other frames count on. Audio headers need none, so that function is called
// without an object.
TEST(VelmarFrameHeaders, GroupsAndIndexesPerChannel)
{
    VelmarFrameHeaders headers;
    auto head = [](int channel, bool key, quint32 length) {
        PrtcHeader h(VLM_COMM_RSP_LIVE_VIDEO);
        h.setParameter(quint8(channel));
        h.setPayloadLength(length);
        // Byte 14 is zero for a key frame, the reverse of what a flag would suggest.
        h.setU8(14, key ? 0 : 1);
        h.setU32(16, 1700000000);
        h.setU16(20, 250);
        h.setU16(24, 704);
        h.setU16(26, 480);
        h.setU8(28, 77);
        return h;
    };
    STREAM_FRAME_HEADER f = headers.video(head(2, true, 1000), FRAME_KIND_LIVE_VIDEO, true);
    // The entry size covers the 52-byte header as well as the 1000 bytes of data.
    EXPECT_EQ(f.dwEntrySize, 1052u);
    EXPECT_EQ(f.dwFrameKind, 10u);
    EXPECT_EQ(f.dwSeconds, 1700000000u);
    EXPECT_EQ(f.wMilliseconds, 250);
    EXPECT_EQ(f.btChannel, 2);
    EXPECT_EQ(f.btFlags, 1);
    EXPECT_EQ(f.wWidth, 704);
    EXPECT_EQ(f.wHeight, 480);
    EXPECT_EQ(f.dwDataSize, 1000u);
    EXPECT_EQ(f.wDataOffset, 0);
    EXPECT_EQ(f.wFrameIndex, 0);
    EXPECT_EQ(f.btGopID, 1);
    EXPECT_EQ(f.btSequence, 77);
    EXPECT_EQ(f.btVideoCodec, 2);
    EXPECT_EQ(f.btMarker, 0);
    EXPECT_EQ(headers.video(head(2, false, 10), 10, false).wFrameIndex, 1);
    EXPECT_EQ(headers.video(head(2, false, 10), 10, false).wFrameIndex, 2);
    // The count is raised before use, so a channel that starts without a key frame begins at 1.
    EXPECT_EQ(headers.video(head(3, false, 10), 10, false).wFrameIndex, 1) << "channels count apart";
    // Channel 2 is in group 1. The 254th key frame here brings it to 255, which is stored as 0,
    // and the one after it gets 1 again.
    for (int i = 0; i < 254; ++i)
        headers.video(head(2, true, 10), 10, false);
    EXPECT_EQ(headers.video(head(2, true, 10), 10, false).btGopID, 1) << "the group number runs modulo 255";

    PrtcHeader tone(VLM_COMM_RSP_LIVE_AUDIO);
    tone.setParameter(1);
    tone.setPayloadLength(320);
    tone.setU32(16, 1700000001);
    tone.setU16(20, 40);
    const STREAM_FRAME_HEADER a = VelmarFrameHeaders::audio(tone, FRAME_KIND_LIVE_AUDIO);
    // 320 bytes of sound plus the same 52-byte header.
    EXPECT_EQ(a.dwEntrySize, 372u);
    EXPECT_EQ(a.dwFrameKind, 20u);
    EXPECT_EQ(a.dwSeconds, 1700000001u);
    EXPECT_EQ(a.wMilliseconds, 40);
    EXPECT_EQ(a.btChannel, 1);
    EXPECT_EQ(a.btAudioType, 3);
    // The buffer size is ten blocks of 320 bytes.
    EXPECT_EQ(a.wAudioBufferSize, 3200);
    EXPECT_EQ(a.wBlockCount, 1);
    EXPECT_EQ(a.wBlockSize, 320);
    EXPECT_EQ(a.wSamplesPerSec, 8000);
}

TEST(VelmarSetupImage, UserNamesAreReadWithinTheirFields)
{
    // Every two bytes read as the character U+0101, so nothing ends a name early and the field
    // length alone has to stop the reading.
    QByteArray payload(70000, '\x01'); // longer than the image, no zero unit anywhere
    auto* p = reinterpret_cast<uchar*>(payload.data());
    PrtcText::writeField(p + VelmarSetupImage::kUserNamesAt, QStringLiteral("admin"));
    // Names are 32 bytes apart, 16 units of two bytes, so this lands in the field of user 2 and
    // fills it without leaving a zero unit.
    PrtcText::writeField(p + VelmarSetupImage::kUserNamesAt + 64, QString(16, QChar(0x20AC))); // 48 bytes of UTF-8
    VelmarSetupImage image;
    image.store(payload);
    // The excess of the 70000 bytes is cut when the payload is stored.
    EXPECT_EQ(image.image().size(), VelmarSetupImage::kImageBytes);
    EXPECT_EQ(image.userName(0), QByteArray("admin"));
    EXPECT_EQ(image.userName(1).size(), 30) << "16 units of U+0101 take 32 bytes of UTF-8, cut to 31 on a boundary";
    // At three bytes each, ten characters take 30 bytes; an eleventh would exceed 31 and is left
    // out whole.
    EXPECT_EQ(image.userName(2), QString(10, QChar(0x20AC)).toUtf8());
    // Valid indexes are 0 to 15, and anything outside gives an empty name.
    EXPECT_TRUE(image.userName(16).isEmpty());
    EXPECT_TRUE(image.userName(-1).isEmpty());
}
