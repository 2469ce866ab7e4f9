/*
 * Pins the byte layout of the exchange records: each test fills a record, serialises it with
 * WriteRecord and compares chosen offsets or the whole byte string with fixed numbers.
 * expectLayout() also reads the bytes back with ReadRecord and serialises again, so writer and
 * reader are checked together. Further tests cover big-endian output, Qt meta-type registration,
 * and the text fields and packed model byte of DEVICEINFO. The offsets are literal on purpose of
 * comparison, so a moved field shows up even when writer and reader agree with each other.
 */
#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"
#include "client/net/GroupInfo.h"
#include "client/net/TextField.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One expected value: a byte offset from the start of the record, a width of 1 to 4 bytes, and the
// number those bytes form in little-endian order.
struct Field
{
    int offset;
    int width;
    std::uint32_t value;
};

// Builds the number from the lowest byte up, so E0 07 gives 0x07E0, or 2016. The cast to an
// unsigned byte prevents sign extension; a signed 0xFF would otherwise set all the higher bits
// too.
std::uint32_t leAt(const QByteArray &b, int offset, int width)
{
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= std::uint32_t(std::uint8_t(b[offset + i])) << (8 * i);
    return v;
}

// The buffer starts as 0x5A bytes, so a reserved byte that WriteRecord skips shows up wherever a
// test expects zero. The round trip alone would miss it, since both passes start from the same
// filler.
template <typename T>
QByteArray bytesOf(const T &rec, Endian order = Endian::Little)
{
    QByteArray b(T::kWireSize, char(0x5A));
    WriteRecord(b.data(), rec, order);
    return b;
}

// Serialises, checks each field at its offset, and reads the bytes back to the same bytes.
template <typename T>
void expectLayout(const T &rec, const std::vector<Field> &fields)
{
    const QByteArray b = bytesOf(rec);
    for (const Field &f : fields)
        EXPECT_EQ(leAt(b, f.offset, f.width), f.value) << "offset " << f.offset;
    // Comparing bytes needs no equality operator on the record. A field that is written but not
    // read back keeps its default in the copy and makes the second serialisation differ.
    T back;
    ReadRecord(b.constData(), &back);
    EXPECT_EQ(bytesOf(back), b);
}

} // namespace

TEST(ExchangeRecords, SystemInfoHeaderOffsets)
{
    SYSTEMINFO_HEADER h;
    h.btAudioCount = 1;
    h.btCameraCount = 16;
    h.btSensorCount = 3;
    h.btAlarmCount = 4;
    h.dwVideoLossMask = 0x11223344;
    h.dwDeviceValue = 0x55667788;
    h.dwFirmwareVersion = 0x04030201;
    h.dwCameraMask = 0x0000FFFF;
    // The two rights combine to 0x500, which little-endian order stores as 00 05 00 00 from offset
    // 232; that puts the 05 in byte 233.
    h.dwUserRights = USER_PERMISSION_REMOTE_SEARCH | USER_PERMISSION_REMOTE_PTZ;
    h.dwDeviceType = 17;
    std::strcpy(h.astSensor[1].szName, "S");
    std::strcpy(h.astCamera[2].szTitle, "C");
    h.astCamera[2].btStatusValid = 1;
    h.astCamera[2].abtStatus[3] = 99;
    h.astCamera[2].btPTZ = 1;
    h.astCamera[2].btAudio = 2;
    std::strcpy(h.astAlarm[15].szName, "A");
    h.btPAL = 1;
    h.btAudioType = 3;
    h.btASampleType = 1;
    h.btAudioChannels = 1;
    h.btBitsPerSample = 16;
    h.wSamplesPerSec = 8000;
    h.dwAudioBufferSize = 0x01020304;

    // Sensors start at 240 with 37 bytes each, cameras at 832 with 79 each, and alarms at 2096
    // with 37 each. Sixteen entries link them: 240 + 16 * 37 = 832, 832 + 16 * 79 = 2096, and 2096
    // + 16 * 37 = 2688 for the audio settings. Camera 2 therefore begins at 990.
    const int cam2 = 832 + 2 * 79;
    expectLayout(h, {{0, 4, 0},           {208, 1, 1},          {209, 1, 16},         {210, 1, 3},
                     {211, 1, 4},         {212, 4, 0x11223344}, {216, 4, 0x55667788}, {220, 4, 0x04030201},
                     {224, 4, 0},         {228, 4, 0xFFFF},     {232, 4, 0x500},      {236, 4, 17},
                     {240 + 37 + 4, 1, 'S'}, {cam2, 1, 'C'},    {cam2 + 68, 1, 1},    {cam2 + 72, 1, 99},
                     {cam2 + 77, 1, 1},   {cam2 + 78, 1, 2},    {2096 + 15 * 37 + 4, 1, 'A'},
                     {2688, 1, 1},        {2689, 1, 0},         {2690, 1, 3},         {2691, 1, 1},
                     {2692, 1, 1},        {2693, 1, 16},        {2694, 2, 8000},      {2696, 4, 0x01020304}});
    // The rights byte the windows read: search in bit 0, PTZ in bit 2 of byte 233.
    EXPECT_EQ(std::uint8_t(bytesOf(h)[233]), 0x05);
}

