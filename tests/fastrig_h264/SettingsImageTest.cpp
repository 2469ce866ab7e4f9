/*
 * Checks how settings become a memory image and how that image is cut into numbered blocks of at
 * most 16 bytes for the recorder. Sections sit at fixed addresses with gaps between them, and a
 * block never spans two sections. The tests build an image, ask for its blocks in rising order
 * until the text is empty, and compare addresses, lengths and sums. Others cover damaged blocks,
 * the way back from image to settings, and the model tables.
 */
#include "H264Fixture.h"

#include "fastrig_common/HexText.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/SettingsImage.h"

#include <gtest/gtest.h>

namespace {

struct Block { QByteArray text; bool last; };

// Rebuilds the image and leaves its walk at the end, which the caller can go on to inspect.
// LastBlockSent describes the block just made, so it is read before the next one is asked for.
QVector<Block> walk(const H264Settings &s, SettingsImage &image)
{
    image.BuildSettingsImage(s);
    QVector<Block> blocks;
    for (quint16 n = 0;; ++n) {
        const QByteArray t = image.MakeBlockText(n);
        if (t.isEmpty())
            break;
        blocks.append({t, image.LastBlockSent()});
    }
    return blocks;
}

// Block text starts with four hex digits of address and two of length: 198007 is address 0x1980
// with 7 bytes. Both helpers need a text that holds at least these digits.
int addressOf(const Block &b) { return *HexText::WordAt(b.text, 0); }
int lengthOf(const Block &b) { return *HexText::ByteAt(b.text, 4); }

TEST(SettingsImage, SizesAndBlockCounts)
{
    struct Row { int model, channels, camera, record, event, network, total, blocks; };
    // The totals grow by 270 bytes per channel. Blocks are counted section by section, each
    // rounded up: for 4 channels 9 + 57 + 55 + 1 + 1 + 13 + 55 = 191, although 3002 bytes in one
    // piece would need only 188.
    for (const Row &r : {Row {12, 4, 140, 897, 875, 203, 3002, 191}, Row {14, 8, 268, 1605, 1103, 219, 4082, 258},
                         Row {21, 16, 524, 3021, 1559, 251, 6242, 393}}) {
        const auto sizes = SettingsImage::SectionSizes(r.channels);
        EXPECT_EQ(sizes[0], r.camera);
        EXPECT_EQ(sizes[1], r.record);
        EXPECT_EQ(sizes[2], r.event);
        EXPECT_EQ(sizes[5], r.network);
        EXPECT_EQ(SettingsImage::ImageSize(r.channels), r.total);
        EXPECT_EQ(SettingsImage::GetBlockCount(r.channels), r.blocks);
        SettingsImage image;
        const auto blocks = walk(defaultSettings(r.model), image);
        ASSERT_EQ(blocks.size(), r.blocks);
        for (int i = 0; i + 1 < blocks.size(); ++i)
            EXPECT_FALSE(blocks[i].last);
        EXPECT_TRUE(blocks.back().last);
        // The sum also covers the command and block number, so they are put back in front. The
        // number is the position of b in the vector, which is why b must be a reference.
        for (const Block &b : blocks)
            EXPECT_TRUE(SettingsImage::CheckBlockSums("15" + HexText::Word(quint16(&b - blocks.data())) + b.text));
    }
}

TEST(SettingsImage, WalkOfFourAndSixteenChannels)
{
    SettingsImage image;
    const auto four = walk(defaultSettings(12), image);
    // The 140 camera bytes fill eight blocks and leave 12 for the ninth. The next block then jumps
    // to the record section at 0x0400.
    EXPECT_EQ(addressOf(four[8]), 0x0080);
    EXPECT_EQ(lengthOf(four[8]), 12);
    EXPECT_EQ(addressOf(four[9]), 0x0400);
    EXPECT_EQ(addressOf(four[65]), 0x0780);
    EXPECT_EQ(lengthOf(four[65]), 1);
    EXPECT_EQ(addressOf(four[121]), 0x1900);
    EXPECT_EQ(lengthOf(four[121]), 8);
    EXPECT_EQ(addressOf(four[190]), 0x1E60);
    EXPECT_EQ(lengthOf(four[190]), 8);
    // The display block of the worked example: bytes 01 00 01 01 00 01 00 as block 122.
    H264Settings s = defaultSettings(12);
    s.display.Assign(QByteArray::fromHex("01000101000100"));
    image.BuildSettingsImage(s);
    // Blocks are made in turn from 0, as in a transfer, to bring the walk to block 122.
    for (quint16 n = 0; n < 122; ++n)
        image.MakeBlockText(n);
    // The closing 33 is the low byte of 15 + 00 + 7A + 19 + 80 + 07 and the four ones of the data,
    // 0x133 in all.
    EXPECT_EQ(image.MakeBlockText(122), "19800701000101000100" "33");
    // Gaps stay zero and belong to no block.
    EXPECT_EQ(image.bytes().mid(0x008C, 0x0400 - 0x008C), QByteArray(0x0400 - 0x008C, '\0'));

    const auto sixteen = walk(defaultSettings(15), image);
    int networkBlocks = 0;
    for (const Block &b : sixteen)
        if (addressOf(b) >= 0x1A00 && addressOf(b) < 0x1B00) {
            ++networkBlocks;
            // 251 network bytes are fifteen full blocks and one of 11, at 0x1A00 + 0xF0.
            EXPECT_EQ(lengthOf(b), addressOf(b) == 0x1AF0 ? 11 : 16);
        }
    EXPECT_EQ(networkBlocks, 16);
    // After the last block the walk gives nothing and stays put.
    EXPECT_TRUE(image.MakeBlockText(393).isEmpty());
    EXPECT_TRUE(image.LastBlockSent());
}

TEST(SettingsImage, BlockCheckRefusesDamage)
{
    const QByteArray good = "15" "007A" "1980" "07" "01000101000100" "33";
    EXPECT_TRUE(SettingsImage::CheckBlockSums(good));
    QByteArray wrongSum = good;
    wrongSum[wrongSum.size() - 1] = '4';
    // Besides cut, lengthened and wrongly summed text, this has a lowercase digit in the data and
    // a length of 0x11, one more than a block can hold.
    for (const QByteArray &bad : {QByteArray(), good.left(20), good + "00", wrongSum, QByteArray(good).replace(12, 1, "a"),
                                  QByteArray("15007A198011") + QByteArray(34, '0')})
        EXPECT_FALSE(SettingsImage::CheckBlockSums(bad)) << bad.constData();
    SettingsImage image;
    // CopyBlock doesn't check the sum: 00 is wrong here and the bytes are stored all the same, so
    // CheckBlockSums is a separate step. The second of the four bytes lands on 0x1FFF.
    image.CopyBlock("15" "0000" "1FFE" "04" "AABBCCDD" "00");
    EXPECT_EQ(quint8(image.bytes()[0x1FFF]), 0xBB);
}

TEST(SettingsImage, CurrentLayoutRoundTrip)
{
    H264Settings s = defaultSettings(14);
    s.system.SetU8(SystemSection::Reserved845 + 1, 0x5A);
    s.record.SetU8(s.record.ReservedAt() + 3, 0x77);
    // There are 20 user records, so parsing has to bring a count of 200 down to 20, while the
    // reserved bytes pass through unchanged.
    s.system.SetU8(SystemSection::UserCount, 200);
    SettingsImage image;
    image.BuildSettingsImage(s);
    H264Settings back(14);
    image.ParseSettingsImage(back, 3);
    EXPECT_EQ(back.record.bytes(), s.record.bytes());
    EXPECT_EQ(back.system.U8(SystemSection::Reserved845 + 1), 0x5A);
    EXPECT_EQ(back.system.U8(SystemSection::UserCount), 20); // clamped
    EXPECT_EQ(back.network.bytes(), s.network.bytes());
}

TEST(H264Model, TablesAndEdges)
{
    // The arguments are model, video type and resolution. The default is an index that FrameRateOf
    // turns into a rate, while the maximum is a total shared by all channels.
    EXPECT_EQ(H264Model::GetDefaultFrameRate(18, 1, 0), 7);
    EXPECT_EQ(H264Model::GetMaxFrameRate(18, 1, 0), 200);
    EXPECT_EQ(H264Model::GetDefaultFrameRate(14, 0, 2), 9);
    EXPECT_EQ(H264Model::GetMaxFrameRate(14, 0, 2), 120);
    // An unknown model still gets a usable default index, but an unknown video type, as below,
    // gets a budget of 0.
    EXPECT_EQ(H264Model::GetDefaultFrameRate(99, 0, 2), 6);
    EXPECT_EQ(H264Model::ChannelsOf(21), 16);
    EXPECT_TRUE(H264Model::GetModelName(11).isEmpty());
    EXPECT_TRUE(H264Model::GetModelName(17).endsWith(QStringLiteral("(Cost Effective)")));
    EXPECT_EQ(H264Model::GetMaxFrameRate(12, 2, 0), 0);
    // Every default keeps n times its rate within the budget of its cell.
    for (int model = 12; model <= 21; ++model)
        for (int video = 0; video < 2; ++video)
            for (int res = 0; res < 3; ++res)
                EXPECT_LE(H264Model::ChannelsOf(model)
                              * H264Model::FrameRateOf(video, H264Model::GetDefaultFrameRate(model, video, res)),
                          H264Model::GetMaxFrameRate(model, video, res));
}

} // namespace
