/*
 * Pins down the M4 settings image for its 4, 8 and 16 channel variants: record sizes, the blocks a
 * transfer cuts it into, the defaults and the settings file. The expected numbers are written out
 * instead of computed, so a layout change shows up as a failure. The file tests save and reopen
 * each variant, and check that opening another variant's file switches the model while a refused
 * file changes nothing.
 */
#include "M4Fixture.h"

#include "fastrig_common/HexText.h"
#include "fastrig_common/TransmitFrame.h"
#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/M4SettingsImage.h"
#include "fastrig_m4/M4TransferImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects block texts until an empty one marks the end, checking on the way that LastBlockSent
// turns true at the final block and not earlier: for 111 blocks, at n = 110.
QList<QByteArray> walk(M4Settings &s)
{
    M4TransferImage image(s);
    image.BuildImage();
    QList<QByteArray> out;
    for (quint16 n = 0;; ++n) {
        const QByteArray t = image.NextBlockText(n);
        if (t.isEmpty())
            return out;
        out.append(t);
        EXPECT_EQ(image.LastBlockSent(), n == M4SettingsImage::BlockCount(s.channels()) - 1);
    }
}

TEST(M4Image, SizesTotalsAndBlocks)
{
    // The end frame carries the block total and a checksum over its bytes: 111 is 0x006F, and 0x16
    // + 0x00 + 0x6F = 0x85.
    struct Row { int n, camera, record, event, total, fileLength; const char *endFrame; };
    for (const Row &r : {Row {4, 124, 877, 452, 111, 1728, "X16006F85Y"}, Row {8, 236, 1569, 552, 168, 2632, "X1600A8BEY"},
                         Row {16, 478, 2953, 752, 281, 4458, "X16011930Y"}}) {
        EXPECT_EQ(M4CameraRecord::Size(r.n), r.camera);
        EXPECT_EQ(M4RecordRecord::Size(r.n), r.record);
        EXPECT_EQ(M4EventRecord::Size(r.n), r.event);
        EXPECT_EQ(M4SettingsImage::BlockCount(r.n), r.total);
        EXPECT_EQ(M4SettingsFile::FileLength(r.n), r.fileLength);
        EXPECT_EQ(TransmitFrame::EndFrame(quint16(r.total)), r.endFrame);
        M4Settings s = defaultM4(r.n);
        EXPECT_EQ(walk(s).size(), r.total);
    }
    M4Settings four = defaultM4(4);
    const auto blocks = walk(four);
    // A block text opens with four hex digits of address and two of length, so the length byte is
    // read at character 4.
    auto address = [&](int k) { return *HexText::WordAt(blocks[k], 0); };
    auto length = [&](int k) { return *HexText::ByteAt(blocks[k], 4); };
    EXPECT_TRUE(blocks[0].startsWith("000010"));
    // Blocks hold up to 16 bytes and each record starts a new one. The 124 camera bytes fill
    // blocks 0 to 7 with 12 in the last; the 877 record bytes take 55 more, ending in block 62
    // with 13.
    EXPECT_EQ(length(7), 12);
    EXPECT_EQ(length(62), 13);   // last record block
    EXPECT_EQ(length(91), 4);    // last event block
    EXPECT_EQ(address(92), 0x1400);
    EXPECT_EQ(address(93), 0x1480);
    EXPECT_EQ(length(93), 12);
    EXPECT_EQ(address(94), 0x1500);
    EXPECT_EQ(length(105), 4);
    EXPECT_EQ(address(106), 0x1600);
    EXPECT_EQ(length(110), 8);
    M4Settings eight = defaultM4(8);
    const auto eightBlocks = walk(eight);
    // The camera record takes 15 blocks, and 1569 record bytes make 98 full blocks and one byte
    // over, so this block has address 0x0A20 and length 1.
    EXPECT_TRUE(eightBlocks[15 + 98].startsWith("0A2001"));
}