// dwFrameKind decides how the bytes from offset 17 on are laid out, so it must be set before
// writing. The same offset means different things: 17 holds the play mode for video and the audio
// type for audio, and wDataOffset moves from 28 to 18.
TEST(ExchangeRecords, StreamFrameHeaderVideoAndAudioLayouts)
{
    STREAM_FRAME_HEADER v;
    v.dwEntrySize = 1052;
    v.dwFrameKind = FRAME_KIND_PLAY_VIDEO;
    v.dwSeconds = 0x5F000001;
    v.wMilliseconds = 999;
    v.btMarker = 1;
    v.btChannel = 7;
    v.btPlayMode = 6;
    v.btPlaySpeed = 5;
    v.btFlags = 1;
    v.wWidth = 704;
    v.wHeight = 480;
    v.dwDataSize = 1000;
    v.wDataOffset = 12;
    v.wFrameIndex = 3;
    v.btGopID = 254;
    v.btSequence = 9;
    v.btFirstFrame = 1;
    v.btVideoCodec = 2;
    v.btAudioType = 77;  // not part of the video layout: must not reach the bytes
    expectLayout(v, {{0, 4, 1052}, {4, 4, 11}, {8, 4, 0x5F000001}, {12, 2, 999}, {14, 1, 1}, {15, 1, 0},
                     {16, 1, 7},   {17, 1, 6},  {18, 1, 5},        {19, 1, 1},    {20, 2, 704}, {22, 2, 480},
                     {24, 4, 1000}, {28, 2, 12}, {30, 2, 3},       {32, 1, 254},  {33, 1, 9},   {34, 1, 1},
                     {35, 1, 2},   {36, 4, 0},  {40, 4, 0},        {44, 4, 0}});

    // The width set below would occupy offset 20 in a video header; here that place must hold the
    // channel count and sample bits instead.
    STREAM_FRAME_HEADER a;
    a.dwEntrySize = 372;
    a.dwFrameKind = FRAME_KIND_BACKUP_AUDIO;
    a.btChannel = 1;
    a.btAudioType = 6;
    a.wDataOffset = 4;
    a.btAudioChannels = 1;
    a.btBitsPerSample = 16;
    a.wSamplesPerSec = 8000;
    a.btASampleType = 1;
    a.wAudioBufferSize = 2048;
    a.wBlockCount = 2;
    a.wBlockSize = 160;
    a.wWidth = 704;  // not part of the audio layout
    expectLayout(a, {{4, 4, 22},  {16, 1, 1},   {17, 1, 6},   {18, 2, 4},   {20, 1, 1},  {21, 1, 16},
                     {22, 2, 8000}, {24, 1, 1}, {25, 1, 0},   {26, 2, 2048}, {28, 2, 2}, {30, 2, 160},
                     {32, 4, 0},  {36, 4, 0},   {40, 4, 0},   {44, 4, 0}});
}

TEST(ExchangeRecords, SmallRecords)
{
    // Only the mask is filled in; the 8 expected at offset 0 is the status kind the record starts
    // with, as 7, 9 and 10 are for its siblings. Mask 0x8001 has bits 0 and 15 set.
    MOTION_STATUS_HEADER m;
    m.dwChannelMask = 0x8001;
    expectLayout(m, {{0, 4, 8}, {4, 4, 0x8001}});
    EXPECT_EQ(SENSOR_STATUS_HEADER{}.dwStatusKind, 7u);
    EXPECT_EQ(VIDEOLOSS_STATUS_HEADER{}.dwStatusKind, 9u);
    EXPECT_EQ(ALARM_STATUS_HEADER{}.dwStatusKind, 10u);

    const TIMESTRUCT t{2016, 2, 29, 10, 5, 7};
    // Two bytes of year, one byte each for month to second, then three zero bytes make up the
    // 10-byte record.
    EXPECT_EQ(bytesOf(t), QByteArray::fromHex("E007021D0A0507000000"));

    // The year sits in the low 16 bits, the month above it and the day on top, which matches the
    // wire bytes read as a little-endian number. Packed values therefore do not sort by date.
    const CALENDAR_DATE d{2024, 12, 31};
    EXPECT_EQ(d.ToValue(), 2024u | 12u << 16 | 31u << 24);
    EXPECT_EQ(bytesOf(d), QByteArray::fromHex("E8070C1F"));
    EXPECT_EQ(CALENDAR_DATE::FromValue(d.ToValue()), d);

    // Minutes run fastest: (15 * 24 + 23) * 60 + 59 = 23039, the last of 16 * 24 * 60 = 23040
    // slots.
    EXPECT_EQ(RECORD_TABLE::Index(15, 23, 59), 23039);

    LOG_DATA l;
    l.abtFamily[39] = 5;
    std::strcpy(l.szUser, "admin");
    std::strcpy(l.szText, "Power on");
    l.wYear = 2020;
    l.btMonth = 1;
    l.btDay = 2;
    l.btHour = 3;
    l.btMinute = 4;
    l.btSecond = 5;
    // The same moment as the calendar fields, 2020-01-02 03:04:05, in seconds since 1970 UTC. It
    // lies at offset 370, which is not a multiple of 4, so the wire record has no alignment
    // padding before it.
    l.dwTime = 1577934245;
    expectLayout(l, {{39, 1, 5},   {40, 1, 'a'}, {104, 1, 'P'}, {360, 2, 2020}, {362, 1, 1}, {363, 1, 2},
                     {364, 1, 3},  {365, 1, 4},  {366, 1, 5},   {367, 2, 0},    {370, 4, 1577934245}});
}

