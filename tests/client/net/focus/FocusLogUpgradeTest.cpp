// The Focus device log request and page parse, and the firmware check, transfer and progress stages, read back
// byte by byte from the protocol tables.
#include "client/net/focus/FocusDeviceLog.h"
#include "client/net/focus/FocusLogText.h"
#include "client/net/focus/FocusUpgrade.h"
#include "tests/client/net/focus/FocusTestPackets.h"

#include <gtest/gtest.h>

using namespace FocusTestPackets;

namespace {

// Shifts the bytes in from the high end, so the byte at the given offset becomes the most
// significant. The quint8 cast matters: a plain char above 0x7F could be sign-extended, and the or
// would then overwrite the higher bytes with ones.
quint64 be64(const QByteArray& b, int at)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

// Reuses be64 by appending four zero bytes and shifting them out again: 00 00 07 20 becomes
// 0x0000072000000000, then 0x720, which is 1824. Four bytes must exist from the offset on, because
// be64 indexes eight without checking.
quint32 be32at(const QByteArray& b, int at) { return quint32(be64(b.mid(at, 4) + QByteArray(4, '\0'), 0) >> 32); }

TIMESTRUCT at(int y, int mo, int d, int h, int mi, int s)
{
    TIMESTRUCT t;
    t.wYear = quint16(y);
    t.btMonth = quint8(mo);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    t.btSecond = quint8(s);
    return t;
}

// One log entry as a test wants it sent. Date and time are decimal digits packed into a number, so
// 20240307 and 134521 stand for 2024-03-07 13:45:21. The tests fill the fields by position, so
// their order must stay as it is.
struct Entry {
    quint64 position;
    QByteArray user;
    quint32 kind, code;
    qint32 p2 = 0, p3 = 0, p6 = 0;
    QByteArray detail;
    quint32 date = 20240307, time = 134521;
};

// Writes the entry in wire order. The 64-bit position goes out as two words, high word first, and
// a single zero byte closes the entry after the time.
QByteArray entryBytes(const Entry& e)
{
    QByteArray b;
    be32(b, quint32(e.position >> 32));
    be32(b, quint32(e.position));
    b += text(e.user);
    be32(b, e.kind);
    be32(b, e.code);
    // The six words get the distinct values 0x100 to 0x105, so a parser reading at a wrong offset
    // gives a wrong number instead of a lucky match.
    for (int i = 0; i < 6; ++i) // 16, 20, 24 (u64), 32, 36
        be32(b, quint32(0x100 + i));
    be32(b, 0);                 // p1
    be32(b, quint32(e.p2));
    be32(b, quint32(e.p3));
    be32(b, 0);
    be32(b, 0);
    be32(b, quint32(e.p6));
    b += text(e.detail);
    be32(b, e.date);
    be32(b, e.time);
    b.append('\0');
    return b;
}

// The count is written as given and not taken from the list, which lets a test announce more
// entries than the page holds.
QByteArray pageBytes(quint32 result, quint32 flag, quint32 count, const QList<Entry>& entries)
{
    QByteArray b;
    be32(b, result);
    be32(b, flag);
    be32(b, count);
    for (const Entry& e : entries)
        b += entryBytes(e);
    return b;
}

}

TEST(FocusDeviceLog, RequestPayload)
{
    const QByteArray first = FocusDeviceLog::request(0, at(2024, 3, 7, 13, 45, 21), at(2024, 3, 8, 0, 0, 0), 0b101);
    // The payload is 66 fixed bytes plus one byte for each bit set in the mask. Here 0b101 has
    // two, giving 68, or 0x44 in the header; 0x7F below has seven.
    ASSERT_EQ(first.size(), 12 + 68);
    EXPECT_EQ(first.first(12).toHex(), "0af00002" "00000001" "00000044");
    EXPECT_EQ(be64(first, 12), 0u);
    // A request from position 0 carries 1824, while the later one, which continues from a
    // position, carries 1825.
    EXPECT_EQ(be32at(first, 20), 1824u);
    // Times travel as decimal digits down to the millisecond: 2024, 03, 07, 13, 45, 21 and 000.
    EXPECT_EQ(be64(first, 24), 20240307134521000ull);
    EXPECT_EQ(be64(first, 32), 20240308000000000ull);
    EXPECT_EQ(be32at(first, 40), 2u);
    // The mask 0b101 becomes a list of channel indexes, 00 and 02, with its length in the word
    // before it.
    EXPECT_EQ(first.mid(44, 2).toHex(), "0002");
    EXPECT_EQ(first.mid(46, 30), QByteArray(30, '\0'));
    EXPECT_EQ(be32at(first, 76), 100u);

    // Eight different position bytes reveal a swapped half or a reversed order, which position 0
    // could not.
    const QByteArray next = FocusDeviceLog::request(0x0102030405060708ull, {}, {}, 0x7F);
    EXPECT_EQ(next.size(), 12 + 66 + 7);
    EXPECT_EQ(be64(next, 12), 0x0102030405060708ull);
    EXPECT_EQ(be32at(next, 20), 1825u);
    EXPECT_EQ(next.mid(44, 7).toHex(), "00010203040506");
}

