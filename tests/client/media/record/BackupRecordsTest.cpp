/*
 * Checks the byte layout of the backup records without any file: values are written to a buffer,
 * single fields are picked out at fixed offsets, and the buffer is read back. Testing raw bytes as
 * well as the round trip catches a write and read that agree with each other on a wrong layout.
 */
#include "client/media/record/BackupFileTrailer.h"
#include "client/media/record/BackupFrameHeader.h"
#include "client/media/record/BackupIndexTrailer.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

TEST(BackupRecords, FrameHeaderPacksItsBitFields)
{
    // The second case fills each packed field to its largest tested value, so a field spilling
    // into its neighbour would show.
    struct Case { quint8 channel; quint32 length; quint8 gop; quint16 ms; quint32 ref; };
    const Case cases[] = {{0, 0, 0, 0, 0}, {63, 0xFFFFFF, 255, 999, 0x3FFFFF}, {17, 12345, 3, 500, 4711}};
    for (const Case &c : cases) {
        BACKUP_FRAME_HEADER h;
        h.marker = 0xABBA;
        h.channel = c.channel;
        h.flags = 0x51;
        h.length = c.length;
        h.gopPosition = c.gop;
        h.width = 1920;
        h.height = 1080;
        h.seconds = 0x12345678;
        h.milliseconds = c.ms;
        h.indexRef = c.ref;
        h.previousOffset = 72;
        char b[24];
        h.write(b);
        EXPECT_EQ(qFromLittleEndian<quint32>(b + 4), c.length | quint32(c.gop) << 24);
        // Milliseconds take the low ten bits (999 fits below 1024) and the reference the 22 above:
        // 500 and 4711 give 500 + 4711 * 1024 = 4824564.
        EXPECT_EQ(qFromLittleEndian<quint32>(b + 16), c.ms | c.ref << 10);
        const BACKUP_FRAME_HEADER r = BACKUP_FRAME_HEADER::read(b);
        EXPECT_EQ(r.channel, c.channel);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.gopPosition, c.gop);
        EXPECT_EQ(r.milliseconds, c.ms);
        EXPECT_EQ(r.indexRef, c.ref);
        EXPECT_EQ(r.seconds, 0x12345678u);
        EXPECT_EQ(r.previousOffset, 72u);
        // The coding is the low four bits of the flags: 0x51 gives 1.
        EXPECT_EQ(r.coding(), 1);
    }
}

TEST(BackupRecords, TrailerRefusesTextsLongerThanTheirFields)
{
    BACKUP_FILE_TRAILER t;
    t.indexName = QString(31, QLatin1Char('i'));
    // 14 + 245 = 259 characters, the longest path that still fits with its terminator.
    t.ownPath = QStringLiteral("/media/backup/") + QString(245, QChar(0x00E9));
    t.channelMask = (quint64(1) << 63) | 1;
    t.audio[5].sampleRate = 8000;
    t.firstSeconds = t.lastSeconds = 1;
    t.endOffset = 5000;
    std::vector<char> b(BACKUP_FILE_TRAILER::Size);
    ASSERT_TRUE(t.textsFit());
    ASSERT_TRUE(t.write(b.data()));
    const BACKUP_FILE_TRAILER r = BACKUP_FILE_TRAILER::read(b.data());
    EXPECT_EQ(r.ownPath, t.ownPath);
    EXPECT_EQ(r.indexName, t.indexName);
    EXPECT_EQ(r.channelMask, t.channelMask);
    // The upper half of the channel mask, where channel 63 is bit 31.
    EXPECT_EQ(qFromLittleEndian<quint32>(b.data() + 1740), 0x80000000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(b.data() + 1744 + 5 * 16 + 8), 8000u);
    EXPECT_TRUE(r.isValid());

    t.ownPath += QLatin1Char('x'); // 260 characters leave no room for the terminator
    EXPECT_FALSE(t.textsFit());
    EXPECT_FALSE(t.write(b.data()));
    // Back to a path that fits, so that only the 32-character index name can cause the next
    // refusal.
    t.ownPath.chop(1);
    t.indexName += QLatin1Char('i');
    EXPECT_FALSE(t.write(b.data()));
}

