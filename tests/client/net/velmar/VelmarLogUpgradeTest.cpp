// The device log and the firmware package of the Velmar client, read back by the offsets of the frame tables.
#include "client/net/velmar/PrtcHeader.h"
#include "client/net/velmar/PrtcRequestBuilder.h"
#include "client/net/velmar/VelmarDeviceLog.h"
#include "client/net/velmar/VelmarFirmware.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Reads four bytes straight from the buffer with no length check, so a test has to know the frame
// is long enough first; the request test asserts 36 bytes before it reads offset 20.
quint32 le32(const QByteArray& f, int at) { return qFromLittleEndian<quint32>(f.constData() + at); }

// Expected times are counted in UTC, so the results do not depend on the time zone of the machine
// running the tests.
quint32 utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return quint32(QDateTime(QDate(y, m, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
}

// Minute and second are left as TIMESTRUCT initialises them; the log request is counted in whole
// days, so the tests vary the hour at most.
TIMESTRUCT at(int y, int m, int d, int h = 0)
{
    TIMESTRUCT t;
    t.wYear = quint16(y);
    t.btMonth = quint8(m);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    return t;
}

// One log entry before encoding. On the wire it takes 32 bytes: second at 0, kind at 4, channel at
// 6, the four value bytes from 12 and the user index at 16.
struct RawEntry {
    quint32 second;
    quint16 kind;
    quint8 channel = 0;
    quint8 value[4] = {};
    quint32 user = 0;
};

QByteArray entries(const std::vector<RawEntry>& list)
{
    QByteArray out;
    for (const RawEntry& e : list) {
        // Starting from 32 zero bytes keeps the entry size fixed and gives the positions that are
        // not written below, 7 to 11 and 20 to 31, a defined value.
        QByteArray b(32, '\0');
        qToLittleEndian(e.second, b.data());
        qToLittleEndian(e.kind, b.data() + 4);
        // The channel is counted from zero here, while the log text counts from one: channel 2 is
        // printed as Ch3.
        b[6] = char(e.channel);
        for (int i = 0; i < 4; ++i)
            b[12 + i] = char(e.value[i]);
        qToLittleEndian(e.user, b.data() + 16);
        out += b;
    }
    return out;
}

// Builds the header of a reply page, type 40. The parameter is 1 on the last page of the range
// that was asked for, and the entry count sits at offset 12.
PrtcHeader page(quint32 count, bool last)
{
    PrtcHeader h(40);
    h.setParameter(last ? 1 : 0);
    h.setU32(12, count);
    return h;
}

QByteArray user(int index) { return "user" + QByteArray::number(index); }

}

// The first frame is decoded byte by byte, then the mask function is checked by itself. The mask
// has 64 bits, split over offsets 16 and 20, and kind k takes bit k - 1. The emergency kinds 22
// and 23 are therefore bits 21 and 22, together 0x600000.
TEST(VelmarDeviceLog, RequestCarriesDayCountFirstDayAndKindMask)
{
    PrtcRequestBuilder requests;
    VelmarDeviceLog log(requests);
    // From 17:00 to 09:00 two days later is just 40 hours, but the request covers calendar days:
    // 3, 4 and 5 March make 3, and the start goes back to midnight.
    TIMESTRUCT from = at(2024, 3, 3, 17), to = at(2024, 3, 5, 9);
    const QByteArray f = log.start(from, to, 2);
    ASSERT_EQ(f.size(), 36);
    EXPECT_EQ(qFromLittleEndian<quint16>(f.constData() + 4), 39);
    EXPECT_EQ(quint8(f[7]), 3);
    EXPECT_EQ(le32(f, 12), utc(2024, 3, 3));
    EXPECT_EQ(le32(f, 16), 0x60000Fu) << "event kinds and the two emergency kinds";
    // The upper half of the mask, for kinds 33 and up, is empty because filter 2 selects kinds 1
    // to 4.
    EXPECT_EQ(le32(f, 20), 0u);

    // Each filter bit against the groups of the kind table; the emergency kinds are always asked for.
    EXPECT_EQ(VelmarDeviceLog::kindMask(0), 0x600000u);
    // The four filter bits together cover the 41 known kinds, hence 41 one-bits.
    EXPECT_EQ(VelmarDeviceLog::kindMask(15), 0x1FFFFFFFFFFull);
    // Bits 18 to 22: the network kinds 19 to 21 and the two emergency kinds.
    EXPECT_EQ(VelmarDeviceLog::kindMask(8), 0x7C0000u);
    // This group is not contiguous: kinds 5 to 18, then 30 (reboot) and 41 (email), plus the
    // emergency kinds.
    EXPECT_EQ(VelmarDeviceLog::kindMask(1), 0x1002063FFF0ull);
    // Kinds 24 to 40 without 30, which belongs to filter 1; the missing bit 29 turns an F into the
    // D.
    EXPECT_EQ(VelmarDeviceLog::kindMask(4), 0xFFDFE00000ull);
}

// The day count is a single byte, so one request reaches at most 255 days. 300 days become 255 and
// 45, and the second request is handed out by onPage when the first part's last page arrives.
TEST(VelmarDeviceLog, LongRangesAreAskedInPiecesAndOnlyTheLastEnds)
{
    PrtcRequestBuilder requests;
    VelmarDeviceLog log(requests);
    const QByteArray first = log.start(at(2023, 1, 1), at(2023, 10, 27), 15); // 300 days
    EXPECT_EQ(quint8(first[7]), 255);
    const auto users = [](int i) { return user(i); };

    // A page without the last mark asks for nothing, since more pages of the same part are still
    // to come.
    VelmarDeviceLog::Page p = log.onPage(page(0, false), {}, users);
    EXPECT_FALSE(p.end);
    EXPECT_TRUE(p.next.isEmpty());
    p = log.onPage(page(0, true), {}, users);
    EXPECT_FALSE(p.end) << "the first part's last page is not the end of the list";
    ASSERT_FALSE(p.next.isEmpty());
    EXPECT_EQ(quint8(p.next[7]), 45);
    // The second part starts exactly 255 days after the first, so no day is asked twice or left
    // out.
    EXPECT_EQ(le32(p.next, 12), utc(2023, 1, 1) + 255u * 86400u);
    p = log.onPage(page(0, true), {}, users);
    EXPECT_TRUE(p.end);
    EXPECT_TRUE(p.next.isEmpty());

    EXPECT_TRUE(log.start(at(2023, 2, 1), at(2023, 1, 1), 15).isEmpty()) << "a range ending before it starts";
}

TEST(VelmarDeviceLog, TextOfEveryKind)
{
    const char* expected[] = {
        "Motion Ch3", "Sensor Ch3", "Video Loss Ch3", "Video Loss recover Ch3", "Power on", "Power off",
        "Login( user2 )", "Logout( user2 )", "Setup open", "Setup close", "Backup start", "Backup end", "Error HDD",
        "HDD full", "HDD format", "HDD recover", "Firmware upgrade 192.168.0.10", "Error RTC",
        "Network Login( user2 ) 192.168.0.10", "Network Disconnect( user2 ) 192.168.0.10", "Network Setup Change",
        "Emergency start", "Emergency end", "Setup change record info", "Setup change motion info",
        "Setup change user info", "Setup change schedule info", "Setup change HDD info", "Setup changed",
        "System reboot", "Change time", "Initionalize", "Change PTZ info", "Change network info",
        "Change sequence info", "Change spot info", "Load from USB", "Save to USB", "Change network stream info",
        "Change resolution", "Change Email Info"};
    std::vector<RawEntry> raw;
    // Times fall as the kind rises, so sorting newest first leaves kind k at index k - 1, where
    // the expected text stands. The value bytes serve as an address in the kinds that print one.
    for (quint16 k = 1; k <= 41; ++k)
        raw.push_back({1000u - k, k, 2, {192, 168, 0, 10}, 2});
    // The smallest time puts the unknown kind last, at index 41.
    raw.push_back({1, 42, 0, {}, 0});
    const std::vector<LOG_DATA> out =
        VelmarDeviceLog::parseEntries(42, entries(raw), [](int i) { return user(i); });
    ASSERT_EQ(out.size(), 42u);
    for (int k = 0; k < 41; ++k)
        EXPECT_STREQ(out[size_t(k)].szText, expected[k]) << "kind " << k + 1;
    EXPECT_STREQ(out[41].szText, "") << "unknown kind";
    // The entry carries user index 2, yet a motion event leaves the user field empty.
    EXPECT_STREQ(out[0].szUser, "");
    EXPECT_EQ(qFromLittleEndian<quint32>(out[0].abtFamily + 36), 2u);

    // The address is printed from the lowest byte up, so 0x04030201 reads 1.2.3.4.
    EXPECT_EQ(VelmarDeviceLog::entryText(17, 0, 0x04030201, {}), "Firmware upgrade 1.2.3.4");
}

TEST(VelmarDeviceLog, PageIsNewestFirstCutToItsPayloadAndBoundsTheUserIndex)
{
    // The entries arrive unsorted, with two at second 300 to show a stable sort. The callback
    // would happily return "user16" for the last one, so its empty name proves that the index is
    // checked before the callback is used.
    const QByteArray payload = entries({{utc(2024, 3, 7, 13, 45, 21), 5}, {300, 6}, {200, 9}, {300, 10}, {100, 7, 0, {}, 16}});
    const std::vector<LOG_DATA> out =
        VelmarDeviceLog::parseEntries(5, payload, [](int i) { return user(i); });
    ASSERT_EQ(out.size(), 5u);
    std::vector<quint32> times;
    for (const LOG_DATA& e : out)
        times.push_back(e.dwTime);
    EXPECT_EQ(times, (std::vector<quint32> {utc(2024, 3, 7, 13, 45, 21), 300, 300, 200, 100}));
    EXPECT_STREQ(out[1].szText, "Power off") << "equal times keep their arrival order";
    EXPECT_STREQ(out[2].szText, "Setup close");
    // The calendar fields are split from the second count in UTC, matching how the entry's time
    // was made.
    EXPECT_EQ(out[0].wYear, 2024);
    EXPECT_EQ(out[0].btMonth, 3);
    EXPECT_EQ(out[0].btDay, 7);
    EXPECT_EQ(out[0].btHour, 13);
    EXPECT_EQ(out[0].btMinute, 45);
    EXPECT_EQ(out[0].btSecond, 21);
    EXPECT_STREQ(out[4].szText, "Login(  )") << "user index 16 names nobody";

    // A count the payload cannot hold is cut to the entries present.
    EXPECT_EQ(VelmarDeviceLog::parseEntries(1000, payload.first(32 * 2 + 31), {}).size(), 2u);
}

namespace {

// A package with one model entry per given code, each holding the given parts; the part data follows the table.
QByteArray package(const std::vector<std::pair<quint32, std::vector<VelmarFirmware::Part>>>& models, int fileSize)
{
    // The layout is 4 magic bytes, a version at 4, and from offset 12 sixteen model entries of 196
    // bytes: a code and room for 16 parts of 12 bytes. Part data starts at 12 + 196 * 16 = 3148,
    // so fileSize must be at least that.
    QByteArray f(fileSize, '\0');
    f[0] = 0x01;
    f[1] = 's';
    f[2] = 'p';
    f[3] = 'u';
    qToLittleEndian<quint32>(0xA1B2C3D4, f.data() + 4);
    for (size_t m = 0; m < models.size(); ++m) {
        char* entry = f.data() + 12 + 196 * m;
        qToLittleEndian(models[m].first, entry);
        for (size_t p = 0; p < models[m].second.size(); ++p) {
            const VelmarFirmware::Part& part = models[m].second[p];
            // Part p has its kind, offset and size at 4, 8 and 12 bytes into the entry, plus 12 *
            // p; part 1 thus begins at 16.
            qToLittleEndian(part.kind, entry + 4 + 12 * p);
            qToLittleEndian(part.offset, entry + 8 + 12 * p);
            qToLittleEndian(part.size, entry + 12 + 12 * p);
        }
    }
    // The filler changes from byte to byte and repeats every 256, so data taken a few bytes off
    // does not compare equal.
    for (int i = 12 + 196 * 16; i < fileSize; ++i)
        f[i] = char(i * 7);
    return f;
}

}

// The camera count picks the model code, the code picks the table entry, and that entry's parts
// decide both the sizes in the info frame and the blocks sent.
TEST(VelmarFirmware, ModelEntryByCameraCountDecidesHeaderAndBlocks)
{
    EXPECT_EQ(VelmarFirmware::modelCode(4), 1u);
    EXPECT_EQ(VelmarFirmware::modelCode(8), 2u);
    EXPECT_EQ(VelmarFirmware::modelCode(16), 3u);
    EXPECT_EQ(VelmarFirmware::modelCode(9), 0u);

    const int data = 12 + 196 * 16;
    // The entry for 8 cameras lists kind 2 twice. Its kind 4 part ends on the file's last byte,
    // which is still accepted.
    const QByteArray file = package({{1, {{1, data, 100}}},
                                     {2, {{2, data, 40000}, {4, data + 40000, 10}, {2, data, 5}}}},
                                    data + 40010);
    auto eight = VelmarFirmware::parse(file, 8);
    ASSERT_TRUE(eight);
    PrtcRequestBuilder requests;
    const QByteArray info = eight->infoFrame(requests);
    ASSERT_EQ(info.size(), 56);
    EXPECT_EQ(qFromLittleEndian<quint16>(info.constData() + 4), 26);
    // The version is copied from the file's offset 4. The sizes follow it, with kind k at 32 + 4 *
    // k: kind 2 at 40, kind 4 at 48.
    EXPECT_EQ(le32(info, 32), 0xA1B2C3D4u);
    EXPECT_EQ(le32(info, 36), 0u);
    EXPECT_EQ(le32(info, 40), 5u) << "a later part of the same kind replaces the size";
    EXPECT_EQ(le32(info, 44), 0u);
    EXPECT_EQ(le32(info, 48), 10u);

    std::vector<std::pair<int, int>> blocks; // kind, size
    QByteArray sent;
    const QList<QByteArray> frames = eight->dataFrames(requests);
    for (const QByteArray& f : frames) {
        // Type 28 frames carry data: the kind in byte 7, the length at 8 and the bytes from 32.
        // Other types are passed over here.
        if (qFromLittleEndian<quint16>(f.constData() + 4) == 28) {
            blocks.emplace_back(quint8(f[7]), int(le32(f, 8)));
            sent += f.mid(32, le32(f, 8));
        }
    }
    // 40000 bytes split into 16384 + 16384 + 7232. Both kind 2 parts are sent, in table order,
    // although the info frame holds just the later size.
    EXPECT_EQ(blocks, (std::vector<std::pair<int, int>> {{2, 16384}, {2, 16384}, {2, 7232}, {4, 10}, {2, 5}}));
    EXPECT_EQ(sent.first(40000), file.mid(data, 40000));
    EXPECT_EQ(qFromLittleEndian<quint16>(frames.last().constData() + 4), 29);

    // No entry for 16 cameras: zero sizes and only the end frame.
    auto sixteen = VelmarFirmware::parse(file, 16);
    // A missing model entry does not make parsing fail; it yields a package with nothing to send.
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(le32(sixteen->infoFrame(requests), 40), 0u);
    EXPECT_EQ(sixteen->dataFrames(requests).size(), 1);
}

TEST(VelmarFirmware, ForeignOrShortFilesAreRefused)
{
    const int data = 12 + 196 * 16;
    QByteArray reversed = package({{1, {{1, data, 10}}}}, data + 10);
    // The same four magic characters, but with the 0x01 moved from the front to the end.
    reversed.replace(0, 4, QByteArray::fromHex("73707501"));
    EXPECT_FALSE(VelmarFirmware::parse(reversed, 4));
    EXPECT_FALSE(VelmarFirmware::parse(QByteArray::fromHex("0173"), 4));
    // A part reaching past the end of the file is refused before anything is sent.
    EXPECT_FALSE(VelmarFirmware::parse(package({{1, {{1, data, 11}}}}, data + 10), 4));
    // The oversized part belongs to model code 1, and 8 cameras look up code 2, so its bounds are
    // not examined.
    EXPECT_TRUE(VelmarFirmware::parse(package({{1, {{1, data, 11}}}}, data + 10), 8)) << "only the matching entry counts";
}