// Only the bytes inside a multi-byte field swap: 2016 becomes 07 E0, while single-byte fields and
// the field order stay put. Reader and writer must be given the same order.
TEST(ExchangeRecords, BigEndianWritesTheSameFieldsReversed)
{
    TIMESTRUCT t{2016, 2, 29, 10, 5, 7};
    QByteArray be(TIMESTRUCT::kWireSize, 0);
    WriteRecord(be.data(), t, Endian::Big);
    EXPECT_EQ(be, QByteArray::fromHex("07E0021D0A0507000000"));
    TIMESTRUCT back;
    ReadRecord(be.constData(), &back, Endian::Big);
    EXPECT_EQ(back, t);

    STREAM_FRAME_HEADER v;
    v.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
    v.dwDataSize = 0x01020304;
    QByteArray b(48, 0);
    WriteRecord(b.data(), v, Endian::Big);
    EXPECT_EQ(b.mid(4, 4), QByteArray::fromHex("0000000A"));
    EXPECT_EQ(b.mid(24, 4), QByteArray::fromHex("01020304"));
}

TEST(ExchangeRecords, MetaTypesAreRegistered)
{
    // Lookup by name works only after registration, and a pointer type such as "const LOG_DATA*"
    // needs its own entry beside the value type. Qt relies on these entries to carry arguments
    // through queued connections.
    RegisterExchangeRecordMetaTypes();
    for (const char *name : {"SYSTEMINFO_HEADER", "const SYSTEMINFO_HEADER*", "STREAM_FRAME_HEADER",
                             "MOTION_STATUS_HEADER", "SENSOR_STATUS_HEADER", "ALARM_STATUS_HEADER",
                             "VIDEOLOSS_STATUS_HEADER", "TIMESTRUCT", "CALENDAR_DATE", "LOG_DATA",
                             "const LOG_DATA*", "DEVICEINFO", "GROUPINFO"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

// The field has 64 bytes and one is kept for the zero, so 63 are usable in UTF-8. After 62 letters
// a 2-byte character would need 64 and is dropped whole; after 61 it fits exactly.
TEST(DeviceRecords, TextFieldsKeepAZeroByteAndCutBetweenCharacters)
{
    struct Case
    {
        QString text;
        int keptBytes;
    };
    const Case cases[] = {{QString(63, 'n'), 63}, {QString(64, 'n'), 63}, {QString(), 0},
                          {QString(62, 'n') + QChar(0xE9), 62},    // a 2-byte character that does not fit
                          {QString(61, 'n') + QChar(0xE9), 63},
                          {QString(61, 'n') + QChar(0x20AC), 61},  // nor a 3-byte one
                          {QString(60, 'n') + QChar(0x20AC), 63}}; // exactly full
    for (const Case &c : cases) {
        DEVICEINFO d;
        // Filling the field first proves that Set writes the zero byte itself.
        std::memset(d.szDeviceName, 'x', sizeof d.szDeviceName);
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, c.text);
        EXPECT_EQ(int(std::strlen(d.szDeviceName)), c.keptBytes);
        EXPECT_EQ(d.szDeviceName[63], 0);
    }
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(TextField::Get(full, 4), "abcd");   // an unterminated field is never read past its end
}

TEST(DeviceRecords, ModelByteAndZeroStart)
{
    DEVICEINFO d;
    EXPECT_EQ(d.pNetworkHandle, nullptr);
    EXPECT_EQ(d.stSystemInfo.dwUserRights, 0u);
    // One byte carries the model type, the event view flag and the dual-stream mode, so each
    // accessor must mask out the other parts: 4 and 2 come back unchanged with the flag set.
    d.btModel = 4 | DeviceInfoBits::kEventView | (2 << DeviceInfoBits::kDualStreamShift);
    EXPECT_EQ(DeviceModelType(d), 4);
    EXPECT_EQ(DeviceDualStreamMode(d), 2);
    GROUPINFO g;
    // Index 1023 shows that zero initialisation reaches that far into the id array, not just its
    // first element.
    EXPECT_EQ(g.awDeviceID[1023], 0);
}
