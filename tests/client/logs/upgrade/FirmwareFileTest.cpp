// Firmware file recognition on files made here, and the proof that only a few bytes of a file are read.
#include "client/logs/upgrade/FirmwareFile.h"
#include "tests/tools/WatchedFifo.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A tail-tagged image: version 1,2,3,4, the channel byte at size - 5 and the tag at size - 2.
QByteArray TailFile(int size, quint8 tag, qint8 channels)
{
    QByteArray f(size, '\x5a');
    for (int i = 0; i < 4 && i < size; ++i)
        f[i] = char(i + 1);
    // Written after the version bytes, so that in a short file the channel byte and the tag win
    // where they overlap. The size must be at least 5, since a smaller one makes this index
    // negative.
    f[size - 5] = char(channels);
    f[size - 2] = char(tag);
    return f;
}

// A head-tagged image: version 9,8,7,6 and the given channel kinds in the first entries.
QByteArray HeadFile(int size, const QList<quint32> &kinds)
{
    QByteArray f(size, '\0');
    f.replace(0, 8, QByteArray::fromHex("0173707509080706"));
    for (int k = 0; k < kinds.size(); ++k) {
        const int at = 12 + 196 * k;
        // Entries start at offset 12 and stand 196 bytes apart, each opening with a 4-byte
        // little-endian kind. One that would cross the end is dropped: in a 116-byte file entry 0
        // has its kind in bytes 12 to 15, while entry 1 would begin at 208.
        if (at + 4 <= size)
            qToLittleEndian(kinds[k], f.data() + at);
    }
    return f;
}

FirmwareInfo Recognise(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return FirmwareFile::Recognise(buffer);
}

// Counts what is read from a file.
class CountingFile : public QFile
{
public:
    using QFile::QFile;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = QFile::readData(data, maxSize);
        // A failed read returns -1, which must not lower the total.
        bytesRead += qMax<qint64>(n, 0);
        return n;
    }
};

} // namespace

TEST(FirmwareFile, RecognisesBothLayouts)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        // 0 stands for a file that is not recognised; version and channels are then empty.
        int family;
        QString version, channels;
    };
    // Both layouts are present in this one file. The head alone would give family 8 and channels
    // 4, but the tail bytes written over it give family 7 and 16. The version then comes from
    // bytes 0 to 3, which hold the head tag 01 73 70 75.
    QByteArray headUnderTail = HeadFile(4000, {1});
    headUnderTail[4000 - 2] = char(37);
    headUnderTail[4000 - 5] = char(16);
    const Case cases[] = {
        {"tag 31", TailFile(100, 31, 4), 5, "1,2,3,4", "4"},
        {"tag 34", TailFile(100, 34, 16), 5, "1,2,3,4", "16"},
        {"tag 37", TailFile(100, 37, 8), 7, "1,2,3,4", "8"},
        {"tag 170", TailFile(100, 170, 4), 6, "1,2,3,4", "4"},
        {"tag 171", TailFile(100, 171, 4), 6, "1,2,3,4", "4"},
        {"tag 172", TailFile(100, 172, 4), 6, "1,2,3,4", "4"},
        {"tag 173", TailFile(100, 173, 4), 6, "1,2,3,4", "4"},
        {"tag 174 is no tag", TailFile(100, 174, 4), 0, "", ""},
        {"signed channel byte", TailFile(100, 34, -4), 5, "1,2,3,4", "-4"},
        // Five bytes: the channel byte is byte 0 and the tag byte 3, both inside the version.
        {"tail of exactly five bytes", TailFile(5, 31, 2), 5, "2,2,3,31", "2"},
        {"head kinds 1, 2, 3", HeadFile(4000, {1, 2, 3}), 8, "9,8,7,6", "4,8,16"},
        {"head kinds in later entries, others skipped", HeadFile(4000, {0, 3, 7, 0, 1}), 8, "9,8,7,6", "16,4"},
        {"tail tag wins over a head tag", headUnderTail, 7, "1,115,112,117", "16"},
        {"empty", QByteArray(), 0, "", ""},
        {"one byte", QByteArray(1, '\x01'), 0, "", ""},
        {"four bytes of head tag", QByteArray::fromHex("01737075"), 0, "", ""},
        {"100 bytes of nothing", QByteArray(100, '\0'), 0, "", ""},
        // Only the first entry's kind lies inside: the others are not read past the end.
        {"short head file", HeadFile(12 + 4 + 100, {2, 3}), 8, "9,8,7,6", "8"},
        {"head without any entry", HeadFile(8, {}), 8, "9,8,7,6", ""},
    };
    for (const Case &c : cases) {
        const FirmwareInfo info = Recognise(c.file);
        EXPECT_EQ(info.family, c.family) << c.what;
        EXPECT_EQ(info.version, c.version) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
    }
}

TEST(FirmwareFile, MissingFileIsNotSupported)
{
    QTemporaryDir dir;
    EXPECT_EQ(FirmwareFile::Recognise(dir.filePath("missing.bin")).family, 0);
    EXPECT_EQ(FirmwareFile::Recognise(dir.path()).family, 0) << "a folder";
    // Opening a FIFO for reading normally blocks until a writer appears, so returning family 0 is
    // not enough: the call must also get there without waiting.
    WatchedFifo fifo(dir.filePath("fifo.bin"), std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    EXPECT_EQ(FirmwareFile::Recognise(dir.filePath("fifo.bin")).family, 0) << "a FIFO";
    EXPECT_FALSE(fifo.waitedOn()) << "the FIFO was waited on";
}

TEST(FirmwareFile, LargeFileIsReadOnlyWhereItsFieldsAre)
{
    QTemporaryDir dir;
    const qint64 size = 64ll << 20;
    for (const bool head : {false, true}) {
        const QString path = dir.filePath(head ? "head.bin" : "tail.kvf");
        {
            // The inner block closes and flushes the file before it is opened again for counting.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(size)); // sparse: costs no disk
            if (head) {
                // Sixteen entries fit, of which thirteen keep kind 0 and are skipped; the repeated
                // kind 3 is listed twice.
                f.write(HeadFile(12 + 196 * 16, {3, 3, 1}));
            } else {
                f.write(QByteArray::fromHex("05060708"));
                // These five bytes run to the end of the file: channel byte 4 at size - 5 and tag
                // 0x22, which is 34, at size - 2.
                f.seek(size - 5);
                f.write(QByteArray::fromHex("0400002200"));
            }
        }
        CountingFile file(path);
        // Without Unbuffered, QIODevice reads ahead in larger blocks, and the count would measure
        // its buffer instead of what recognition asks for.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const FirmwareInfo info = FirmwareFile::Recognise(file);
        EXPECT_EQ(info.family, head ? 8 : 5);
        EXPECT_EQ(info.channels, head ? "16,16,4" : "4");
        EXPECT_LE(file.bytesRead, 2 + 4 + 8 + 16 * 4) << "a few fields, not " << size << " bytes";
    }
}