TEST(FocusDeviceLog, EntriesAndTheirTexts)
{
    // Longer than the 63 characters that szUser keeps, to show that the name is cut.
    const QByteArray longUser(70, 'u');
    const QByteArray payload = pageBytes(1, 0, 3,
        {{7, "admin", 1, 9, 0, 0, 0b101},
         {8, longUser, 4, 1, 0, 0, -2, "10.1.2.3"},
         {9, "", 2, 4, 0, 0, 90, {}, 20231231, 235958}});
    const FocusDeviceLog::Page page = FocusDeviceLog::parse(payload, 4, 4);
    ASSERT_TRUE(page.ok);
    EXPECT_FALSE(page.last);
    ASSERT_EQ(page.entries.size(), 3u);
    EXPECT_EQ(page.lastPosition, 9u);
    const LOG_DATA& a = page.entries[0];
    EXPECT_STREQ(a.szText, "End Backup:CH 1,3");
    EXPECT_STREQ(a.szUser, "admin");
    EXPECT_EQ(a.wYear, 2024);
    EXPECT_EQ(a.btMonth, 3);
    EXPECT_EQ(a.btDay, 7);
    EXPECT_EQ(a.btHour, 13);
    EXPECT_EQ(a.btMinute, 45);
    EXPECT_EQ(a.btSecond, 21);
    quint64 position = 0;
    quint32 kind = 0, w16 = 0;
    // The raw fields lie in abtFamily in host byte order, with the position at 0, the kind at 8
    // and the first filler word at 16. Copying them out avoids reading a byte array through a
    // wider pointer.
    std::memcpy(&position, a.abtFamily, 8);
    std::memcpy(&kind, a.abtFamily + 8, 4);
    std::memcpy(&w16, a.abtFamily + 16, 4);
    EXPECT_EQ(position, 7u);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(w16, 0x100u);
    EXPECT_STREQ(page.entries[1].szText, "Connected from (10.1.2.3) : invalid password");
    EXPECT_EQ(QByteArray(page.entries[1].szUser), longUser.first(63));
    // The percent sign stays doubled in the stored text.
    EXPECT_STREQ(page.entries[2].szText, "HDD usage reached 90 %%");
    EXPECT_EQ(page.entries[2].btSecond, 58);

    // Conditions of the tables, and kinds or codes without a text.
    const struct {
        // p6 changes meaning with the code: 0b10 is a mask naming CH 2, but for motion a 3 is an
        // index naming CH 4. In the first row bit 4 lies beyond both limits given to make, so
        // sensors 1 and 2 remain. An empty text marks a combination that has no wording.
        quint32 kind, code;
        qint32 p2, p3, p6;
        const char* text;
    } cases[] = {
        {2, 1, 0, 0, 0b10011, "Sensor alarm : Sensor 1,2"}, {2, 1, 1, 0, 0b1, "Sensor alarm end: Sensor 1"},
        {2, 3, 1, 0, 0b10, "Video recovered :CH 2"},        {2, 2, 0, 0, 3, "Motion detected : CH 4"},
        {2, 5, 1, 1, 0, "Camera cover is closed"},          {2, 6, 0, 1, 0, ""},
        {3, 6, 0, 0, 1, "HDD option changed : Stop recording"}, {4, 8, 0, 0, 0, "Net: HDD option changed : Overwrite"},
        {1, 21, 0, 0, 0, "Startup wizard"},                 {1, 22, 0, 0, 0, ""},
        {4, 1, 0, 0, 5, ""},                                {5, 1, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        FocusLogText::Fields f;
        f.kind = c.kind;
        f.code = c.code;
        f.p2 = c.p2;
        f.p3 = c.p3;
        f.p6 = c.p6;
        EXPECT_EQ(FocusLogText::make(f, 4, 2), QByteArray(c.text)) << c.kind << "/" << c.code;
    }
}

TEST(FocusDeviceLog, CountsAndLengthsAreBoundedByThePayload)
{
    const Entry e {1, "admin", 1, 1};
    // The top bit of the flag word marks the last page; the page above with flag 0 was not the
    // last.
    const QByteArray whole = pageBytes(1, 0x80000000, 1000000, {e, e});
    const FocusDeviceLog::Page page = FocusDeviceLog::parse(whole, 4, 4);
    EXPECT_TRUE(page.last);
    EXPECT_EQ(page.entries.size(), 2u) << "a count beyond the payload";
    // A detail length past the end stops the page before that entry.
    QByteArray cut = pageBytes(1, 0, 2, {e, e});
    // This removes the closing zero byte of the second entry, and an entry short of even that byte
    // is not returned.
    cut.chop(1);
    EXPECT_EQ(FocusDeviceLog::parse(cut, 4, 4).entries.size(), 1u);
    // Eleven bytes are one too few for the three words that open a page.
    EXPECT_FALSE(FocusDeviceLog::parse(QByteArray(11, '\0'), 4, 4).ok);
}

TEST(FocusUpgrade, FileCheckAndTransferPacket)
{
    // The check looks at the end of the file: the family is the second byte from the end and the
    // channel count the fifth. A size below 5 would put the index before the start.
    auto file = [](quint8 family, quint8 channels, int size = 64) {
        QByteArray f(size, 'x');
        f[size - 2] = char(family);
        f[size - 5] = char(channels);
        return f;
    };
    for (quint8 family : {0x1F, 0x22, 0x25, 0xAA, 0xAB, 0xAC, 0xAD})
        EXPECT_EQ(FocusUpgrade::check(file(family, 4), 4), 0) << int(family);
    EXPECT_EQ(FocusUpgrade::check(file(0x26, 4), 4), 106);
    // The family is accepted here, so 105 comes from the channel count alone, 8 in the file
    // against 16 asked for.
    EXPECT_EQ(FocusUpgrade::check(file(0x25, 8), 16), 105);
    EXPECT_EQ(FocusUpgrade::check(QByteArray::fromHex("00250000"), 4), 106) << "shorter than the check reads";
    // Five bytes are the shortest file that passes, its channel byte being the very first.
    EXPECT_EQ(FocusUpgrade::check(file(0x25, 4, 5), 4), 0);

    EXPECT_EQ(FocusUpgrade::fileName("/tmp/a/fw.bin"), "fw.bin");
    EXPECT_EQ(FocusUpgrade::fileName("C:\\fw\\x.bin"), "x.bin");
    const QByteArray f = file(0x25, 4, 10);
    const QByteArray packet = FocusUpgrade::transfer("fw.bin", f);
    EXPECT_EQ(packet.first(12).toHex(), "0a070008" "00000001" "00000017"); // 6 + 10 + 7
    EXPECT_EQ(packet.mid(12, 2).toHex(), "0007");
    // The length 7 takes in the terminating zero of the literal, which is sent as part of the
    // name.
    EXPECT_EQ(packet.mid(14, 7), QByteArray("fw.bin", 7));
    EXPECT_EQ(packet.mid(21, 4).toHex(), "0000000a");
    EXPECT_EQ(packet.mid(25), f);
}

TEST(FocusUpgrade, ProgressWords)
{
    // The first word 1 reports 5, the second 6, and the close then reports 8. A 7 in first place
    // reports nothing but uses up that stage, so the 1 after it gives 6. After an error word,
    // neither further words nor the close add a status.
    const struct {
        QList<quint32> words;
        bool close;
        QList<int> statuses;
    } runs[] = {
        {{1, 1}, true, {5, 6, 8}},
        {{0xF00C0004, 1}, false, {103}},       // an error word ends the run
        {{0xF00C0004, 1, 1}, true, {103}},
        {{1, 0xF00C0001}, true, {5, 100}},
        {{7, 1}, true, {6, 8}},                // any other word still moves the stage
        {{1}, true, {5}},                      // a close before the writing ended reports nothing
    };
    for (const auto& run : runs) {
        // A new object for each run, so that no stage reached by the previous row carries over.
        FocusUpgrade u;
        u.start();
        QList<int> got;
        for (quint32 w : run.words)
            if (auto s = u.onWord(w))
                got.append(*s);
        if (run.close)
            if (auto s = u.onClose())
                got.append(*s);
        EXPECT_EQ(got, run.statuses) << run.words.size();
    }
}