TEST(M4Records, Defaults)
{
    const M4Settings four = defaultM4(4);
    EXPECT_EQ(four.camera().Bytes(four.camera().ChannelAt(3), 13), QByteArray("CH-4") + QByteArray(9, '\0'));
    EXPECT_EQ(four.system.Bytes(0, 13), QByteArray("4CH DVR") + QByteArray(6, '\0'));
    EXPECT_EQ(four.system.U8(M4SystemRecord::MenuLanguage), 'E');
    EXPECT_EQ(four.system.U8(M4SystemRecord::MenuLanguageCopy), 'E');
    EXPECT_EQ(four.network.Bytes(M4NetworkRecord::AdminPassword, 7), QByteArray("482957\0", 7));
    EXPECT_EQ(four.record().U8(M4RecordRecord::AudioSync), 4);

    const M4Settings sixteen = defaultM4(16);
    // With 16 channels the default title has two digits, unlike CH-4 above.
    EXPECT_EQ(sixteen.camera().Text(sixteen.camera().ChannelAt(0), 13), QStringLiteral("CH-01"));
    EXPECT_EQ(sixteen.camera().U8(sixteen.camera().LoopThroughChannelAt()), 16);
    EXPECT_EQ(sixteen.camera().Bytes(sixteen.camera().LoopThroughImpedanceAt(), 17), QByteArray(17, '\x01'));
    // The second byte of a channel's PTZ entry defaults to the channel number counted from one, so
    // index 15 holds 16.
    EXPECT_EQ(sixteen.camera().U8(sixteen.camera().PtzAt(15) + 1), 16);

    M4Settings eight(8, 1);
    // Both values are set before the defaults are applied and must outlast them: entry 8, the one
    // after the eight channels, keeps its 168 schedule bytes, and the reserved byte keeps 0x5C.
    eight.record().Fill(eight.record().EntryAt(8) + M4RecordRecord::Schedule, 168, 4);
    eight.camera().SetU8(eight.camera().Reserved2At(), 0x5C);
    eight.SetAllDefaults(testM4Defaults());
    EXPECT_EQ(eight.record().Bytes(eight.record().EntryAt(3) + 1, 3).toHex(), QByteArray("060b03"));
    EXPECT_EQ(eight.record().Bytes(eight.record().EntryAt(8) + 1, 3).toHex(), QByteArray("070b04"));
    EXPECT_EQ(eight.record().U8(eight.record().EntryAt(8) + M4RecordRecord::Schedule + 100), 4);
    EXPECT_EQ(eight.camera().U8(eight.camera().Reserved2At()), 0x5C);
    // Only the current variant's records took the defaults.
    EXPECT_EQ(eight.cameraOf(4).bytes(), QByteArray(124, '\0'));
}

TEST(M4File, SaveThenOpenPerVariant)
{
    QTemporaryDir dir;
    for (int n : {4, 8, 16}) {
        M4Settings s = defaultM4(n, 1);
        s.camera().SetU8(1, 0x42);
        s.system.SetU8(70, 0x17);
        const QString path = dir.filePath(QStringLiteral("m%1.zvx").arg(n));
        ASSERT_EQ(M4SettingsFile::Save(path, s).status, M4SettingsFile::Status::Ok);
        ASSERT_EQ(M4SettingsFile::Save(path, s).status, M4SettingsFile::Status::Ok); // over its read-only self
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.size(), M4SettingsFile::FileLength(n));
        // The mask leaves out the bits for the current user, so the test sees owner, group and
        // others: read for the owner and nothing else.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner);
        // Starts as a 4 channel model on purpose: opening the file has to switch the channel count
        // and video type as well.
        M4Settings back(4);
        ASSERT_EQ(M4SettingsFile::Open(path, back).status, M4SettingsFile::Status::Ok);
        EXPECT_EQ(back.channels(), n);
        EXPECT_EQ(back.videoType(), 1);
        EXPECT_EQ(M4SettingsFile::Serialize(back), bytes);
    }
}

TEST(M4File, OtherVariantsAndRefusals)
{
    M4Settings sixteen = defaultM4(16);
    sixteen.camera().SetCameraName(0, QStringLiteral("KEEP"));
    const QByteArray eightFile = M4SettingsFile::Serialize(defaultM4(8, 1));
    ASSERT_EQ(M4SettingsFile::Deserialize(eightFile, sixteen).status, M4SettingsFile::Status::Ok);
    EXPECT_EQ(sixteen.modelText(), QStringLiteral("8CH DVR"));
    // Loading an 8 channel file changes the current variant but leaves the 16 channel camera
    // record in place.
    EXPECT_EQ(sixteen.cameraOf(16).Title(0), QStringLiteral("KEEP"));

    const M4Settings before = defaultM4(4);
    QByteArray code6 = M4SettingsFile::Serialize(before);
    // The first byte selects the model, and 6 is a code the reader does not accept.
    code6[0] = 6;
    // The cut and the lengthened file are of an 8 channel model with video type 1, so a reader
    // that took the header before checking the length would change the model text or type below.
    for (const QByteArray &bad : {code6, eightFile.left(eightFile.size() - 1), eightFile + "x", QByteArray("\x03"),
                                  QByteArray()}) {
        M4Settings s = before;
        s.SetVideoType(0);
        EXPECT_EQ(M4SettingsFile::Deserialize(bad, s).status, M4SettingsFile::Status::Refused);
        EXPECT_EQ(s.modelText(), QStringLiteral("4CH DVR"));
        EXPECT_EQ(s.videoType(), 0);
        EXPECT_EQ(M4SettingsFile::Serialize(s), M4SettingsFile::Serialize(before));
    }
}

} // namespace
